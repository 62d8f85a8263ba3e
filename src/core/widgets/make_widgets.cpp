/*
 * Builds buttons, labels and horizontal rules, each owned by its parent and named from a Latin-1 C
 * string, so that it can be found by objectName.
 */
#include "core/widgets/make_widgets.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QFrame* MakeLine(QWidget* parent, const char* name) {
  auto* line = new QFrame(parent);
  line->setObjectName(QString::fromLatin1(name));
  // Only the shape is set, so the rule keeps QFrame's default shadow and line width.
  line->setFrameShape(QFrame::HLine);
  return line;
}

/*
 * Builds the About/Support window: three labels in a column, filled from a table of object name
 * and text, and an OK button centred below them. The button closes the window, which
 * WA_DeleteOnClose then deletes.
 */
#include "mainwindow/about.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "core/program_title.h"

about::about() {
  setObjectName(QStringLiteral("about"));
  setWindowTitle(QStringLiteral("About/Support"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(this);
  const std::pair<const char*, QString> lines[] = {
      {"Label1", kProgramTitle},
      {"Label2", QStringLiteral("EMC pre-compliance measurement with the RK7320 / RK7340 spectrum analyzer")},
      {"Label3", QStringLiteral("Support: Ralvik Instruments")},
  };
  for (const auto& [name, text] : lines) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    column->addWidget(label);
  }
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  column->addWidget(Command1, 0, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, &about::Command1_Click);
}

// Closes the enclosing MDI frame when there is one, and the window itself otherwise.
void about::Command1_Click() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}

/*
 * Paints a downward arrow in the colour given at construction, centred across the widget's width
 * at a fixed height.
 */
#include "core/widgets/copy_arrow.h"

#include <QPainter>

CopyArrow::CopyArrow(QWidget* parent, const char* name, const QColor& color) : QWidget(parent), color_(color) {
  setObjectName(QString::fromLatin1(name));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize CopyArrow::sizeHint() const { return {24, 20}; }

void CopyArrow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color_, 2));
  // With the hinted 24 by 20 size, the shaft runs down x 12 from y 1 to y 18, and the arms go from
  // (7,12) and (17,12) to that tip.
  const int x = width() / 2;
  const int bottom = height() - 2;
  painter.drawLine(x, 1, x, bottom);
  painter.drawLine(x - 5, bottom - 6, x, bottom);
  painter.drawLine(x + 5, bottom - 6, x, bottom);
}

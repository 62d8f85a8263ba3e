/*
 * Two painted widgets for the configuration window: a frame that draws a 2-pixel vertical line
 * through one child's horizontal centre, from just below one widget to just above another, and a
 * fixed 40 by 40 antenna sign.
 */
#include "testdefs/chain_drawing.h"

#include <QPainter>

ChainFrame::ChainFrame(QWidget* parent, const char* name) : QFrame(parent) {
  setObjectName(QString::fromLatin1(name));
  setFrameShape(QFrame::StyledPanel);
}

void ChainFrame::Join(QWidget* top, QWidget* bottom, QWidget* middle) {
  top_ = top;
  bottom_ = bottom;
  middle_ = middle;
}

void ChainFrame::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  // Nothing is drawn until Join has set all three widgets; geometry() is relative to each widget's
  // parent, so they must be children of this frame.
  if (!top_ || !bottom_ || !middle_) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
  const int x = middle_->geometry().center().x();
  painter.drawLine(x, top_->geometry().bottom() + 1, x, bottom_->geometry().top() - 1);
}

AntennaMarker::AntennaMarker(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(QString::fromLatin1(name));
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize AntennaMarker::sizeHint() const { return {40, 40}; }

void AntennaMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::blue, 2));
  const int x = width() / 2;
  // A mast with three pairs of elements.
  painter.drawLine(x, 4, x, height());
  for (int i = 0; i < 3; ++i) {
    // The elements are 8 pixels apart from y 6, each 8 pixels shorter than the last: half widths
    // 16, 12 and 8.
    const int y = 6 + i * 8;
    const int half = 16 - i * 4;
    painter.drawLine(x - half, y, x + half, y);
  }
}

/*
 * Builds the plot's pencil pointer by painting three outlined polygons and a tip dot onto a
 * transparent 32 × 32 pixmap. The painter's scope closes before the cursor is made, so painting
 * has ended when the pixmap is used with the hot spot at (0, 31).
 */
#include "display/pencil_pointer.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include "platform/draw/palette.h"

QCursor PencilPointer() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  {
    QPainter p(&pixmap);
    // Body along the diagonal from the tip (0, 31) to the top-right corner.
    p.setPen(QPen(platform::QBColor(0), 1));
    p.setBrush(platform::QBColor(14));
    p.drawPolygon(QPolygon({QPoint(5, 22), QPoint(22, 5), QPoint(28, 11), QPoint(11, 28)}));
    p.setBrush(platform::QBColor(12));
    p.drawPolygon(QPolygon({QPoint(22, 5), QPoint(26, 1), QPoint(31, 6), QPoint(28, 11)}));
    p.setBrush(platform::QBColor(6));
    p.drawPolygon(QPolygon({QPoint(5, 22), QPoint(11, 28), QPoint(0, 31)}));
    p.setPen(QPen(platform::QBColor(0), 2));
    p.drawPoint(1, 30);
  }
  return QCursor(pixmap, 0, 31);
}

/*
 * Builds the Print Preview window, which is filled by the drawing area `r` and placed and sized in
 * twips. PrintOptions.PreviewOpen is 1 from construction until the window is closed or destroyed.
 * Picture resizes the area's image to the area before handing out its surface. A resize redraws
 * the preview page, and RedrawOpenPreview redraws only while the flag is 1.
 */
#include "print/printe.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "display/drawing_area.h"
#include "print/page_renderer.h"

namespace {
// Where the preview opens, its frame included (twips).
constexpr int kLeft = 1000;
constexpr int kTop = 1600;
constexpr int kWidth = 8000;
constexpr int kHeight = 5760;
}  // namespace

printe::printe(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("printe"));
  setWindowTitle(QStringLiteral("Print Preview"));
  // The window is deleted on close, so the destructor runs and resets PreviewOpen.
  setAttribute(Qt::WA_DeleteOnClose);
  // The settings window keeps the focus while the preview follows it.
  setAttribute(Qt::WA_ShowWithoutActivating);
  r = new DrawingArea(QStringLiteral("r"), this);
  setGeometry(TwipsRect(kLeft, kTop, kWidth, kHeight));
  r->setGeometry(rect());
  PrintOptions.PreviewOpen = 1;
}

printe::~printe() { PrintOptions.PreviewOpen = 0; }

void printe::Place() {
  const QRect outer = TwipsRect(kLeft, kTop, kWidth, kHeight);
  // Inside a child-window frame, the frame is restored to normal and moved, so the outer size
  // given in twips includes the frame.
  if (QMdiSubWindow* frame = ChildFrame(this)) {
    frame->showNormal();
    frame->setGeometry(outer);
  } else {
    setGeometry(outer);
  }
  if (!isVisible()) show();
}

platform::Surface* printe::Picture() {
  r->setGeometry(rect());
  // The image is resized only when its device size differs from the area's size.
  if (platform::ImageSurface* image = r->Image(); image && image->DeviceSize() != QSizeF(r->size()))
    image->Resize(r->size());
  return &r->Surface();
}

void printe::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  r->setGeometry(rect());
  DrawPreviewPage();
}

void printe::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A close that was refused leaves the flag at 1.
  if (event->isAccepted()) PrintOptions.PreviewOpen = 0;
}

void RedrawOpenPreview() {
  if (PrintOptions.PreviewOpen == 1) DrawPreviewPage();
}

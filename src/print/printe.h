#pragma once
#include <QWidget>

class DrawingArea;
namespace platform {
class Surface;
}

// Window "Print Preview": the page as it will be printed, in the picture `r` that fills its
// client area. Created by the first preview drawing; PreviewOpen is 1 while it exists.
class printe : public QWidget {
  Q_OBJECT

 public:
  explicit printe(QWidget* parent = nullptr);
  ~printe() override;

  // Places the window (its frame, when it has one) at its initial place and size and shows it.
  void Place();
  // The picture, sized to the client area.
  platform::Surface* Picture();

  DrawingArea* r = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
};

// Redraws the preview when it is open: the end of every plot redraw.
void RedrawOpenPreview();

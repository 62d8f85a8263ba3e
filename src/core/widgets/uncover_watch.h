#pragma once
#include <QObject>
#include <QPointer>
#include <QRegion>

class QWidget;

// Tells a child window whether a paint shows a part of it that other child windows covered: one
// in front of it over that part at some moment since its last paint, or the window itself
// minimised or hidden. Qt repaints a whole child window also when it is activated or raised,
// covered or not; a window whose paint does more than draw takes only what comes into view as
// its cue. A window on its own (not a child window) cannot tell: each of its paints counts.
class UncoverWatch : public QObject {
 public:
  explicit UncoverWatch(QWidget* window);

  // For each paint of the window, with the painted region (the window's coordinates).
  bool Uncovers(const QRegion& painted);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void WatchFrame();
  void Watch(QObject* frame);
  // The part of the window that does not show now.
  QRegion CoveredNow() const;

  QWidget* window_;
  QPointer<QWidget> frame_;  // a frame being destroyed is a plain widget by then
  QRegion covered_;  // covered at some moment since the last paint
};

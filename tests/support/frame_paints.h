#pragma once
// Counts the paint events the child windows' frames receive: those of their title bars, and
// those of what shows of a frame through a window or control that does not paint its whole area.
#include <QObject>
#include <QString>
#include <map>

class FramePaints : public QObject {
 public:
  // Counts from now until it ends.
  FramePaints();
  ~FramePaints() override;

  // All paints of every frame.
  int Total() const;
  // By the object name of the window inside the frame: all its frame's paints, and those that
  // reach its title bar.
  const std::map<QString, int>& ByWindow() const { return all_; }
  const std::map<QString, int>& TitleBarsByWindow() const { return titleBars_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::map<QString, int> all_;
  std::map<QString, int> titleBars_;
};

#pragma once
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

// Holds back the deletion of a window, and of the frame around it, while Qt's own code for it
// runs and can let events in: its showing activates it, and the activation can say something.
// Closed while that message is open, the window is deleted when the hold ends, not while Qt's
// code still uses it, and Closed() tells that it was. The hold ends where nothing of the window
// is in use any more.
class DeletionHold : public QObject {
 public:
  explicit DeletionHold(QWidget* window);
  ~DeletionHold() override;  // deletes what was closed
  DeletionHold(const DeletionHold&) = delete;
  DeletionHold& operator=(const DeletionHold&) = delete;

  bool Closed() const { return !held_.empty(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QObject> window_;
  std::vector<QPointer<QObject>> held_;
};

#pragma once
#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

// Holds back the deletion of a window, and of the frame around it, while Qt's own code for it
// runs and can let events in: its showing activates it, and the activation can say something.
// Closed while that message is open, the window is deleted when the hold ends, not while Qt's
// code still uses it, and Closed() tells that it was. The hold ends where nothing of the window
// is in use any more; a hold that ends inside Qt's code has what was closed deleted once that
// code has returned to the event loop. A hold within another hold of the same window leaves
// the deletion to the outer one.
class DeletionHold : public QObject {
 public:
  enum class Release { AtEnd, AfterReturn };

  explicit DeletionHold(QWidget* window, Release release = Release::AtEnd);
  ~DeletionHold() override;  // deletes what was closed, or has it deleted
  DeletionHold(const DeletionHold&) = delete;
  DeletionHold& operator=(const DeletionHold&) = delete;

  bool Closed() const;  // closed, or deleted outright

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QObject> window_;
  Release release_;
  const DeletionHold* outer_;  // the hold of the same window further out, if any
  std::vector<QPointer<QObject>> held_;
};

// The window a control belongs to: the child window of the main window that holds it, or its
// own top-level window.
QWidget* WindowOfControl(QWidget* control);

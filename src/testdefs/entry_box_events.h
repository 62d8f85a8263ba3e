#pragma once
#include <QObject>
#include <functional>

class QLineEdit;

// A numeric entry box of the test window: the numeric key filter (Enter applies the text) and
// leaving the box applies it as well, unless the box is empty and was not typed in. While one apply runs (its message box may take the focus
// away), `busy` is set and leaving a box applies nothing, so an entry is never applied twice
// within itself.
class EntryBoxEvents : public QObject {
 public:
  EntryBoxEvents(QLineEdit* box, std::function<void()> apply, bool* busy);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply();

  QLineEdit* box_;
  std::function<void()> apply_;
  bool* busy_;
};

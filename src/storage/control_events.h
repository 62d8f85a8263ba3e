#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Refuses every key that types (Backspace and Enter included, Delete not) while the text given
// by `text` is longer than `limit` characters without its outer blanks, so typing stops one
// character past the limit.
class NameKeyLimit : public QObject {
 public:
  NameKeyLimit(QObject* parent, std::function<QString()> text, int limit);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<QString()> text_;
  int limit_;
};

// Unloads a form: closes its child-window frame when it has one, otherwise the form itself.
void UnloadForm(QWidget* form);

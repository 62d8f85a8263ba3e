#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Refuses every key that types (Backspace and Enter included, Delete not) while the text given
// by `text` has `width` characters or more without its outer blanks, so typing stops at
// `width` characters: what the name's field holds. Tab and Shift+Tab (the focus moves on) and
// select all are never refused. With `editingPasses`, Backspace and control keys (copying) are
// never refused either: only keys that type a character are.
class NameKeyLimit : public QObject {
 public:
  NameKeyLimit(QObject* parent, std::function<QString()> text, int width, bool editingPasses = false);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<QString()> text_;
  int width_;
  bool editingPasses_;
};

// Calls back when a key or a mouse button is released over an object it watches (install it
// as an event filter); lists use it to follow the name typed or picked.
class ReleaseWatcher : public QObject {
 public:
  ReleaseWatcher(QObject* parent, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> action_;
};

// For an event filter whose action can say something, and so let events in: runs `action` and
// tells whether `control` is gone, its window closed while the message was open. The filter then
// ends the event (returns true), as nothing is left to receive it. A window closed meanwhile is
// deleted only once the code that sent the event has returned: a box left because another window
// was brought to the front is told so from inside Qt's code for that change, which goes on with
// the box and its window.
bool GoneAfter(QWidget* control, const std::function<void()>& action);

// Unloads a form: closes its child-window frame when it has one, otherwise the form itself.
void UnloadForm(QWidget* form);

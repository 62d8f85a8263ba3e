#pragma once
#include <QObject>
#include <functional>

class QWidget;

// Refuses the keys that would lengthen the name (a typed character, a paste) while the text given
// by `text` has `width` characters or more without its outer blanks, so typing stops at `width`
// characters: what the name's field holds. Every other key does what it does below the limit:
// Backspace, Delete, Enter, copy, cut, undo, select all, and Tab and Shift+Tab (the focus moves
// on). With `pastePasses`, a paste is not refused either.
class NameKeyLimit : public QObject {
 public:
  NameKeyLimit(QObject* parent, std::function<QString()> text, int width, bool pastePasses = false);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<QString()> text_;
  int width_;
  bool pastePasses_;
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

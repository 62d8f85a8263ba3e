#pragma once
#include <QPointer>
#include <QString>
#include <functional>

#include "core/deletion_hold.h"
#include "core/said_once.h"

// Guard against a second serial exchange started from a window event while one is under way.
//
// Every operation that talks to the unit opens a LinkExchange. Operations called directly by
// another (a sequence calling its commands) nest freely. While an exchange lets window events
// run (LinkEventPoint, LinkDoEvents, a message box shown inside it), a handler that runs then
// and opens a LinkExchange is refused: it must send nothing and change nothing.
//
//   void ReadAllSettings() {
//     LinkExchange exchange;
//     if (!exchange) return;   // refused: another exchange is waiting for events
//     ...
//   }
//
// A timer that reads traces skips its tick silently when LinkExchangeRunning() is true.

class LinkExchange {
 public:
  LinkExchange();
  ~LinkExchange();
  LinkExchange(const LinkExchange&) = delete;
  LinkExchange& operator=(const LinkExchange&) = delete;
  // True when the exchange may run.
  explicit operator bool() const { return granted_; }

 private:
  bool granted_ = false;
};

// Marks a point inside an exchange where window events run (for its lifetime).
class LinkEventPoint {
 public:
  LinkEventPoint();
  ~LinkEventPoint();
  LinkEventPoint(const LinkEventPoint&) = delete;
  LinkEventPoint& operator=(const LinkEventPoint&) = delete;
};

// An exchange with the unit is under way (possibly waiting at an event-processing point).
bool LinkExchangeRunning();

// Lets pending window events run at one of the link's event-processing points.
void LinkDoEvents();

// Runs `action` now when no exchange with the unit is under way; otherwise once, from the event
// loop, after the outermost exchange has ended (the handler that held it has returned). A later
// request with the same `key` replaces an earlier one still waiting.
void RunWhenLinkIdle(const QString& key, std::function<void()> action);

// A message box (OK) with `text` under `caption`, shown as RunWhenLinkIdle runs its action: while
// it is open, timers read from the unit as usual. The same message asked for again while it
// waits is shown once.
void SayWhenLinkIdle(const QString& text, const QString& caption);

// As SayWhenLinkIdle, the first time for `key` in `said` only: a message said once (per
// component, per series), not at every step that finds it again.
template <typename Key>
void SayOnceWhenLinkIdle(SaidOnce<Key>& said, const QString& text, const QString& caption, const Key& key = {}) {
  if (said.First(key)) SayWhenLinkIdle(text, caption);
}

// A window's action chosen while an exchange with the unit waits for window events: when one is
// under way, `handler` of `window` is called again (under `key`, as RunWhenLinkIdle) once it has
// ended, unless the window is gone by then, and true is returned; otherwise false, and the
// caller goes on now. The call put off holds the window as a click does: closed while a message
// of the action is open, the window is deleted once the handler has returned.
template <typename Window>
bool PutOffWhileLinkBusy(const QString& key, Window* window, void (Window::*handler)()) {
  if (!LinkExchangeRunning()) return false;
  const QPointer<Window> self(window);
  RunWhenLinkIdle(key, [self, handler] {
    if (!self) return;
    const DeletionHold hold(self);
    (self.data()->*handler)();
  });
  return true;
}

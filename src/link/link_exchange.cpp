/*
 * Counts granted exchanges and open event points, so that a window-event handler cannot start a
 * second exchange, and queues actions by key until the outermost exchange ends.
 */
#include "link/link_exchange.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>
#include <vector>

#include "platform/ui/events.h"
#include "platform/ui/prompts.h"

namespace {
int exchangeDepth = 0;
// An exchange is refused only while both counters are above zero.
int eventPointDepth = 0;

// Actions waiting for the link to be idle, in the order they were asked for.
std::vector<std::pair<QString, std::function<void()>>>& Waiting() {
  static std::vector<std::pair<QString, std::function<void()>>> waiting;
  return waiting;
}

void RunWaiting() {
  // Another exchange may have started before the queued call came: it runs them at its end.
  if (exchangeDepth > 0) return;
  // The list is taken first, so actions queued while these run go into a fresh list.
  auto actions = std::exchange(Waiting(), {});
  for (auto& [key, action] : actions) action();
}

void ScheduleWaiting() {
  // A zero-delay timer runs them from the event loop, after the handler that ended the exchange
  // has returned.
  if (!Waiting().empty() && QCoreApplication::instance())
    QTimer::singleShot(0, QCoreApplication::instance(), RunWaiting);
}
}  // namespace

LinkExchange::LinkExchange() {
  // A refused exchange is not counted, so its destructor changes nothing.
  if (exchangeDepth > 0 && eventPointDepth > 0) return;
  granted_ = true;
  ++exchangeDepth;
}

LinkExchange::~LinkExchange() {
  if (!granted_) return;
  --exchangeDepth;
  if (exchangeDepth == 0) ScheduleWaiting();
}

LinkEventPoint::LinkEventPoint() { ++eventPointDepth; }

LinkEventPoint::~LinkEventPoint() { --eventPointDepth; }

bool LinkExchangeRunning() { return exchangeDepth > 0; }

void LinkDoEvents() {
  LinkEventPoint point;
  platform::DoEvents();
}

void RunWhenLinkIdle(const QString& key, std::function<void()> action) {
  if (exchangeDepth == 0) {
    action();
    return;
  }
  auto& waiting = Waiting();
  for (auto& entry : waiting) {
    // The newer action replaces the older one but keeps its place in the queue.
    if (entry.first == key) {
      entry.second = std::move(action);
      return;
    }
  }
  waiting.emplace_back(key, std::move(action));
}

void SayWhenLinkIdle(const QString& text, const QString& caption) {
  // Caption and text together form the key, so the same message asked for again is shown once.
  RunWhenLinkIdle(caption + QStringLiteral(": ") + text,
                  [text, caption] { platform::MsgBox(text, platform::MsgBoxButtons::Ok, caption); });
}

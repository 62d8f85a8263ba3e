#pragma once
// What happens at the event points of the toolbox's triggered measurement while it runs: the
// state label watched, the trigger fired, "Stop" pressed.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;

namespace emulator {
class Analyzer;
}

// The state label while the armed trigger waits, and while no measurement runs.
inline const QString kWaitingForTrigger = QStringLiteral("Wait for trigger");
inline const QString kTriggerIdle = QStringLiteral("Not activ");

class TriggerEvents {
 public:
  explicit TriggerEvents(emulator::Analyzer& unit);
  ~TriggerEvents();
  TriggerEvents(const TriggerEvents&) = delete;
  TriggerEvents& operator=(const TriggerEvents&) = delete;

  // Runs `action` at the event points of a running measurement each time the state label shows
  // `state`, until the action returns false; notes every state seen at an event point.
  void AtState(const QString& state, std::function<bool()> action);
  // Fires the trigger at each of the first `n` waits for it, then presses "Stop"; `atWait` runs
  // at every such event point first.
  void FireTriggersThenStop(int n, std::function<void()> atWait = {});
  // The states seen at event points, each change once.
  const QStringList& Seen() const { return seen_; }

 private:
  emulator::Analyzer& unit_;
  std::unique_ptr<QTimer> watcher_;
  QStringList seen_;
};

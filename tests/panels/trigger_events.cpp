/*
 * Drives the toolbox's triggered measurement from a zero-interval timer, which fires at every
 * event pass the waiting measurement makes. AtState watches the state label and records each
 * change. FireTriggersThenStop builds on AtState to fire the emulator's trigger a set number of
 * times and then press Stop.
 */
#include "trigger_events.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "emulator/analyzer.h"
#include "mainwindow/toolbox/setsingle.h"
#include "panel_fixture.h"

TriggerEvents::TriggerEvents(emulator::Analyzer& unit) : unit_(unit) {}

TriggerEvents::~TriggerEvents() = default;

void TriggerEvents::AtState(const QString& state, std::function<bool()> action) {
  // Replaces any earlier watcher, so only one action is active at a time.
  watcher_ = std::make_unique<QTimer>();
  watcher_->setInterval(0);
  QObject::connect(watcher_.get(), &QTimer::timeout, [this, state, action] {
    setsingle* box = PanelTest::Found<setsingle>("setsingle");
    if (!box) return;
    const QString shown = box->Label3->text();
    if (seen_.isEmpty() || seen_.back() != shown) seen_ << shown;
    if (shown == state && !action()) watcher_->stop();
  });
  watcher_->start();
}

void TriggerEvents::FireTriggersThenStop(int n, std::function<void()> atWait) {
  // `triggers` lives in the mutable lambda, so the count survives across event passes. While the
  // unit is not armed and fewer than n triggers have fired, the lambda returns true and keeps
  // watching.
  AtState(kWaitingForTrigger, [this, n, atWait, triggers = 0]() mutable {
    if (atWait) atWait();
    if (unit_.TriggerArmed() && triggers < n) {
      ++triggers;
      unit_.FireTrigger();
    } else if (triggers == n) {
      PanelTest::Found<setsingle>("setsingle")->Command3->click();
      return false;
    }
    return true;
  });
}

/*
 * Supplies the program's time source. SystemClock reads the real monotonic and wall clocks and
 * sleeps for real, and VirtualClock keeps a counter that moves only through Advance or Sleep. A
 * file-level pointer selects which clock CurrentClock returns.
 */
#include "platform/clock.h"

#include <cmath>
#include <ctime>
#include <cerrno>

namespace platform {

double SystemClock::MonotonicSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

QDateTime SystemClock::Now() { return QDateTime::currentDateTime(); }

void SystemClock::Sleep(double seconds) {
  // The negated test also returns at once for NaN, which fails every comparison.
  if (!(seconds > 0)) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
  // When a signal interrupts nanosleep, it writes the time still left into ts, so the loop resumes
  // with only the remainder.
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
  }
}

VirtualClock::VirtualClock(QDateTime start) : start_(std::move(start)) {}

QDateTime VirtualClock::Now() {
  // Wall time is the start plus the monotonic seconds since construction, rounded to whole
  // milliseconds: after Advance(1.2345) it is start + 1235 ms.
  return start_.addMSecs(static_cast<qint64>(std::llround((seconds_ - startSeconds_) * 1000.0)));
}

void VirtualClock::Advance(double seconds) {
  if (seconds > 0) seconds_ += seconds;
}

namespace {
SystemClock systemClock;
Clock* current = &systemClock;
}  // namespace

Clock& CurrentClock() { return *current; }

// A null pointer falls back to the built-in system clock, so CurrentClock never dereferences null.
void SetClock(Clock* clock) { current = clock ? clock : &systemClock; }

}  // namespace platform

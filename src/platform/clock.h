#pragma once
#include <QDateTime>

namespace platform {

// Time as the program sees it: a monotonic clock in seconds for waits and timeouts, and the
// wall date-time for stamps. Tests install a VirtualClock so that a 4 s timeout costs no real time.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds on a monotonic clock; only differences are meaningful.
  virtual double MonotonicSeconds() = 0;
  // The wall date-time (local time).
  virtual QDateTime Now() = 0;
  // Waits the given seconds without spinning the CPU (a virtual clock just advances).
  virtual void Sleep(double seconds) = 0;
};

class SystemClock : public Clock {
 public:
  double MonotonicSeconds() override;
  QDateTime Now() override;
  void Sleep(double seconds) override;
};

// A clock that moves only when told to or when the program waits on it.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(10, 0, 0)));
  double MonotonicSeconds() override { return seconds_; }
  QDateTime Now() override;
  void Sleep(double seconds) override { Advance(seconds); }
  void Advance(double seconds);
  // Sets the wall clock by `seconds` (negative: back), as a time sync or a daylight-saving
  // change does; the monotonic clock does not move.
  void StepWallClock(double seconds) { start_ = start_.addMSecs(static_cast<qint64>(seconds * 1000.0)); }

 private:
  QDateTime start_;
  double seconds_ = 1000.0;
  double startSeconds_ = 1000.0;
};

// The clock in use; the system clock unless a test installed another.
Clock& CurrentClock();
// Installs a clock (nullptr restores the system clock). The caller keeps ownership.
void SetClock(Clock* clock);

}  // namespace platform

#include "emulator/emulator_port.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace emulator {

namespace {
// Longest single sleep on a real clock, so that a wait notices bytes that arrive early.
constexpr double kRealSlice = 0.01;
}  // namespace

EmulatorPort::EmulatorPort(Analyzer& analyzer, PortOptions options)
    : analyzer_(analyzer), options_(options) {}

EmulatorPort::~EmulatorPort() { Close(); }

bool EmulatorPort::Open(int portNumber, int baud) {
  Close();
  if (portNumber < 1 || portNumber > 4 || baud <= 0) return false;
  if (portNumber != options_.unitPort && !options_.otherPortsOpen) return false;
  portNumber_ = portNumber;
  baud_ = baud;
  open_ = true;
  if (Wired()) analyzer_.DiscardAvailable(baud_);  // what came while the port was closed is lost
  return true;
}

void EmulatorPort::Close() {
  if (Wired()) analyzer_.DiscardAvailable(baud_);
  open_ = false;
}

bool EmulatorPort::SetBaud(int baud) {
  if (!open_ || baud <= 0) return false;
  if (Wired()) analyzer_.Available(baud_);  // bytes already on the line arrived at the old rate
  baud_ = baud;
  return true;
}

bool EmulatorPort::Write(const std::string& bytes) {
  if (!open_) return false;
  if (Wired()) analyzer_.Receive(bytes, baud_);
  return true;
}

int EmulatorPort::BytesWaiting() { return Wired() ? analyzer_.Available(baud_) : 0; }

int EmulatorPort::ReadByte() { return Wired() ? analyzer_.TakeByte(baud_) : -1; }

bool EmulatorPort::WaitForData(double timeoutSeconds) {
  platform::Clock& clock = platform::CurrentClock();
  const double deadline = clock.MonotonicSeconds() + std::max(timeoutSeconds, 0.0);
  for (;;) {
    if (BytesWaiting() > 0) return true;
    const double now = clock.MonotonicSeconds();
    if (now >= deadline) return false;
    const double next = Wired() ? analyzer_.NextEventTime() : deadline;
    double until = std::min(deadline, next);
    if (dynamic_cast<platform::VirtualClock*>(&clock) == nullptr) {
      until = std::min(until, now + kRealSlice);
    }
    // An event already due is taken by the next poll; step at least a little to make progress.
    clock.Sleep(std::max(until - now, 1e-6));
  }
}

void EmulatorPort::Flush() {
  if (Wired()) analyzer_.DiscardAvailable(baud_);
}

void InstallInProcess(Analyzer& analyzer, PortOptions options) {
  Analyzer* unit = &analyzer;
  platform::SetSerialPortFactory(
      [unit, options]() { return std::make_unique<EmulatorPort>(*unit, options); });
}

void UninstallInProcess() { platform::SetSerialPortFactory(nullptr); }

}  // namespace emulator

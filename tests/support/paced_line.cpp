/*
 * Counts the bytes crossing a serial line in both directions, and starts the emulator daemon that
 * paces that line. CountingPort wraps a termios port, forwards every call to it and adds to a
 * shared LineBytes as bytes are written and read. CountLineBytes installs a factory that makes
 * such a port for each port the program opens, or removes the factory when given nullptr.
 * ProcessCpuSeconds reads this process's CPU clock, so a benchmark can set it beside the wire time
 * of the counted bytes.
 */
#include "support/paced_line.h"

#include <QDir>
#include <ctime>
#include <memory>

#include "platform/serial/termios_serial_port.h"
#include "support/daemon_link.h"

namespace {

// Counts only in Write and ReadByte; Write adds the full string size before handing it on,
// whatever the write returns.
class CountingPort : public platform::SerialPort {
 public:
  explicit CountingPort(LineBytes& bytes) : bytes_(bytes) {}
  bool Open(int portNumber, int baud) override { return port_.Open(portNumber, baud); }
  void Close() override { port_.Close(); }
  bool IsOpen() const override { return port_.IsOpen(); }
  bool SetBaud(int baud) override { return port_.SetBaud(baud); }
  int Baud() const override { return port_.Baud(); }
  bool Write(const std::string& bytes) override {
    bytes_.sent += static_cast<int64_t>(bytes.size());
    return port_.Write(bytes);
  }
  int BytesWaiting() override { return port_.BytesWaiting(); }
  bool HasBytesWaiting(int count) override { return port_.HasBytesWaiting(count); }
  int ReadByte() override {
    const int byte = port_.ReadByte();
    // A negative result means no byte was read, so nothing is counted.
    if (byte >= 0) ++bytes_.received;
    return byte;
  }
  bool WaitForData(double timeoutSeconds) override { return port_.WaitForData(timeoutSeconds); }
  bool WaitForBytes(int expected, double timeoutSeconds) override {
    return port_.WaitForBytes(expected, timeoutSeconds);
  }
  void Flush() override { port_.Flush(); }
  void DiscardReceived() override { port_.DiscardReceived(); }
  void DiscardUnsent() override { port_.DiscardUnsent(); }

 private:
  // A reference, so the LineBytes must outlive every port the factory makes.
  LineBytes& bytes_;
  platform::TermiosSerialPort port_;
};

}  // namespace

void CountLineBytes(LineBytes* bytes) {
  if (!bytes) {
    platform::SetSerialPortFactory(nullptr);
    return;
  }
  // Every later port captures the same pointer and counts into one LineBytes until
  // CountLineBytes(nullptr) is called.
  platform::SetSerialPortFactory([bytes] { return std::make_unique<CountingPort>(*bytes); });
}

bool StartPacedDaemon(QProcess& daemon, const QString& folder, int baud) {
  // The daemon's device sits under folder/dev, so that directory must exist first; failing to
  // create it counts as a failed start.
  if (!QDir(folder).mkpath(QStringLiteral("dev"))) return false;
  return StartDaemon(daemon, QDir(folder).filePath(QStringLiteral("dev/com2")),
                     {"--model", "7340", "--firmware", "1.63", "--baud", QString::number(baud), "--carrier",
                      "100:-40", "--carrier", "433.9:-55", "--pace"});
}

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

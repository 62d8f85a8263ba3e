#pragma once
#include "emulator/analyzer.h"
#include "platform/serial/serial_port.h"

namespace emulator {

// Which COM ports exist in the test bench and where the unit is plugged in.
struct PortOptions {
  int unitPort = 2;              // COM number wired to the analyzer
  bool otherPortsOpen = false;   // other COM ports open but stay silent; false: they fail to open
};

// A serial port wired straight to an Analyzer in the same process. Bytes written reach the unit at
// once; waits run on platform::CurrentClock(): a virtual clock is advanced to the unit's next
// event (or the timeout), the system clock sleeps.
class EmulatorPort : public platform::SerialPort {
 public:
  explicit EmulatorPort(Analyzer& analyzer, PortOptions options = {});
  ~EmulatorPort() override;

  bool Open(int portNumber, int baud) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  bool SetBaud(int baud) override;
  int Baud() const override { return baud_; }
  bool Write(const std::string& bytes) override;
  int BytesWaiting() override;
  int ReadByte() override;
  bool WaitForData(double timeoutSeconds) override;
  void Flush() override;

  int PortNumber() const { return portNumber_; }

 private:
  bool Wired() const { return open_ && portNumber_ == options_.unitPort; }

  Analyzer& analyzer_;
  PortOptions options_;
  bool open_ = false;
  int portNumber_ = 0;
  int baud_ = 19200;
};

// Makes platform::CreateSerialPort() return ports wired to `analyzer` (which must outlive them).
void InstallInProcess(Analyzer& analyzer, PortOptions options = {});
// Restores the termios ports.
void UninstallInProcess();

}  // namespace emulator

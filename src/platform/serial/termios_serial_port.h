#pragma once
#include <QString>
#include <string>
#include <vector>

#include "platform/serial/serial_port.h"

namespace platform {

// A serial device through POSIX termios, fully raw: 8N1, no flow control, no CR/LF
// translation, every byte 0..255 passes unchanged. Non-blocking; waits use poll(). Received
// bytes are taken from the device in bulk (everything it holds in one read) and handed out from
// a buffer: no system call while buffered bytes remain. A wait for a run of known length
// sleeps for the line time of its missing bytes rather than waking for every burst.
class TermiosSerialPort : public SerialPort {
 public:
  TermiosSerialPort() = default;
  ~TermiosSerialPort() override;
  TermiosSerialPort(const TermiosSerialPort&) = delete;
  TermiosSerialPort& operator=(const TermiosSerialPort&) = delete;

  // COM`portNumber` (1 to 4) is the device DevicePath(portNumber).
  bool Open(int portNumber, int baud) override;
  // Opens a device by its path (a tty, a pseudo-terminal's slave, ...).
  bool OpenDevice(const QString& path, int baud);
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  bool SetBaud(int baud) override;
  int Baud() const override { return baud_; }

  bool Write(const std::string& bytes) override;
  int BytesWaiting() override;
  bool HasBytesWaiting(int count) override;
  int ReadByte() override;
  bool WaitForData(double timeoutSeconds) override;
  bool WaitForBytes(int expected, double timeoutSeconds) override;
  void Flush() override;
  void DiscardReceived() override;
  void DiscardUnsent() override;

  // <program folder>/dev/comN when that entry exists (also as a dangling symlink, so that a
  // missing emulator or adapter fails the open instead of reaching another port), else
  // /dev/ttyS(N-1). Empty for a number outside 1 to 4.
  static QString DevicePath(int portNumber);
  // Whether `baud` is a supported standard rate (300 to 115200).
  static bool IsSupportedBaud(int baud);

 private:
  // Moves everything the device holds into the buffer; false on a read error or hang-up.
  bool Fill();
  // Short of `expected` bytes, sleeps for the line time of the rest (briefly, and not past
  // `deadline` on the current clock) and takes what came meanwhile.
  void Gather(int expected, double deadline);
  size_t Buffered() const { return buffer_.size() - head_; }
  void ClearBuffer();

  int fd_ = -1;
  int baud_ = 0;
  std::vector<unsigned char> buffer_;
  size_t head_ = 0;  // the next byte to hand out
  // The last gathering pause brought bytes: the run is still arriving.
  bool flowing_ = false;
};

}  // namespace platform

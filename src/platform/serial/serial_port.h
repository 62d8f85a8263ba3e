#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {

// One RS-232 port as the link uses it: 8N1, no flow control, raw bytes both ways.
// Implementations: TermiosSerialPort (a real device or a pseudo-terminal) and the analyzer
// emulator's in-process port for tests.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  // Opens COM`portNumber` (1 to 4) at `baud`. False when the port cannot be opened.
  virtual bool Open(int portNumber, int baud) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Changes the line speed of an open port.
  virtual bool SetBaud(int baud) = 0;
  virtual int Baud() const = 0;

  // Sends bytes; false when the port is closed or the write fails.
  virtual bool Write(const std::string& bytes) = 0;
  // Number of received bytes waiting to be read.
  virtual int BytesWaiting() = 0;
  // Whether at least `count` received bytes are waiting (BytesWaiting() >= count), for a caller
  // that waits with WaitForData whenever the answer is false. A port that takes bytes from its
  // device in bulk answers from the bytes already taken while they are enough, and with all of
  // them taken may answer false without asking the device: the wait then returns at once.
  virtual bool HasBytesWaiting(int count) { return BytesWaiting() >= count; }
  // Takes one received byte (0 to 255), or -1 when none is waiting.
  virtual int ReadByte() = 0;
  // Waits until at least one byte is waiting or `timeoutSeconds` have passed on the current
  // Clock; returns whether a byte is waiting. Never spins the CPU.
  virtual bool WaitForData(double timeoutSeconds) = 0;
  // WaitForData for a caller that will take `expected` bytes in a row (a block of known size).
  // Once bytes flow, a port that takes them in bulk may go on waiting for the line time of the
  // missing ones (briefly, never past the timeout), so that a long run costs a few wake-ups
  // instead of one per burst. The answer is the same as WaitForData's.
  virtual bool WaitForBytes(int expected, double timeoutSeconds) {
    (void)expected;
    return WaitForData(timeoutSeconds);
  }
  // Discards everything received and not yet sent.
  virtual void Flush() = 0;
  // Discards the received bytes only.
  virtual void DiscardReceived() { Flush(); }
  // Discards the bytes not yet sent only; a port that hands every write on at once has none.
  virtual void DiscardUnsent() {}
};

// Creates the port object the link uses; tests install a factory that wires the emulator in.
using SerialPortFactory = std::function<std::unique_ptr<SerialPort>()>;
std::unique_ptr<SerialPort> CreateSerialPort();
// nullptr restores the termios implementation.
void SetSerialPortFactory(SerialPortFactory factory);

}  // namespace platform

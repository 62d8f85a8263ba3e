#include "platform/serial/termios_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "platform/clock.h"
#include "platform/program_folder.h"

namespace platform {

namespace {

// Longest single poll() of a wait, so that a wait measured on a clock other than the system
// clock still sees that clock move.
constexpr double kWaitSlice = 0.05;
// A write that cannot get rid of a byte for this long has failed.
constexpr int kWriteStallMs = 2000;
// Longest sleep that lets the rest of an expected run of bytes arrive: short enough that a
// line that stops mid-run is noticed well within any byte timeout, long enough that a 2048-byte
// block at 115200 baud costs four wake-ups instead of one per burst.
constexpr double kGatherSlice = 0.05;
// 8N1: a start bit, eight data bits and a stop bit per byte.
constexpr double kBitsPerByte = 10.0;

speed_t SpeedOf(int baud) {
  switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
  }
}

double RealSeconds() { return SystemClock().MonotonicSeconds(); }

// Brings `clock` up to the real time spent since `realStart` (a virtual clock does not move
// alone).
void CatchUp(Clock& clock, double clockStart, double realStart) {
  const double lag = (RealSeconds() - realStart) - (clock.MonotonicSeconds() - clockStart);
  if (lag > 1e-4) clock.Sleep(lag);
}

}  // namespace

bool TermiosSerialPort::IsSupportedBaud(int baud) { return SpeedOf(baud) != B0; }

QString TermiosSerialPort::DevicePath(int portNumber) {
  if (portNumber < 1 || portNumber > 4) return QString();
  const QString mapped = ProgramFolder() + QStringLiteral("/dev/com%1").arg(portNumber);
  struct stat st {};
  if (lstat(mapped.toLocal8Bit().constData(), &st) == 0) return mapped;
  return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
}

TermiosSerialPort::~TermiosSerialPort() { Close(); }

bool TermiosSerialPort::Open(int portNumber, int baud) {
  const QString path = DevicePath(portNumber);
  if (path.isEmpty()) {
    Close();
    return false;
  }
  return OpenDevice(path, baud);
}

bool TermiosSerialPort::OpenDevice(const QString& path, int baud) {
  Close();
  if (!IsSupportedBaud(baud)) return false;
  const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  termios tio{};
  if (!isatty(fd) || tcgetattr(fd, &tio) != 0) {
    ::close(fd);
    return false;
  }
  cfmakeraw(&tio);
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK | PARMRK);
  tio.c_oflag &= ~(OPOST | ONLCR | OCRNL);
  tio.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  const speed_t speed = SpeedOf(baud);
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0 ||
      tcsetattr(fd, TCSANOW, &tio) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  baud_ = baud;
  ClearBuffer();
  return true;
}

void TermiosSerialPort::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ClearBuffer();
  flowing_ = false;
}

void TermiosSerialPort::ClearBuffer() {
  buffer_.clear();
  head_ = 0;
}

bool TermiosSerialPort::SetBaud(int baud) {
  if (!IsOpen() || !IsSupportedBaud(baud)) return false;
  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) return false;
  const speed_t speed = SpeedOf(baud);
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0 ||
      tcsetattr(fd_, TCSANOW, &tio) != 0)
    return false;
  baud_ = baud;
  return true;
}

bool TermiosSerialPort::Write(const std::string& bytes) {
  if (!IsOpen()) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      int r;
      do {
        r = ::poll(&p, 1, kWriteStallMs);
      } while (r < 0 && errno == EINTR);
      if (r <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool TermiosSerialPort::Fill() {
  if (head_ == buffer_.size()) ClearBuffer();
  unsigned char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.insert(buffer_.end(), chunk, chunk + n);
      if (static_cast<size_t>(n) == sizeof chunk) continue;  // the device may hold more
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

int TermiosSerialPort::BytesWaiting() {
  if (!IsOpen()) return 0;
  int queued = 0;
  if (ioctl(fd_, FIONREAD, &queued) != 0 || queued < 0) queued = 0;
  return static_cast<int>(Buffered()) + queued;
}

bool TermiosSerialPort::HasBytesWaiting(int count) {
  if (!IsOpen()) return false;
  if (Buffered() >= static_cast<size_t>(std::max(count, 0))) return true;
  // With every byte taken the caller's wait looks at the device anyway (its poll returns at once
  // when bytes are there): asking here as well would cost a system call per burst of the line.
  if (Buffered() == 0) return false;
  Fill();
  return Buffered() >= static_cast<size_t>(count);
}

int TermiosSerialPort::ReadByte() {
  if (!IsOpen()) return -1;
  if (Buffered() == 0) Fill();
  if (Buffered() == 0) return -1;
  return buffer_[head_++];
}

bool TermiosSerialPort::WaitForData(double timeoutSeconds) { return WaitForBytes(1, timeoutSeconds); }

void TermiosSerialPort::Gather(int expected, double deadline) {
  if (baud_ <= 0 || Buffered() >= static_cast<size_t>(std::max(expected, 0))) return;
  Clock& clock = CurrentClock();
  const double clockStart = clock.MonotonicSeconds();
  const double realStart = RealSeconds();
  const double lineTime = static_cast<double>(static_cast<size_t>(expected) - Buffered()) * kBitsPerByte / baud_;
  const double pause = std::min({lineTime, kGatherSlice, deadline - clockStart});
  if (pause <= 0) return;
  SystemClock().Sleep(pause);
  const size_t before = Buffered();
  Fill();
  flowing_ = Buffered() > before;
  CatchUp(clock, clockStart, realStart);
}

bool TermiosSerialPort::WaitForBytes(int expected, double timeoutSeconds) {
  if (Buffered() > 0) return true;
  Clock& clock = CurrentClock();
  const double deadline = clock.MonotonicSeconds() + std::max(0.0, timeoutSeconds);
  // While a run is still arriving its next bytes are on the line: gathering them at once saves
  // waking for the first of them. A line that fell silent meanwhile is waited for as usual.
  if (flowing_ && expected > 1 && IsOpen()) {
    Gather(expected, deadline);
    if (Buffered() > 0) return true;
  }
  flowing_ = false;
  for (;;) {
    const double clockStart = clock.MonotonicSeconds();
    const double remaining = deadline - clockStart;
    // Once the time is out, one last look without waiting.
    const double slice = std::clamp(remaining, 0.0, kWaitSlice);
    const double realStart = RealSeconds();
    bool quiet = true;  // poll() waited the slice out
    if (IsOpen()) {
      pollfd p{fd_, POLLIN, 0};
      const int r = ::poll(&p, 1, static_cast<int>(std::ceil(slice * 1000.0)));
      const int error = errno;
      if (r > 0 && (p.revents & POLLIN)) Fill();
      if (Buffered() > 0) {
        Gather(expected, deadline);
        return true;
      }
      // A hung-up line (the other end of a pseudo-terminal closed) reports at once; it is
      // silence all the same and must not turn the wait into a spin.
      quiet = !(r > 0 || (r < 0 && error != EINTR));
    } else {
      quiet = false;
    }
    if (remaining <= 0) return false;
    if (!quiet) SystemClock().Sleep(slice - (RealSeconds() - realStart));
    CatchUp(clock, clockStart, realStart);
  }
}

void TermiosSerialPort::Flush() {
  DiscardReceived();
  DiscardUnsent();
}

void TermiosSerialPort::DiscardReceived() {
  ClearBuffer();
  flowing_ = false;
  if (IsOpen()) tcflush(fd_, TCIFLUSH);
}

void TermiosSerialPort::DiscardUnsent() {
  if (IsOpen()) tcflush(fd_, TCOFLUSH);
}

std::unique_ptr<SerialPort> CreateTermiosSerialPort() {
  return std::make_unique<TermiosSerialPort>();
}

}  // namespace platform

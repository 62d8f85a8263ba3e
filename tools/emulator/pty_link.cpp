/*
 * Creates a pseudo-terminal pair, publishes its slave through an optional symlink, and shuttles
 * bytes between the master and an Analyzer until told to stop. Open must succeed before ServeLink
 * uses MasterFd. On each poll round ServeLink reads back the line speed the client set on the
 * slave via LineBaud and passes it to both Receive and Available/TakeByte, so the unit can tell
 * whether sender and receiver rates match. LineLog writes the incoming bytes as lines split at
 * carriage returns and marked by whether the unit heard them. The destructor removes the symlink
 * and closes both descriptors.
 */
#include "emulator/pty_link.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "platform/clock.h"

namespace emulator {

PtyLink::~PtyLink() {
  // linkPath_ is set only once Open created the symlink, so a link that was never made is not
  // removed.
  if (!linkPath_.empty()) unlink(linkPath_.c_str());
  if (slaveHold_ >= 0) close(slaveHold_);
  if (master_ >= 0) close(master_);
}

bool PtyLink::Open(const std::string& linkPath, std::string& error) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  const char* name = ptsname(master_);
  if (name == nullptr) {
    error = "cannot name the pseudo-terminal";
    return false;
  }
  slavePath_ = name;
  slaveHold_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  if (slaveHold_ < 0) {
    error = "cannot open " + slavePath_ + ": " + std::strerror(errno);
    return false;
  }
  termios tio{};
  // The slave starts raw at 19200 baud; the client may change the speed later, and LineBaud reads
  // that change.
  tcgetattr(slaveHold_, &tio);
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&tio, B19200);
  cfsetospeed(&tio, B19200);
  tcsetattr(slaveHold_, TCSANOW, &tio);
  // Non-blocking, so neither read nor write can stall the serve loop.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  if (!linkPath.empty()) {
    struct stat st{};
    // An existing regular file is refused so it is never deleted; only an old symlink is replaced.
    if (lstat(linkPath.c_str(), &st) == 0) {
      if (!S_ISLNK(st.st_mode)) {
        error = linkPath + " exists and is not a symbolic link";
        return false;
      }
      unlink(linkPath.c_str());
    }
    if (symlink(slavePath_.c_str(), linkPath.c_str()) != 0) {
      error = "cannot link " + linkPath + ": " + std::strerror(errno);
      return false;
    }
    linkPath_ = linkPath;
  }
  return true;
}

int PtyLink::LineBaud() const {
  termios tio{};
  if (tcgetattr(master_, &tio) != 0) return 0;
  // Any speed outside this list gives 0, which never equals a listed rate.
  switch (cfgetospeed(&tio)) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    default: return 0;
  }
}

namespace {

class LineLog {
 public:
  explicit LineLog(std::FILE* file) : file_(file) {}
  void Add(uint8_t byte, bool heard) {
    if (file_ == nullptr) return;
    // A change of the heard flag ends the current line, so each log line carries one marker.
    if (!line_.empty() && heard != heard_) Flush();
    heard_ = heard;
    if (byte == '\r') {
      Flush();
      return;
    }
    // The backslash itself is escaped as \x5C, so every \xNN in the log stands for one byte.
    if (byte >= 32 && byte < 127 && byte != '\\') {
      line_ += static_cast<char>(byte);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", byte);
      line_ += buf;
    }
    // Lines without a carriage return are split after 200 characters.
    if (line_.size() > 200) Flush();
  }
  void Finish() {
    if (!line_.empty()) Flush();
  }
  void Flush() {
    if (file_ == nullptr) return;
    std::fprintf(file_, "%c %s\n", heard_ ? '>' : 'x', line_.c_str());
    std::fflush(file_);
    line_.clear();
  }

 private:
  std::FILE* file_;
  std::string line_;
  bool heard_ = true;
};

}  // namespace

void ServeLink(Analyzer& unit, PtyLink& link, volatile std::sig_atomic_t& stop, std::FILE* log) {
  LineLog lineLog(log);
  platform::Clock& clock = platform::CurrentClock();
  std::string out;
  while (!stop) {
    const double now = clock.MonotonicSeconds();
    const double next = unit.NextEventTime();
    // Pending output retries after 5 ms; otherwise the wait runs to the unit's next event, capped
    // at 200 ms: an event 12.3 ms away gives 13, one already due gives 0.
    int timeoutMs = 200;
    if (!out.empty()) {
      timeoutMs = 5;
    } else if (std::isfinite(next)) {
      timeoutMs = std::clamp(static_cast<int>(std::ceil((next - now) * 1000.0)), 0, 200);
    }
    pollfd pfd{link.MasterFd(), POLLIN, 0};
    const int ready = poll(&pfd, 1, timeoutMs);
    // EINTR means a signal arrived; the loop goes round and sees stop. Any other poll error ends
    // serving.
    if (ready < 0 && errno != EINTR) break;
    const int baud = link.LineBaud();
    if (ready > 0 && (pfd.revents & POLLIN)) {
      uint8_t buf[512];
      const ssize_t n = read(link.MasterFd(), buf, sizeof buf);
      for (ssize_t i = 0; i < n; ++i) {
        // Logged as heard only when the unit is not dead and the line speed equals the unit's own.
        lineLog.Add(buf[i], !unit.GetFaults().dead && baud == unit.UnitBaud());
        unit.Receive(buf[i], baud);
      }
    }
    while (unit.Available(baud) > 0) out += static_cast<char>(unit.TakeByte(baud));
    if (!out.empty()) {
      const ssize_t written = write(link.MasterFd(), out.data(), out.size());
      // A partial write keeps the rest for the next round; a failed write (such as EAGAIN) keeps
      // all of it.
      if (written > 0) out.erase(0, static_cast<size_t>(written));
    }
  }
  lineLog.Finish();
}

}  // namespace emulator

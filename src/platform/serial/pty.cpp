/*
 * Opens and owns a raw pseudo-terminal pair. OpenPtyPair fills a PtyPair step by step and closes
 * it on any failure, so a caller only needs to check IsOpen. Moving hands both descriptors over
 * and sets the source's to -1, so only one object closes them.
 */
#include "platform/serial/pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

namespace platform {

PtyPair::~PtyPair() { Close(); }

PtyPair::PtyPair(PtyPair&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      slaveHold_(std::exchange(other.slaveHold_, -1)),
      slavePath_(std::move(other.slavePath_)) {}

PtyPair& PtyPair::operator=(PtyPair&& other) noexcept {
  if (this != &other) {
    Close();
    master_ = std::exchange(other.master_, -1);
    slaveHold_ = std::exchange(other.slaveHold_, -1);
    slavePath_ = std::move(other.slavePath_);
  }
  return *this;
}

void PtyPair::Close() {
  if (slaveHold_ >= 0) ::close(slaveHold_);
  if (master_ >= 0) ::close(master_);
  slaveHold_ = -1;
  master_ = -1;
  slavePath_.clear();
}

PtyPair OpenPtyPair() {
  PtyPair pair;
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0) return pair;
  pair.master_ = master;
  char name[128];
  // Each failure after posix_openpt goes through Close, which also clears the path.
  if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
    pair.Close();
    return pair;
  }
  const int flags = fcntl(master, F_GETFL);
  if (flags < 0 || fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0) {
    pair.Close();
    return pair;
  }
  const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  termios tio{};
  if (slave < 0 || tcgetattr(slave, &tio) != 0) {
    if (slave >= 0) ::close(slave);
    pair.Close();
    return pair;
  }
  pair.slaveHold_ = slave;
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  // VMIN and VTIME of 0 make reads on the slave return at once with whatever is there.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(slave, TCSANOW, &tio) != 0) {
    pair.Close();
    return pair;
  }
  pair.slavePath_ = name;
  return pair;
}

}  // namespace platform

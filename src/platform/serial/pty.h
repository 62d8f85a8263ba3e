#pragma once
#include <string>

namespace platform {

// A pseudo-terminal pair in raw mode: the master end for whoever plays the other side of the
// line (the analyzer emulator's daemon, a test), the slave path for the program's serial port
// (usually reached through a <program folder>/dev/comN symlink). The pair keeps a descriptor of
// the slave open, so the master does not see a hang-up while no port has the slave open.
class PtyPair {
 public:
  PtyPair() = default;
  ~PtyPair();
  PtyPair(PtyPair&& other) noexcept;
  PtyPair& operator=(PtyPair&& other) noexcept;
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool IsOpen() const { return master_ >= 0; }
  // Non-blocking, close-on-exec; owned by the pair.
  int MasterFd() const { return master_; }
  const std::string& SlavePath() const { return slavePath_; }
  void Close();

 private:
  friend PtyPair OpenPtyPair();
  int master_ = -1;
  int slaveHold_ = -1;
  std::string slavePath_;
};

// Opens a new pair (posix_openpt, grantpt, unlockpt, ptsname) with the line fully raw;
// !IsOpen() when that fails.
PtyPair OpenPtyPair();

}  // namespace platform

#pragma once
#include <csignal>
#include <cstdio>
#include <string>

#include "emulator/analyzer.h"

namespace emulator {

// A pseudo-terminal whose slave side is where the program opens "its" serial port. A pty has no
// line speed of its own: the speed the program sets on the slave is read back through the master
// and taken as the rate the bytes travel at, so a program at another rate than the unit's is not
// heard, as on a real line.
class PtyLink {
 public:
  PtyLink() = default;
  ~PtyLink();
  PtyLink(const PtyLink&) = delete;
  PtyLink& operator=(const PtyLink&) = delete;

  // Creates the pty (raw, 8N1) and, when `linkPath` is not empty, a symlink there to the slave
  // (replacing an old symlink). False with `error` set on failure.
  bool Open(const std::string& linkPath, std::string& error);
  int MasterFd() const { return master_; }
  const std::string& SlavePath() const { return slavePath_; }
  // The line speed the slave is set to now, in baud (0 when unknown).
  int LineBaud() const;

 private:
  int master_ = -1;
  int slaveHold_ = -1;  // keeps the slave open so the master never sees a hang-up
  std::string slavePath_;
  std::string linkPath_;
};

// Serves `unit` on `link` until `stop` becomes non-zero. Each received line is written to `log`
// (when not null) as "> text", bytes the unit did not hear as "x text", non-printable bytes as \xNN.
void ServeLink(Analyzer& unit, PtyLink& link, volatile std::sig_atomic_t& stop, std::FILE* log);

}  // namespace emulator

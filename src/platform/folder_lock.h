#pragma once
#include <QString>

namespace platform {

// An exclusive lock on a folder, held by this process while the object holds it. The system
// releases it when the process ends in any way, a crash included. While it is held, every other
// taker is refused: another process, and another FolderLock of this one.
class FolderLock {
 public:
  enum class Result {
    Taken,
    HeldElsewhere,
    Unavailable,  // the folder cannot be opened or takes no lock
  };

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on `folder` without waiting; a lock held before is released first.
  Result Take(const QString& folder);
  void Release();
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace platform

#include "platform/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::Result FolderLock::Take(const QString& folder) {
  Release();
  // The folder itself is locked: no file is added to it, and none can be removed from under
  // the lock.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Result::Unavailable;
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Result::HeldElsewhere : Result::Unavailable;
  }
  fd_ = fd;
  return Result::Taken;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor of the lock releases it.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform

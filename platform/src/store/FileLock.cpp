#include "store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cabin {

FileLock::~FileLock() { Release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), error_(std::move(other.error_)), errno_(other.errno_) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::move(other.error_);
    errno_ = other.errno_;
  }
  return *this;
}

FileLock::Status FileLock::TryLock(const std::string& path, Create create) {
  Release();
  // O_CLOEXEC: a browser or helper started by the game must not keep the profile locked after we quit.
  // flock needs no write access, so a file that may only be read is locked read-only.
  const int flags = create == Create::IfMissing ? O_RDWR | O_CREAT : O_RDONLY;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
  if (fd < 0) {
    errno_ = errno;
    error_ = std::strerror(errno);
    return Status::Failed;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Status::Busy;
    errno_ = err;
    error_ = std::strerror(err);
    return Status::Failed;
  }
  fd_ = fd;
  return Status::Held;
}

void FileLock::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor drops the lock; the file itself stays, since unlinking a lock file
  // races with a process that has just opened it.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace cabin

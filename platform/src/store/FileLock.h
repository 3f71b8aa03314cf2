#pragma once
// An exclusive advisory lock (flock) on a file, held for the owner's lifetime. flock belongs
// to the open file description, so a second TryLock on the same file is refused even inside the same
// process, and the kernel drops it when the process dies, so a crashed game never leaves it stuck.
#include <string>

namespace cabin {

class FileLock {
 public:
  enum class Status { Held, Busy, Failed };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  enum class Create { IfMissing, Never };
  // Takes the lock without waiting, creating the file first if asked. On Failed, error() says why
  // and errorNumber() holds the errno.
  Status TryLock(const std::string& path, Create create = Create::IfMissing);
  void Release();
  const std::string& error() const { return error_; }
  int errorNumber() const { return errno_; }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string error_;
  int errno_ = 0;
};

}  // namespace cabin

#pragma once
// An exclusive advisory lock (flock) on a small side file, held for the owner's lifetime. flock belongs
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

  // Creates the file if needed and takes the lock without waiting. On Failed, error() says why.
  Status TryLock(const std::string& path);
  void Release();
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::string error_;
};

}  // namespace cabin

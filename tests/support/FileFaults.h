#pragma once
// File-system faults for tests: a step run as an unprivileged user (a root test process reads and
// writes everything, whatever the permission bits say), and a small tmpfs that a test fills up or
// turns read-only. Where the process may not mount, TinyFileSystem says why and the test skips.
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace faults {

// Runs step in a forked child that has dropped to the "nobody" user when this process is root.
// Returns the step's answer; false also when the child failed to run it.
inline bool RunUnprivileged(const std::function<bool()>& step) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    _exit(step() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class TinyFileSystem {
 public:
  TinyFileSystem(const std::filesystem::path& where, const std::string& size) : path_(where) {
    std::filesystem::create_directories(path_);
    const std::string options = "size=" + size + ",mode=0777";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted_ = true;
    else
      why_ = std::string("cannot mount a tmpfs here (") + std::strerror(errno) + ")";
  }
  ~TinyFileSystem() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& path() const { return path_; }

  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", path_.c_str(), "tmpfs", flags, nullptr) == 0;
  }

  // Writes a filler file until the file system is full; returns its path.
  std::filesystem::path Fill() {
    const auto filler = path_ / "filler";
    std::ofstream out(filler, std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) {
    }
    return filler;
  }
  // Leaves about `bytes` free by giving back the end of the filler.
  void Free(const std::filesystem::path& filler, uintmax_t bytes) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(filler, ec);
    std::filesystem::resize_file(filler, size > bytes ? size - bytes : 0, ec);
  }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace faults

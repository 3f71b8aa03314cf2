#include "cabin/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cabin {
namespace {

std::string Because(const char* what, int err) { return std::string(what) + " (" + std::strerror(err) + ")"; }

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool ReadDataFile(const std::string& path, std::string& text, std::string& reason) {
  text.clear();
  // O_NONBLOCK: opening a pipe put where a table belongs must not hang the game's start.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.fd < 0) {
    reason = errno == ENOENT ? "does not exist" : Because("cannot be opened", errno);
    return false;
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) {
    reason = Because("cannot be examined", errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    reason = "is a folder, not a file";
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(info.st_size) > kMaxDataFileBytes) {
    reason = "is too large (" + std::to_string(info.st_size) + " bytes)";
    return false;
  }
  // Read to the end rather than to st_size: files of the kernel's own report no size.
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = Because("failed while being read", errno);
      text.clear();
      return false;
    }
    if (got == 0) return true;
    if (text.size() + static_cast<size_t>(got) > kMaxDataFileBytes) {
      reason = "is too large (over " + std::to_string(kMaxDataFileBytes) + " bytes)";
      text.clear();
      return false;
    }
    text.append(chunk, static_cast<size_t>(got));
  }
}

}  // namespace cabin

#include "store/ProfilePath.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "cabin/Printable.h"
#include "store/ProfileFiles.h"

namespace cabin {
namespace fs = std::filesystem;

namespace {

constexpr size_t kNameMax = 255;  // NAME_MAX of the usual Linux file systems
constexpr int kMaxLinks = 40;     // as the kernel's own limit on symlinks in one lookup

// Too long once the longest side-file name is added: better refused now than failing mid-recovery.
bool TooLong(const fs::path& path, std::string& error) {
  const std::string name = path.filename().string();
  if (name.size() + ProfileFiles::kLongestSuffix > kNameMax) {
    error = "the profile's file name is too long (" + std::to_string(name.size()) + " bytes; at most " +
            std::to_string(kNameMax - ProfileFiles::kLongestSuffix) + "): " + Quoted(name, 60);
    return true;
  }
  if (path.string().size() + ProfileFiles::kLongestSuffix >= PATH_MAX) {
    error = "the profile's path is too long (" + std::to_string(path.string().size()) + " bytes; at most " +
            std::to_string(PATH_MAX - 1 - ProfileFiles::kLongestSuffix) + ")";
    return true;
  }
  return false;
}

}  // namespace

std::string ResolveProfilePath(const std::string& requested, std::string& error) {
  if (requested.empty()) {
    error = "no profile path given";
    return "";
  }
  const fs::path asked(requested);
  const std::string name = asked.filename().string();
  if (requested.back() == '/' || name.empty() || name == "." || name == "..") {
    error = Quoted(requested) + " names a folder, not a file; give a file such as " +
            Quoted((asked / "profile.sqlite").lexically_normal().string());
    return "";
  }
  if (TooLong(asked, error)) return "";

  std::error_code ec;
  fs::path path = fs::absolute(asked, ec);
  for (int hops = 0;; ++hops) {
    // The folder as the kernel sees it, so two spellings (or a symlinked folder) give one lock name.
    const fs::path folder = fs::weakly_canonical(path.parent_path(), ec);
    if (!ec) path = folder / path.filename();
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::is_symlink(status)) break;
    if (hops == kMaxLinks) {
      error = Quoted(requested) + " is a loop of symbolic links";
      return "";
    }
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  if (fs::is_directory(path, ec)) {
    error = Quoted(requested) + " is a folder, not a profile file";
    return "";
  }
  if (TooLong(path, error)) return "";
  return path.string();
}

}  // namespace cabin

/*
 * Locates the data folder at start-up. CABIN_DATA, when set, is the only place tried; otherwise
 * the places near the executable and the build's own folder are tried in order, and the first that
 * holds data wins. The error_code overloads turn file system errors into a plain "not found"
 * instead of an exception.
 */
#include "cabin/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "cabin/Application.h"

namespace cabin {
namespace fs = std::filesystem;

namespace {

bool HoldsData(const fs::path& folder) {
  std::error_code ec;
  const std::string& marker = cabin::Application::identity().dataMarker;
  // With no marker file named, an existing directory is enough.
  if (marker.empty()) return fs::is_directory(folder, ec);
  return fs::is_regular_file(folder / marker, ec);
}

std::vector<fs::path> Candidates(const std::string& exePath) {
  std::vector<fs::path> places;
  if (!exePath.empty()) {
    const fs::path dir = fs::path(exePath).parent_path();
    places.push_back(dir / ".." / "share" / cabin::Application::identity().name / "data");
    places.push_back(dir / "data");
  }
#ifdef CABIN_DATA_DIR
  places.emplace_back(CABIN_DATA_DIR);
#endif
  return places;
}

}  // namespace

std::string ExecutablePath() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // An empty path makes Candidates leave out the places beside the executable.
  return ec ? std::string() : self.string();
}

std::string FindDataFolder(const std::string& exePath, std::string& looked) {
  looked.clear();
  // An explicit choice is never overridden by a folder the player did not name.
  if (const char* env = std::getenv("CABIN_DATA"); env && *env) {
    looked = std::string(env) + " (CABIN_DATA)";
    return HoldsData(env) ? std::string(env) : std::string();
  }
  for (const fs::path& place : Candidates(exePath)) {
    // Resolves ".." by text alone: /opt/bin/../share/x/data becomes /opt/share/x/data.
    const fs::path tidy = place.lexically_normal();
    if (HoldsData(tidy)) return tidy.string();
    looked += (looked.empty() ? "" : ", ") + tidy.string();
  }
  return {};
}

}  // namespace cabin

#include "cabin/PersistentStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "cabin/Application.h"
#include "store/SqliteStore.h"

namespace cabin {
namespace {

PersistentStore* current = nullptr;

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "";
}

}  // namespace

std::unique_ptr<PersistentStore> PersistentStore::Open(const std::string& path) {
  return SqliteStore::Open(path);
}

std::string PersistentStore::DefaultPath() {
  const AppIdentity& app = Application::identity();
  const std::string kRelative = app.name + "/" + app.profileFile;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and would move the profile with the
  // working directory, so it is ignored like an unset one.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/" + kRelative;
  const std::string home = HomeDirectory();
  if (!home.empty()) return home + "/.local/share/" + kRelative;
  return kRelative;
}

PersistentStore* PersistentStore::Current() { return current; }

void PersistentStore::SetCurrent(PersistentStore* store) { current = store; }

}  // namespace cabin

/*
 * Does the file work around a profile database: making its folder, testing whether it can be
 * written, naming and moving files set aside, and replacing the backup. WriteBackup copies the
 * open database into a temporary file, syncs it and only then renames it over the old backup, so a
 * failure on the way leaves the old one in place.
 */
#include "store/ProfileFiles.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "store/SqliteHandles.h"

namespace cabin {
namespace fs = std::filesystem;

namespace {

// UTC, so the stamp does not depend on the time zone, and without colons or spaces, so it suits a
// file name.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

ProfileFiles::ProfileFiles(std::string path) : path_(std::move(path)) {}

std::string ProfileFiles::directory() const {
  const fs::path parent = fs::path(path_).parent_path();
  // A bare file name has an empty parent, which the system calls would not accept as a folder.
  return parent.empty() ? "." : parent.string();
}

bool ProfileFiles::CreateDirectories(std::string& error) const {
  std::error_code ec;
  fs::create_directories(directory(), ec);
  if (ec) error = "cannot create " + directory() + " (" + ec.message() + ")";
  return !ec;
}

bool ProfileFiles::Writable(std::string& why) const {
  struct statvfs fs {};
  // A failing statvfs proves nothing, so the access checks below then decide.
  if (::statvfs(directory().c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY)) {
    why = directory() + " is on a read-only file system";
    return false;
  }
  // Adding or renaming entries in a folder takes both write and search permission.
  if (::access(directory().c_str(), W_OK | X_OK) != 0) {
    why = "the folder " + directory() + " is not writable (" + std::strerror(errno) + ")";
    return false;
  }
  // A missing file is no obstacle, because it can be created in the folder just checked.
  if (::access(path_.c_str(), W_OK) != 0 && errno != ENOENT) {
    why = path_ + " is read-only (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

std::string ProfileFiles::AsideName(const std::string& base) {
  // Two damaged files within one second must not overwrite each other's evidence.
  const std::string stamped = base + ".corrupt-" + UtcStamp();
  std::error_code ec;
  const auto taken = [&](const std::string& name) {
    // symlink_status does not follow links, so a dangling link counts as taken. The -wal name must
    // be free too, so that a WAL can be set aside beside its database.
    return fs::exists(fs::symlink_status(name, ec)) || fs::exists(fs::symlink_status(name + "-wal", ec));
  };
  if (!taken(stamped)) return stamped;
  // Numbering starts at 2, so the names run: stamp, stamp-2, stamp-3.
  for (int n = 2;; ++n) {
    std::string candidate = stamped + "-" + std::to_string(n);
    if (!taken(candidate)) return candidate;
  }
}

bool ProfileFiles::MoveIfPresent(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  // Nothing to move counts as success, so callers need not test for optional files first.
  if (!fs::exists(fs::symlink_status(from, ec))) return true;
  fs::rename(from, to, ec);
  if (ec) error = "cannot rename " + from + " (" + ec.message() + ")";
  return !ec;
}

void ProfileFiles::RemoveQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

bool ProfileFiles::Sync(const std::string& path) {
  // Opening read-only also works on a folder, which WriteBackup relies on for its last sync.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool ProfileFiles::WriteBackup(sqlite3* source, std::string& error) const {
  const std::string temp = backupPath() + ".tmp";
  // Leftovers of an interrupted attempt go first; SQLite could otherwise apply a stale journal to
  // the new file.
  RemoveQuietly(temp);
  RemoveQuietly(temp + "-journal");
  int rc = SQLITE_OK;
  {
    // The connection lives only in this block, so it is closed before the file is synced and
    // renamed.
    sqlite::Database target = sqlite::OpenDatabase(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (rc == SQLITE_OK) {
      sqlite3_backup* copy = sqlite3_backup_init(target.get(), "main", source, "main");
      if (copy) {
        sqlite3_backup_step(copy, -1);
        rc = sqlite3_backup_finish(copy);
      } else {
        rc = sqlite3_extended_errcode(target.get());
      }
    }
    // The copied header still says WAL; a backup must be one self-contained file that opens
    // read-only, without -wal and -shm beside it.
    if (rc == SQLITE_OK) rc = sqlite::Exec(target.get(), "PRAGMA journal_mode=DELETE");
    if (rc != SQLITE_OK) error = "cannot write backup " + temp + ": " + sqlite::ErrorText(target.get(), rc);
  }
  // On the disk before it takes the old backup's name: a power cut must not leave a half-written one.
  if (rc == SQLITE_OK && !Sync(temp)) {
    error = "cannot write backup " + temp + ": " + std::strerror(errno);
    rc = SQLITE_IOERR;
  }
  if (rc == SQLITE_OK) {
    std::error_code ec;
    fs::rename(temp, backupPath(), ec);
    if (!ec) {
      // The rename is an entry in the folder, so the folder is synced for the new name to reach
      // the disk.
      Sync(directory());
      return true;
    }
    error = "cannot replace " + backupPath() + ": " + ec.message();
  }
  // Every failure ends here, with only the temporary files to clear away.
  RemoveQuietly(temp);
  RemoveQuietly(temp + "-journal");
  return false;
}

}  // namespace cabin

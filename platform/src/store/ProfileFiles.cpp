#include "store/ProfileFiles.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "store/SqliteHandles.h"

namespace cabin {
namespace fs = std::filesystem;

namespace {

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Two damaged files within one second must not overwrite each other's evidence.
std::string FreeName(const std::string& base) {
  std::error_code ec;
  if (!fs::exists(base, ec)) return base;
  for (int n = 2;; ++n) {
    std::string candidate = base + "-" + std::to_string(n);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

void RemoveQuietly(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

bool MoveIfPresent(const std::string& from, const std::string& to, std::string& error) {
  std::error_code ec;
  if (!fs::exists(from, ec)) return true;
  fs::rename(from, to, ec);
  if (ec) error = "cannot rename " + from + ": " + ec.message();
  return !ec;
}

}  // namespace

ProfileFiles::ProfileFiles(std::string path) : path_(std::move(path)) {}

bool ProfileFiles::CreateDirectories(std::string& error) const {
  const fs::path parent = fs::path(path_).parent_path();
  if (parent.empty()) return true;
  std::error_code ec;
  fs::create_directories(parent, ec);
  if (ec) error = "cannot create " + parent.string() + ": " + ec.message();
  return !ec;
}

std::string ProfileFiles::MoveAside(std::string& error) const {
  const std::string aside = FreeName(path_ + ".corrupt-" + UtcStamp());
  if (!MoveIfPresent(path_, aside, error)) return "";
  if (!MoveIfPresent(path_ + "-wal", aside + "-wal", error)) return "";
  if (!MoveIfPresent(path_ + "-journal", aside + "-journal", error)) return "";
  // The shared-memory index is rebuilt from the WAL; keeping it would only describe the old file.
  RemoveQuietly(path_ + "-shm");
  return aside;
}

bool ProfileFiles::BackupIsSound() const {
  std::error_code ec;
  if (!fs::is_regular_file(backupPath(), ec)) return false;
  int rc = SQLITE_OK;
  sqlite::Database db = sqlite::OpenDatabase(backupPath(), SQLITE_OPEN_READONLY, rc);
  if (rc != SQLITE_OK) return false;
  bool damaged = false;
  if (sqlite::IntegrityCheck(db.get(), damaged) != "ok") return false;
  sqlite::Statement rows = sqlite::Prepare(db.get(), kSelectRows, rc);
  if (rc != SQLITE_OK) return false;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

void ProfileFiles::RemoveDatabase() const {
  RemoveQuietly(path_);
  RemoveQuietly(path_ + "-wal");
  RemoveQuietly(path_ + "-shm");
}

bool ProfileFiles::RestoreBackup(std::string& error) const {
  const std::string temp = path_ + ".restore";
  std::error_code ec;
  fs::copy_file(backupPath(), temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, path_, ec);
  if (ec) {
    error = "cannot restore " + backupPath() + ": " + ec.message();
    RemoveQuietly(temp);
    return false;
  }
  return true;
}

bool ProfileFiles::WriteBackup(sqlite3* source, std::string& error) const {
  const std::string temp = backupPath() + ".tmp";
  RemoveQuietly(temp);
  RemoveQuietly(temp + "-journal");
  int rc = SQLITE_OK;
  {
    sqlite::Database target =
        sqlite::OpenDatabase(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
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
  if (rc == SQLITE_OK) {
    std::error_code ec;
    fs::rename(temp, backupPath(), ec);
    if (!ec) return true;
    error = "cannot replace " + backupPath() + ": " + ec.message();
  }
  RemoveQuietly(temp);
  RemoveQuietly(temp + "-journal");
  return false;
}

}  // namespace cabin

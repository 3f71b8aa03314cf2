#pragma once
// The files around one profile database: the database itself, its lock, its last good backup, and the
// aside copies of damaged files. Everything here works on whole files and keeps the game running:
// failures come back as false / "" with the reason in error.
#include <sqlite3.h>

#include <string>

namespace cabin {

class ProfileFiles {
 public:
  static constexpr const char* kCreateTable =
      "CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
      "value NOT NULL)";
  static constexpr const char* kSelectRows = "SELECT key, kind, value FROM profile";

  explicit ProfileFiles(std::string path);

  const std::string& path() const { return path_; }
  std::string lockPath() const { return path_ + ".lock"; }
  std::string backupPath() const { return path_ + ".backup"; }

  bool CreateDirectories(std::string& error) const;

  // Renames the damaged database (and any WAL or rollback journal that belongs to it, which must never
  // be replayed onto a restored file) to <path>.corrupt-<UTC time>. Returns the new name, or "".
  std::string MoveAside(std::string& error) const;

  // True when the backup exists, passes the integrity check and holds a readable profile table.
  bool BackupIsSound() const;
  // Removes the database with its WAL and shared-memory index.
  void RemoveDatabase() const;
  // Puts a copy of the backup in place of the (already moved) database.
  bool RestoreBackup(std::string& error) const;
  // Copies the open database into the backup with SQLite's backup API. The copy is made under a
  // temporary name and renamed over the old backup only when complete, so a crash half-way never
  // costs the last good backup.
  bool WriteBackup(sqlite3* source, std::string& error) const;

 private:
  std::string path_;
};

}  // namespace cabin

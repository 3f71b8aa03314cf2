#pragma once
// The files around one profile database: the database itself, its lock, its last good backup, the
// copy being restored, and the aside copies of damaged files. Everything here works on whole files
// and keeps the game running: failures come back as false / "" with the reason in error.
#include <sqlite3.h>

#include <string>

namespace cabin {

class ProfileFiles {
 public:
  static constexpr const char* kCreateTable =
      "CREATE TABLE IF NOT EXISTS profile(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, "
      "value NOT NULL)";
  static constexpr const char* kSelectRows = "SELECT key, kind, value FROM profile";
  // The longest name added to the profile's own: ".backup.corrupt-20261223T061500Z-99-journal".
  static constexpr size_t kLongestSuffix = 48;

  explicit ProfileFiles(std::string path);

  const std::string& path() const { return path_; }
  std::string lockPath() const { return path_ + ".lock"; }
  std::string backupPath() const { return path_ + ".backup"; }
  // A restored or new profile is built under restoringPath(), renamed to restoredPath() once it is
  // complete and on disk, and only then put in place: a start that finds restoredPath() knows a
  // recovery was under way and finishes it.
  std::string restoringPath() const { return path_ + ".restoring"; }
  std::string restoredPath() const { return path_ + ".restored"; }
  std::string directory() const;

  bool CreateDirectories(std::string& error) const;
  // True when the game may create, rename and write files here (not a read-only file or place).
  bool Writable(std::string& why) const;

  // A fresh name <base>.corrupt-<UTC time> that no file has yet.
  static std::string AsideName(const std::string& base);
  // Renames from to to when from exists; true also when it does not.
  static bool MoveIfPresent(const std::string& from, const std::string& to, std::string& error);
  static void RemoveQuietly(const std::string& path);
  // Flushes a file, or a directory's entries, to the disk.
  static bool Sync(const std::string& path);

  // Copies the open database into the backup with SQLite's backup API. The copy is made under a
  // temporary name and renamed over the old backup only when complete, so a crash half-way never
  // costs the last good backup.
  bool WriteBackup(sqlite3* source, std::string& error) const;

 private:
  std::string path_;
};

}  // namespace cabin

#pragma once
// The profile kept in an SQLite file: every key lives in memory, and Flush writes the keys changed or
// deleted since the last flush in one transaction. A deleted key keeps its slot (marked absent), so
// a key deleted and stored again, as a drive's crash and continue do, allocates nothing. The file stays
// locked for the store's lifetime so that a second game on the same profile cannot overwrite this one's
// balances. Where the profile cannot be written at all (a read-only file, folder or file system, a full disk
// at the first start) the store keeps what it could read and runs without saving.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "cabin/PersistentStore.h"
#include "store/FileLock.h"
#include "store/ProfileFiles.h"
#include "store/SqliteHandles.h"

namespace cabin {

class SqliteStore final : public PersistentStore {
 public:
  // See PersistentStore::Open.
  static std::unique_ptr<SqliteStore> Open(const std::string& path);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int32_t GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  bool Flush() override;
  void FlushIfDue(double realSeconds) override;
  bool FlushAndBackUp() override;

  const std::string& path() const { return files_.path(); }
  // False when this game's progress is not being kept.
  bool saving() const { return saving_; }

 private:
  using Value = std::variant<int32_t, float, std::string>;
  struct Entry {
    Value value;
    bool dirty = false;   // written at the next flush: stored when present, deleted when not
    bool present = true;  // false once deleted: reads as missing, the slot is kept for a re-store
  };
  // Lets the game's string_view keys find entries without building a std::string.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  enum class LoadResult { Ok, Damaged, Failed };

  SqliteStore(std::string path, FileLock lock, FileLock fileLock);

  static std::unique_ptr<SqliteStore> WithoutSaving(const std::string& path, const std::string& why,
                                                    FileLock lock, FileLock fileLock);
  LoadResult Load(std::string& reason);
  LoadResult OpenAndCheck(std::string& reason);
  LoadResult ReadRows(std::string& reason);
  void ReadWhatCanBeRead();
  void CloseDatabase();
  void CheckBackup();
  bool RefreshBackup();
  int CountFileRows() const;
  bool WriteChanges();
  int TryWrite();
  Entry* Find(std::string_view key);
  const Value* FindValue(std::string_view key) const;
  void Insert(std::string_view key, Value value);
  void MarkStored(Entry& entry);
  void ParseRow(sqlite3_stmt* row);

  ProfileFiles files_;
  FileLock lock_;      // on <path>.lock: one game per profile name, even before the file exists
  FileLock fileLock_;  // on the database file itself: one game per file, whatever link led to it
  sqlite::Database db_;
  sqlite::Statement upsert_;
  sqlite::Statement erase_;
  EntryMap entries_;
  bool wipe_ = false;  // DeleteAll since the last flush: clear the whole table first
  bool dirty_ = false;
  bool lastFlushFailed_ = false;
  bool saving_ = true;
  bool backupFailed_ = false;
  int backupRows_ = -1;  // rows in the backup file; -1 when there is none
  bool nanLogged_ = false;
  bool clockStarted_ = false;
  double lastDueFlush_ = 0.0;
};

}  // namespace cabin

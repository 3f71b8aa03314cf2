#pragma once
// Helpers for profile-store tests: a private directory per test, the log lines a step writes, and
// direct access to the database file as another program would see it.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cabin/Log.h"

namespace storetest {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cabin-store-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Collects the log lines written while it lives, and keeps them off the test output.
class LogCapture {
 public:
  explicit LogCapture(const std::filesystem::path& dir) : file_(dir / "captured.log") {
    std::ofstream(file_, std::ios::trunc);
    cabin::SetLogQuiet(true);
    cabin::SetLogFile(file_.string());
  }
  ~LogCapture() {
    cabin::SetLogFile("");
    cabin::SetLogQuiet(false);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(file_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path file_;
};

// One row of the profile table as it is in the file.
struct RawRow {
  std::string kind;
  std::string value;  // the value as text
};

inline std::optional<RawRow> ReadRawRow(const std::filesystem::path& file, std::string_view key) {
  sqlite3* db = nullptr;
  std::optional<RawRow> row;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT kind, CAST(value AS TEXT) FROM profile WHERE key = ?1", -1, &select,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(select) == SQLITE_ROW)
        row = RawRow{reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                     reinterpret_cast<const char*>(sqlite3_column_text(select, 1))};
    }
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return row;
}

// -1 when the table cannot be read.
inline int CountRawRows(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int count = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM profile", -1, &select, nullptr) == SQLITE_OK &&
        sqlite3_step(select) == SQLITE_ROW)
      count = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return count;
}

// Runs fixed SQL on a file that no store has open (planting rows or foreign tables).
inline bool ExecRaw(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  bool ok =
      sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace storetest

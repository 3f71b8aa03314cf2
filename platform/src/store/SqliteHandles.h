#pragma once
// Owning handles for SQLite connections and statements, and the few calls the store makes on them.
#include <sqlite3.h>

#include <memory>
#include <string>

namespace cabin::sqlite {

struct CloseDatabase {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Opens with the given SQLITE_OPEN_* flags; rc receives the result code. The handle may be set even on
// failure (it carries the error message) and is closed with the unique_ptr.
Database OpenDatabase(const std::string& path, int flags, int& rc);

// Prepares one fixed statement; rc receives the result code.
Statement Prepare(sqlite3* db, const char* sql, int& rc);

// Runs fixed SQL that returns no rows we need.
int Exec(sqlite3* db, const char* sql);

// True when the result code means the file is not a database or its content is damaged.
bool IsDamage(int rc);

// "ok" when the database passes PRAGMA integrity_check; otherwise the first problem it reports,
// or the SQLite error. damaged is set when the answer shows the file itself is unsound.
std::string IntegrityCheck(sqlite3* db, bool& damaged);

std::string ErrorText(sqlite3* db, int rc);

}  // namespace cabin::sqlite

/*
 * Wraps raw SQLite calls so that unique_ptrs own the connections and statements, while failures
 * travel as result codes that IsDamage sorts and ErrorText puts into words.
 */
#include "store/SqliteHandles.h"

#include <algorithm>

namespace cabin::sqlite {

Database OpenDatabase(const std::string& path, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  // Owned before rc is looked at: a failed open usually still hands back a connection that must be
  // closed.
  Database db(raw);
  if (rc == SQLITE_OK) sqlite3_extended_result_codes(raw, 1);
  return db;
}

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement(raw);
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

bool IsDamage(int rc) {
  // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX, 779, masks to
  // 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string IntegrityCheck(sqlite3* db, bool& damaged) {
  damaged = false;
  int rc = SQLITE_OK;
  Statement check = Prepare(db, "PRAGMA integrity_check(1)", rc);
  if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
  if (rc == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    std::string answer = text ? text : "";
    damaged = answer != "ok";
    // The report can run to many lines; the log wants one short line.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    constexpr size_t kMaxReport = 160;
    if (answer.size() > kMaxReport) answer = answer.substr(0, kMaxReport) + "...";
    return answer;
  }
  // No row came back: a busy or I/O error leaves damaged false, so a locked file does not pass for
  // a broken one.
  damaged = IsDamage(rc);
  return ErrorText(db, rc);
}

std::string ErrorText(sqlite3* db, int rc) {
  // The connection's message is the more specific one, but only while it still describes rc.
  if (db && sqlite3_extended_errcode(db) == rc) return sqlite3_errmsg(db);
  // Generic text for the code alone, which needs no connection.
  return sqlite3_errstr(rc);
}

}  // namespace cabin::sqlite

/*
 * Decides what kind of file lies at a profile's path and pulls readable rows out of a damaged one.
 * CheckProfile goes from cheap to costly: file status, opening, integrity check, schema, then a
 * pass over the rows, and the first step that fails gives the verdict. SalvageRows skips those
 * checks and collects what two scans can reach. Both open the file through ProfileUri.
 */
#include "store/ProfileCheck.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

#include "store/SqliteHandles.h"

namespace cabin {
namespace {

constexpr const char* kColumns[] = {"key", "kind", "value"};

}  // namespace

// For example, "a b?.db" becomes "file:a%20b%3F.db". The result only works as a URI if the open
// flags include SQLITE_OPEN_URI.
std::string ProfileUri(const std::string& file, CheckAccess access) {
  // Percent-encode everything but the plainest characters, so '?' or '#' in a path stay part of it.
  std::string uri = "file:";
  for (const unsigned char c : file) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
      uri += static_cast<char>(c);
    } else {
      constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      // High four bits first, then the low four: '?' is 0x3F and gives "3F".
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  if (access == CheckAccess::Immutable) uri += "?immutable=1";
  return uri;
}

namespace {

ProfileVerdict Verdict(ProfileState state, std::string reason) { return {state, std::move(reason)}; }

// Keeps corruption apart from failures that say nothing about the content, such as a lock or a
// missing permission.
ProfileVerdict FromError(sqlite3* db, int rc, const std::string& what) {
  const std::string text = what + ": " + sqlite::ErrorText(db, rc);
  return Verdict(sqlite::IsDamage(rc) ? ProfileState::Damaged : ProfileState::Unreadable, text);
}

// Our table, exactly: no view, no trigger anywhere (one could abort every save), our three columns.
ProfileVerdict CheckSchema(sqlite3* db) {
  int rc = SQLITE_OK;
  sqlite::Statement objects = sqlite::Prepare(db, "SELECT type, name FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return FromError(db, rc, "schema");
  // Only triggers and the object named profile decide the verdict; other entries merely show that
  // the database is not blank.
  bool anything = false, table = false;
  std::string profileType;
  while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
    anything = true;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
    const std::string t = type ? type : "", n = name ? name : "";
    if (t == "trigger") return Verdict(ProfileState::Foreign, "it holds a trigger (" + n + ")");
    if (n == "profile") {
      profileType = t;
      table = t == "table";
    }
  }
  // The loop stops on any code other than a row, so only SQLITE_DONE means the list was read to
  // its end.
  if (rc != SQLITE_DONE) return FromError(db, rc, "schema");
  if (!anything) return Verdict(ProfileState::Blank, "an empty database");
  if (!profileType.empty() && !table)
    return Verdict(ProfileState::Foreign, "its profile is a " + profileType);
  if (!table) return Verdict(ProfileState::Foreign, "it has no profile table");

  sqlite::Statement info = sqlite::Prepare(db, "PRAGMA table_info(profile)", rc);
  if (rc != SQLITE_OK) return FromError(db, rc, "schema");
  std::vector<std::string> columns;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    // Column 1 of table_info is the column's name. The names are compared as an ordered list, so a
    // different order or a fourth column is refused too.
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    columns.emplace_back(name ? name : "");
  }
  if (rc != SQLITE_DONE) return FromError(db, rc, "schema");
  if (columns != std::vector<std::string>(std::begin(kColumns), std::end(kColumns)))
    return Verdict(ProfileState::Foreign, "its profile table has other columns");
  return Verdict(ProfileState::Sound, "");
}

// Reads rows of one scan into rows until the end or the first error; false on an error.
bool Scan(sqlite3* db, const char* sql, RawRows& rows) {
  int rc = SQLITE_OK;
  sqlite::Statement select = sqlite::Prepare(db, sql, rc);
  if (rc != SQLITE_OK) return false;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
    if (!key || !kind) continue;
    // The length comes from SQLite, so a key with a zero byte inside is not cut short.
    const std::string name(key, static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
    // The first copy of a key wins, so a second scan only adds what the first did not deliver.
    if (rows.count(name)) continue;
    // The column's value is valid only until the next step, so the row keeps its own duplicate,
    // freed by RawValueFree.
    rows.emplace(name, RawRow{kind, std::unique_ptr<sqlite3_value, RawValueFree>(
                                        sqlite3_value_dup(sqlite3_column_value(select.get(), 2)))});
  }
  return rc == SQLITE_DONE;
}

}  // namespace

ProfileVerdict CheckProfile(const std::string& file, CheckAccess access) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return Verdict(ProfileState::Missing, "");
    return Verdict(ProfileState::Unreadable, std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode)) return Verdict(ProfileState::Foreign, "it is not a regular file");
  // Answered before SQLite sees the file, since it would accept zero bytes as a valid empty
  // database.
  if (info.st_size == 0) return Verdict(ProfileState::Blank, "zero bytes");

  int rc = SQLITE_OK;
  // ReadOnly and Immutable share this mode; what separates them is the URI's immutable parameter.
  const int mode = access == CheckAccess::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  sqlite::Database db = sqlite::OpenDatabase(ProfileUri(file, access), mode | SQLITE_OPEN_URI, rc);
  if (rc != SQLITE_OK) return FromError(db.get(), rc, "open");
  sqlite3_busy_timeout(db.get(), 2000);
  bool damaged = false;
  const std::string answer = sqlite::IntegrityCheck(db.get(), damaged);
  if (answer != "ok")
    return Verdict(damaged ? ProfileState::Damaged : ProfileState::Unreadable, "integrity check: " + answer);
  ProfileVerdict schema = CheckSchema(db.get());
  if (schema.state != ProfileState::Sound) return schema;
  // The rows are stepped through and dropped, as only the final code matters. If Prepare fails,
  // the loop is skipped and rc still holds that error for the check below.
  sqlite::Statement select = sqlite::Prepare(db.get(), "SELECT key, kind, value FROM profile", rc);
  if (rc == SQLITE_OK)
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    }
  if (rc != SQLITE_DONE) return FromError(db.get(), rc, "rows");
  return schema;
}

RawRows SalvageRows(const std::string& file) {
  RawRows rows;
  int rc = SQLITE_OK;
  sqlite::Database db = sqlite::OpenDatabase(ProfileUri(file, CheckAccess::ReadOnly),
                                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
  if (rc != SQLITE_OK) return rows;
  // If the page with rows 41 to 50 of 100 cannot be read, the first scan yields 1 to 40 and the
  // second 100 down to 51. A complete first scan makes the second unnecessary, and an error in the
  // second is ignored because the rows gathered so far are still returned.
  if (!Scan(db.get(), "SELECT key, kind, value FROM profile ORDER BY rowid", rows))
    Scan(db.get(), "SELECT key, kind, value FROM profile ORDER BY rowid DESC", rows);
  return rows;
}

}  // namespace cabin

#pragma once
// A look at a profile file without changing it: is it there, is it a sound profile, is it damaged,
// or is it some other SQLite database that only happens to sit at the profile's path. Also reads
// the rows a damaged profile still gives up, so that recovery loses as little as SQLite allows.
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

namespace cabin {

enum class ProfileState {
  Missing,     // no file
  Blank,       // zero bytes, or a database with nothing in it: a profile that was never finished
  Sound,       // our table, our columns, nothing else that runs on a write, every row readable
  Damaged,     // SQLite reports corruption or "not a database"
  Foreign,     // a sound database that is not a profile (no profile table, a view, triggers, ...)
  Unreadable,  // cannot be opened or read for another reason (permissions, I/O); never "damaged"
};

struct ProfileVerdict {
  ProfileState state = ProfileState::Missing;
  std::string reason;  // empty for Missing and Sound
};

// One stored row with its value exactly as SQLite holds it (type included).
struct RawValueFree {
  void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
struct RawRow {
  std::string kind;
  std::unique_ptr<sqlite3_value, RawValueFree> value;
};
using RawRows = std::map<std::string, RawRow>;

// How a check opens the file. ReadWrite (a writable place) lets SQLite roll back a journal or replay a
// WAL that a killed game left, as any open would; ReadOnly changes nothing; Immutable reads the file as
// it stands, without locks, -wal or -shm (a read-only place, where SQLite cannot create them).
enum class CheckAccess { ReadWrite, ReadOnly, Immutable };

ProfileVerdict CheckProfile(const std::string& file, CheckAccess access);
// The URI that opens file with the given access (SQLITE_OPEN_URI).
std::string ProfileUri(const std::string& file, CheckAccess access);

// The rows SQLite can still read from a damaged profile: a scan from the front until the first
// error and one from the back until the next, so one bad page costs only the rows on it.
RawRows SalvageRows(const std::string& file);

}  // namespace cabin

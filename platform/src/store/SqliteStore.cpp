#include "store/SqliteStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "cabin/Application.h"
#include "cabin/Printable.h"
#include "store/ProfileCheck.h"
#include "store/ProfilePath.h"
#include "store/ProfileRecovery.h"
#include "store/StoreLog.h"

namespace cabin {
namespace {

constexpr const char* kUpsert = "INSERT OR REPLACE INTO profile(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kErase = "DELETE FROM profile WHERE key = ?1";
constexpr const char* kWipe = "DELETE FROM profile";
constexpr double kFlushInterval = 1.0;
constexpr int kBusyMilliseconds = 2000;

std::string_view ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  if (!text) return {};
  return {text, static_cast<size_t>(sqlite3_column_bytes(row, column))};
}

template <typename T>
bool ParseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseInt(sqlite3_stmt* row, int32_t& out) {
  int64_t wide = 0;
  switch (sqlite3_column_type(row, 2)) {
    case SQLITE_INTEGER:
      wide = sqlite3_column_int64(row, 2);
      break;
    case SQLITE_TEXT:
      if (!ParseNumber(ColumnText(row, 2), wide)) return false;
      break;
    default:
      return false;
  }
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(wide);
  return true;
}

bool ParseFloat(sqlite3_stmt* row, float& out) {
  double wide = 0.0;
  switch (sqlite3_column_type(row, 2)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      wide = sqlite3_column_double(row, 2);
      break;
    case SQLITE_TEXT:
      if (!ParseNumber(ColumnText(row, 2), wide)) return false;
      break;
    default:
      return false;
  }
  // Infinity and NaN would poison every sum the game makes with them; such a row reads as the default.
  if (!std::isfinite(wide) || std::fabs(wide) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(wide);
  return true;
}

bool ParseString(sqlite3_stmt* row, std::string& out) {
  const int type = sqlite3_column_type(row, 2);
  if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, 2));
  out.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
  return true;
}

const char* KindName(const std::variant<int32_t, float, std::string>& value) {
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

int BindValue(sqlite3_stmt* statement, const std::variant<int32_t, float, std::string>& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return sqlite3_bind_int(statement, 3, *i);
  if (const auto* f = std::get_if<float>(&value)) return sqlite3_bind_double(statement, 3, *f);
  const auto& s = std::get<std::string>(value);
  return sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
}

int BindKey(sqlite3_stmt* statement, std::string_view key) {
  return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs one bound statement and makes it ready for the next key.
int StepOnce(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& requested) {
  std::string error;
  const std::string path = ResolveProfilePath(requested, error);
  if (path.empty()) {
    StoreLog("profile: " + error);
    return nullptr;
  }
  ProfileFiles files(path);
  const std::string refusal = "profile: " + path + " is already in use by another running copy of " +
                              Application::identity().title +
                              "; refusing to open it so that neither overwrites the other's progress";
  if (!files.CreateDirectories(error)) return WithoutSaving(path, error, FileLock(), FileLock());

  // The lock on the file itself catches a hard link (another name, the same file) to a profile in use;
  // taken first, so that a refused game leaves no lock file of its own behind.
  FileLock fileLock;
  if (fileLock.TryLock(path, FileLock::Create::Never) == FileLock::Status::Busy) {
    StoreLog(refusal);
    return nullptr;
  }
  FileLock lock;
  switch (lock.TryLock(files.lockPath())) {
    case FileLock::Status::Held:
      break;
    case FileLock::Status::Busy:
      StoreLog(refusal);
      return nullptr;
    case FileLock::Status::Failed:
      // A read-only place has no room for the lock file; the lock on the profile itself still holds.
      break;
  }
  std::string why;
  if (!files.Writable(why)) return WithoutSaving(path, why, std::move(lock), std::move(fileLock));
  if (!lock.held())
    return WithoutSaving(path, "cannot lock " + files.lockPath() + " (" + lock.error() + ")", std::move(lock),
                         std::move(fileLock));

  ProfileRecovery recovery(files);
  if (!recovery.Prepare(why)) return WithoutSaving(path, why, std::move(lock), std::move(fileLock));
  // The recovery may have put another file in place: lock that one.
  if (fileLock.TryLock(path, FileLock::Create::Never) == FileLock::Status::Busy) {
    StoreLog(refusal);
    return nullptr;
  }

  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(lock), std::move(fileLock)));
  std::string reason;
  if (store->Load(reason) != LoadResult::Ok) {
    // Checked sound a moment ago, so this is the disk or the folder refusing, not damage.
    store->saving_ = false;
    store->ReadWhatCanBeRead();
    StoreLog("profile: progress will not be kept: cannot open " + path + " (" + reason + ")");
    return store;
  }
  store->CheckBackup();
  store->RefreshBackup();
  return store;
}

std::unique_ptr<SqliteStore> SqliteStore::WithoutSaving(const std::string& path, const std::string& why,
                                                        FileLock lock, FileLock fileLock) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path, std::move(lock), std::move(fileLock)));
  store->saving_ = false;
  store->ReadWhatCanBeRead();
  StoreLog("profile: progress will not be kept: " + why);
  return store;
}

SqliteStore::SqliteStore(std::string path, FileLock lock, FileLock fileLock)
    : files_(std::move(path)), lock_(std::move(lock)), fileLock_(std::move(fileLock)) {}

SqliteStore::~SqliteStore() {
  if (Current() == this) SetCurrent(nullptr);
  Flush();
  CloseDatabase();
}

SqliteStore::LoadResult SqliteStore::Load(std::string& reason) {
  LoadResult result = OpenAndCheck(reason);
  if (result == LoadResult::Ok) result = ReadRows(reason);
  if (result == LoadResult::Ok) {
    int rc = SQLITE_OK;
    upsert_ = sqlite::Prepare(db_.get(), kUpsert, rc);
    if (rc == SQLITE_OK) erase_ = sqlite::Prepare(db_.get(), kErase, rc);
    if (rc != SQLITE_OK) {
      reason = sqlite::ErrorText(db_.get(), rc);
      result = LoadResult::Failed;
    }
  }
  if (result == LoadResult::Ok && sqlite3_db_readonly(db_.get(), "main") == 1) {
    reason = "SQLite opened it read-only";
    result = LoadResult::Failed;
  }
  if (result != LoadResult::Ok) {
    CloseDatabase();
    entries_.clear();
  }
  return result;
}

SqliteStore::LoadResult SqliteStore::OpenAndCheck(std::string& reason) {
  int rc = SQLITE_OK;
  db_ = sqlite::OpenDatabase(path(), SQLITE_OPEN_READWRITE, rc);
  if (rc != SQLITE_OK) {
    reason = sqlite::ErrorText(db_.get(), rc);
    return sqlite::IsDamage(rc) ? LoadResult::Damaged : LoadResult::Failed;
  }
  // Another process (a backup tool, sqlite3 in a terminal) may hold the file for a moment.
  sqlite3_busy_timeout(db_.get(), kBusyMilliseconds);
  // NORMAL: with WAL a crashed or killed game loses nothing committed and the file never corrupts;
  // only a power cut may drop the last second or so. FULL would add an fsync to every flush on the
  // game thread, a visible hitch on slow storage. The size limit hands the WAL's space back to the
  // disk after each checkpoint instead of keeping its largest size for good.
  // A disk too full to switch the journal still loads; saving then tries again at every flush.
  for (const char* pragma :
       {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA journal_size_limit=262144"}) {
    rc = sqlite::Exec(db_.get(), pragma);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_FULL) {
      reason = sqlite::ErrorText(db_.get(), rc);
      return sqlite::IsDamage(rc) ? LoadResult::Damaged : LoadResult::Failed;
    }
  }
  return LoadResult::Ok;
}

SqliteStore::LoadResult SqliteStore::ReadRows(std::string& reason) {
  int rc = SQLITE_OK;
  const sqlite::Statement rows = sqlite::Prepare(db_.get(), ProfileFiles::kSelectRows, rc);
  if (rc != SQLITE_OK) {
    reason = "unreadable profile table: " + sqlite::ErrorText(db_.get(), rc);
    return sqlite::IsDamage(rc) ? LoadResult::Damaged : LoadResult::Failed;
  }
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) ParseRow(rows.get());
  if (rc == SQLITE_DONE) return LoadResult::Ok;
  reason = sqlite::ErrorText(db_.get(), rc);
  return sqlite::IsDamage(rc) ? LoadResult::Damaged : LoadResult::Failed;
}

void SqliteStore::ParseRow(sqlite3_stmt* row) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) {
    StoreLog("profile: skipped a row without a key in " + path());
    return;
  }
  const std::string_view key = ColumnText(row, 0);
  const std::string_view kind = ColumnText(row, 1);
  Value value;
  bool parsed = false;
  if (kind == "int") {
    int32_t i = 0;
    parsed = ParseInt(row, i);
    value = i;
  } else if (kind == "float") {
    float f = 0.0f;
    parsed = ParseFloat(row, f);
    value = f;
  } else if (kind == "string") {
    std::string s;
    parsed = ParseString(row, s);
    value = std::move(s);
  } else {
    StoreLog("profile: skipped key " + Quoted(key, 80) + ": unknown kind " + Quoted(kind, 80));
    return;
  }
  if (!parsed) {
    StoreLog("profile: skipped key " + Quoted(key, 80) + ": its value is not a valid " + std::string(kind));
    return;
  }
  entries_.emplace(std::string(key), Entry{std::move(value), false});
}

// Without saving, the game still starts from the player's progress wherever SQLite can read it: as
// usual, as the file stands (a read-only place cannot take the -shm a WAL read needs), or row by row.
void SqliteStore::ReadWhatCanBeRead() {
  entries_.clear();
  for (const CheckAccess access : {CheckAccess::ReadOnly, CheckAccess::Immutable}) {
    if (CheckProfile(path(), access).state != ProfileState::Sound) continue;
    int rc = SQLITE_OK;
    const sqlite::Database db =
        sqlite::OpenDatabase(ProfileUri(path(), access), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    if (rc != SQLITE_OK) continue;
    const sqlite::Statement rows = sqlite::Prepare(db.get(), ProfileFiles::kSelectRows, rc);
    if (rc != SQLITE_OK) continue;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) ParseRow(rows.get());
    if (rc == SQLITE_DONE) return;
    entries_.clear();
  }
}

void SqliteStore::CloseDatabase() {
  upsert_.reset();
  erase_.reset();
  db_.reset();
}

// A damaged backup is kept aside, never overwritten: it may be all that is left of a profile.
void SqliteStore::CheckBackup() {
  const ProfileVerdict backup = CheckProfile(files_.backupPath(), CheckAccess::ReadOnly);
  if (backup.state == ProfileState::Missing) return;
  if (backup.state == ProfileState::Sound) {
    int rc = SQLITE_OK;
    const sqlite::Database db = sqlite::OpenDatabase(files_.backupPath(), SQLITE_OPEN_READONLY, rc);
    const sqlite::Statement count = sqlite::Prepare(db.get(), "SELECT count(*) FROM profile", rc);
    if (rc == SQLITE_OK && sqlite3_step(count.get()) == SQLITE_ROW)
      backupRows_ = sqlite3_column_int(count.get(), 0);
    return;
  }
  const std::string kept = ProfileFiles::AsideName(files_.backupPath());
  std::string error;
  if (ProfileFiles::MoveIfPresent(files_.backupPath(), kept, error))
    StoreLog("profile: the backup " + files_.backupPath() + " is damaged (" + backup.reason +
             "); kept it as " + kept);
  else
    StoreLog("profile: the backup " + files_.backupPath() + " is damaged (" + backup.reason + ") and " +
             error + "; it will not be refreshed");
  backupFailed_ = !error.empty();
}

int SqliteStore::CountFileRows() const {
  int rc = SQLITE_OK;
  const sqlite::Statement count = sqlite::Prepare(db_.get(), "SELECT count(*) FROM profile", rc);
  if (rc != SQLITE_OK || sqlite3_step(count.get()) != SQLITE_ROW) return -1;
  return sqlite3_column_int(count.get(), 0);
}

bool SqliteStore::RefreshBackup() {
  if (!saving_ || !db_ || backupFailed_) return false;
  const int rows = CountFileRows();
  std::string error;
  if (!files_.WriteBackup(db_.get(), error)) {
    StoreLog("profile: " + error);
    return false;
  }
  // Not refused (erasing the profile with J is the player's choice), but never silent.
  if (rows >= 0 && rows < backupRows_)
    StoreLog("profile: the backup of " + path() + " now holds " + std::to_string(rows) + " keys instead of " +
             std::to_string(backupRows_));
  backupRows_ = rows;
  return true;
}

bool SqliteStore::FlushAndBackUp() {
  if (!Flush()) return false;
  return RefreshBackup();
}

SqliteStore::Entry* SqliteStore::Find(std::string_view key) {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

const SqliteStore::Value* SqliteStore::FindValue(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() || !it->second.present ? nullptr : &it->second.value;
}

void SqliteStore::Insert(std::string_view key, Value value) {
  entries_.emplace(std::string(key), Entry{std::move(value), true});
  dirty_ = true;
}

void SqliteStore::MarkStored(Entry& entry) {
  entry.present = true;
  entry.dirty = true;
  dirty_ = true;
}

int32_t SqliteStore::GetInt(std::string_view key) const {
  const Value* value = FindValue(key);
  const auto* i = value ? std::get_if<int32_t>(value) : nullptr;
  return i ? *i : 0;
}

float SqliteStore::GetFloat(std::string_view key) const {
  const Value* value = FindValue(key);
  const auto* f = value ? std::get_if<float>(value) : nullptr;
  return f ? *f : 0.0f;
}

std::string SqliteStore::GetString(std::string_view key) const {
  const Value* value = FindValue(key);
  const auto* s = value ? std::get_if<std::string>(value) : nullptr;
  return s ? *s : std::string();
}

bool SqliteStore::HasKey(std::string_view key) const { return FindValue(key) != nullptr; }

void SqliteStore::SetInt(std::string_view key, int32_t value) {
  Entry* entry = Find(key);
  if (!entry) return Insert(key, Value(std::in_place_type<int32_t>, value));
  const auto* current = std::get_if<int32_t>(&entry->value);
  if (entry->present && current && *current == value) return;
  entry->value = value;
  MarkStored(*entry);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which the table refuses: one NaN would block every later save. An
  // infinity would be read back as the default, so it is refused the same way.
  if (!std::isfinite(value)) {
    if (!nanLogged_)
      StoreLog("profile: refused to store " + std::string(std::isnan(value) ? "NaN" : "an infinity") +
               " under " + Quoted(key) + "; it keeps its value");
    nanLogged_ = true;
    return;
  }
  Entry* entry = Find(key);
  if (!entry) return Insert(key, Value(std::in_place_type<float>, value));
  const auto* current = std::get_if<float>(&entry->value);
  if (entry->present && current && *current == value) return;
  entry->value = value;
  MarkStored(*entry);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Entry* entry = Find(key);
  if (!entry) return Insert(key, Value(std::in_place_type<std::string>, value));
  auto* current = std::get_if<std::string>(&entry->value);
  if (entry->present && current && *current == value) return;
  if (current)
    current->assign(value);  // keeps the buffer: a label rewritten every frame allocates nothing
  else
    entry->value = std::string(value);
  MarkStored(*entry);
}

// The slot stays with its value (only its kind and buffer matter to a later store); the flush
// deletes the row.
void SqliteStore::DeleteKey(std::string_view key) {
  Entry* entry = Find(key);
  if (!entry || !entry->present) return;
  entry->present = false;
  entry->dirty = true;
  dirty_ = true;
}

void SqliteStore::DeleteAll() {
  entries_.clear();
  wipe_ = true;
  dirty_ = true;
}

bool SqliteStore::Flush() {
  if (!saving_) return false;
  if (!dirty_) return true;
  if (!db_) return false;
  if (!WriteChanges()) return false;
  for (auto& [key, entry] : entries_) entry.dirty = false;
  wipe_ = false;
  dirty_ = false;
  if (lastFlushFailed_) StoreLog("profile: saving to " + path() + " works again");
  lastFlushFailed_ = false;
  return true;
}

bool SqliteStore::WriteChanges() {
  int rc = TryWrite();
  // A full disk: the WAL may hold most of the space the profile uses. Copy it into the database and
  // hand its space back, then try once more; the next flush tries all over again.
  if ((rc & 0xff) == SQLITE_FULL) {
    sqlite::Exec(db_.get(), "PRAGMA wal_checkpoint(TRUNCATE)");
    rc = TryWrite();
  }
  if (rc == SQLITE_OK) return true;
  // A full disk would fail every second; say it once, and again when it recovers.
  if (!lastFlushFailed_)
    StoreLog("profile: cannot save to " + path() + " (" + sqlite::ErrorText(db_.get(), rc) +
             "); changes are kept and saving is tried again at every flush");
  lastFlushFailed_ = true;
  return false;
}

int SqliteStore::TryWrite() {
  sqlite3* db = db_.get();
  int rc = sqlite::Exec(db, "BEGIN IMMEDIATE");
  if (rc == SQLITE_OK && wipe_) rc = sqlite::Exec(db, kWipe);
  for (auto it = entries_.begin(); rc == SQLITE_OK && it != entries_.end(); ++it) {
    if (!it->second.dirty) continue;
    if (!it->second.present) {
      rc = BindKey(erase_.get(), it->first);
      if (rc == SQLITE_OK) rc = StepOnce(erase_.get());
      continue;
    }
    rc = BindKey(upsert_.get(), it->first);
    if (rc == SQLITE_OK)
      rc = sqlite3_bind_text(upsert_.get(), 2, KindName(it->second.value), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = BindValue(upsert_.get(), it->second.value);
    if (rc == SQLITE_OK) rc = StepOnce(upsert_.get());
  }
  if (rc == SQLITE_OK) rc = sqlite::Exec(db, "COMMIT");
  if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) {
    const int failed = rc;
    sqlite::Exec(db, "ROLLBACK");
    rc = failed;
  }
  return rc;
}

void SqliteStore::FlushIfDue(double realSeconds) {
  // The first call starts the clock; a clock that jumps back (a new engine) starts it again.
  if (!clockStarted_ || realSeconds < lastDueFlush_) {
    clockStarted_ = true;
    lastDueFlush_ = realSeconds;
    return;
  }
  if (realSeconds - lastDueFlush_ < kFlushInterval) return;
  lastDueFlush_ = realSeconds;
  Flush();
}

}  // namespace cabin

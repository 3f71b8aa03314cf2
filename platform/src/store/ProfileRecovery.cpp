#include "store/ProfileRecovery.h"

#include <filesystem>
#include <system_error>

#include "cabin/Application.h"
#include "store/SqliteHandles.h"
#include "store/StoreLog.h"

namespace cabin {
namespace fs = std::filesystem;

namespace {

ProfileRecovery::StepHook stepHook = nullptr;

void Step(const char* name) {
  if (stepHook) stepHook(name);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string Keys(size_t n) { return std::to_string(n) + (n == 1 ? " key" : " keys"); }

}  // namespace

void ProfileRecovery::SetStepHook(StepHook hook) { stepHook = hook; }

bool ProfileRecovery::Prepare(std::string& why) {
  ProfileFiles::RemoveQuietly(files_.restoringPath());  // never complete: it had not been renamed yet
  ProfileFiles::RemoveQuietly(files_.restoringPath() + "-journal");
  if (Exists(files_.restoredPath()) && FinishInterrupted()) return true;

  const ProfileVerdict verdict = CheckProfile(files_.path(), CheckAccess::ReadWrite);
  switch (verdict.state) {
    case ProfileState::Sound:
      return true;
    case ProfileState::Unreadable:
      why = files_.path() + " cannot be read (" + verdict.reason + ")";
      return false;
    case ProfileState::Missing:
      return Rebuild(Cause::Missing, verdict.reason, why);
    case ProfileState::Blank:
      return Rebuild(Cause::Blank, verdict.reason, why);
    case ProfileState::Damaged:
      return Rebuild(Cause::Damaged, verdict.reason, why);
    case ProfileState::Foreign:
      return Rebuild(Cause::Foreign, verdict.reason, why);
  }
  return false;
}

// A complete restored copy means a recovery got past building it: it holds the backup and everything
// the damaged file gave up, so it wins over whatever stands at the profile's path now.
bool ProfileRecovery::FinishInterrupted() {
  if (CheckProfile(files_.restoredPath(), CheckAccess::ReadWrite).state != ProfileState::Sound) {
    ProfileFiles::RemoveQuietly(files_.restoredPath());
    return false;
  }
  std::string aside, why;
  if (!Swap(aside, why)) {
    StoreLog("profile: cannot finish the recovery of " + files_.path() +
             " that a stopped game began: " + why);
    return false;
  }
  StoreLog("profile: finished the recovery of " + files_.path() + " that a stopped game began" +
           (aside.empty() ? "" : "; the file it replaced is kept as " + aside));
  return true;
}

bool ProfileRecovery::Rebuild(Cause cause, const std::string& reason, std::string& why) {
  const RawRows salvaged = cause == Cause::Damaged ? SalvageRows(files_.path()) : RawRows();

  const ProfileVerdict backup = CheckProfile(files_.backupPath(), CheckAccess::ReadOnly);
  const bool fromBackup = backup.state == ProfileState::Sound;
  std::string backupNote;
  if (backup.state != ProfileState::Sound && backup.state != ProfileState::Missing) {
    // Never overwritten: it may be all that is left of the player's progress.
    const std::string kept = ProfileFiles::AsideName(files_.backupPath());
    std::string error;
    if (ProfileFiles::MoveIfPresent(files_.backupPath(), kept, error))
      backupNote = "; the backup is damaged too (" + backup.reason + ") and is kept as " + kept;
    else
      backupNote = "; the backup is damaged too (" + backup.reason + ") and " + error;
    Step("backup-aside");
  }

  if (!Build(fromBackup, salvaged, why)) return false;
  std::string aside;
  if (!Swap(aside, why)) return false;

  const std::string& path = files_.path();
  std::string line;
  switch (cause) {
    case Cause::Missing:
      // A first start says nothing; a profile gone from beside its backup is news.
      if (!fromBackup && backupNote.empty()) return true;
      line = "profile: " + path + " was missing";
      break;
    case Cause::Blank:
      if (!fromBackup && backupNote.empty()) return true;
      line = "profile: " + path + " was empty (" + reason + "); moved it to " + aside;
      break;
    case Cause::Damaged:
      line = "profile: " + path + " was damaged (" + reason + "); moved it to " + aside;
      break;
    case Cause::Foreign:
      line = "profile: " + path + " is not a profile of " + Application::identity().title + " (" + reason +
             "); moved it to " + aside;
      break;
  }
  if (fromBackup)
    line += "; restored the last good backup";
  else
    line += "; no sound backup, starting with an empty profile";
  if (!salvaged.empty()) line += ", with " + Keys(salvaged.size()) + " read back from the damaged file";
  StoreLog(line + backupNote);
  return true;
}

bool ProfileRecovery::Build(bool fromBackup, const RawRows& salvaged, std::string& why) const {
  const std::string& temp = files_.restoringPath();
  std::error_code ec;
  if (fromBackup) fs::copy_file(files_.backupPath(), temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    why = "cannot copy " + files_.backupPath() + " (" + ec.message() + ")";
    ProfileFiles::RemoveQuietly(temp);
    return false;
  }
  Step("restoring-written");
  int rc = SQLITE_OK;
  {
    sqlite::Database db = sqlite::OpenDatabase(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (rc == SQLITE_OK) rc = sqlite::Exec(db.get(), "PRAGMA journal_mode=DELETE");
    if (rc == SQLITE_OK) rc = sqlite::Exec(db.get(), ProfileFiles::kCreateTable);
    if (rc == SQLITE_OK && !salvaged.empty()) {
      // The damaged file is newer than its backup: its rows win, key by key.
      rc = sqlite::Exec(db.get(), "BEGIN");
      sqlite::Statement upsert;
      if (rc == SQLITE_OK)
        upsert = sqlite::Prepare(db.get(),
                                 "INSERT OR REPLACE INTO profile(key, kind, value) VALUES(?1, ?2, ?3)", rc);
      for (auto it = salvaged.begin(); rc == SQLITE_OK && it != salvaged.end(); ++it) {
        sqlite3_bind_text(upsert.get(), 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        sqlite3_bind_text(upsert.get(), 2, it->second.kind.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_value(upsert.get(), 3, it->second.value.get());
        rc = sqlite3_step(upsert.get());
        // A row the table refuses (a NULL value, say) is simply not salvaged.
        if (rc == SQLITE_DONE || (rc & 0xff) == SQLITE_CONSTRAINT) rc = SQLITE_OK;
        sqlite3_reset(upsert.get());
      }
      upsert.reset();
      if (rc == SQLITE_OK) rc = sqlite::Exec(db.get(), "COMMIT");
    }
    if (rc != SQLITE_OK) why = "cannot write " + temp + " (" + sqlite::ErrorText(db.get(), rc) + ")";
  }
  if (rc == SQLITE_OK && !ProfileFiles::Sync(temp)) {
    why = "cannot write " + temp + " to the disk";
    rc = SQLITE_IOERR;
  }
  if (rc == SQLITE_OK) fs::rename(temp, files_.restoredPath(), ec);
  if (rc != SQLITE_OK || ec) {
    if (ec) why = "cannot rename " + temp + " (" + ec.message() + ")";
    ProfileFiles::RemoveQuietly(temp);
    ProfileFiles::RemoveQuietly(temp + "-journal");
    return false;
  }
  ProfileFiles::Sync(files_.directory());
  Step("restored");
  return true;
}

bool ProfileRecovery::Swap(std::string& aside, std::string& why) const {
  const std::string& path = files_.path();
  aside.clear();
  if (Exists(path) || Exists(path + "-wal") || Exists(path + "-journal"))
    aside = ProfileFiles::AsideName(path);
  // The journal files first: a WAL replayed onto the restored copy would overwrite its pages with the
  // damaged file's, and until the damaged file itself moves, a start still finds it (or the copy).
  if (!ProfileFiles::MoveIfPresent(path + "-wal", aside + "-wal", why)) return false;
  if (!ProfileFiles::MoveIfPresent(path + "-journal", aside + "-journal", why)) return false;
  Step("journal-aside");
  if (!ProfileFiles::MoveIfPresent(path, aside, why)) return false;
  Step("profile-aside");
  // The shared-memory index is rebuilt from the WAL; kept, it would only describe the old file.
  ProfileFiles::RemoveQuietly(path + "-shm");
  std::error_code ec;
  fs::rename(files_.restoredPath(), path, ec);
  if (ec) {
    why = "cannot rename " + files_.restoredPath() + " (" + ec.message() + ")";
    return false;
  }
  ProfileFiles::Sync(files_.directory());
  Step("in-place");
  return true;
}

}  // namespace cabin

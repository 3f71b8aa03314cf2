/*
 * Keeps a local player's sign-in, achievement progress and best scores in an SQLite file. Opening
 * creates the tables and prepares the save statements, then the constructor restores the last
 * sign-in. A sign-in request is queued, the presenter asks the player, and the answer is saved and
 * passed to every waiting callback. Progress and scores are written only while signed in, and the
 * record screens are filled by reading the tables again. The presenter has to be set before a new
 * sign-in can succeed.
 */
#include "cabin/services/LocalGameServices.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/services/Services.h"
#include "store/SqliteHandles.h"

namespace cabin {

// Members are destroyed in reverse order, so the statements go before the connection they were
// prepared on. Keep db first.
struct LocalGameServices::Db {
  sqlite::Database db;
  sqlite::Statement savePlayer;
  sqlite::Statement saveProgress;
  sqlite::Statement saveScore;
  // Turned false by the destructor; the sign-in prompt holds a weak pointer to it and so can tell
  // that the services are gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS services_player(id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL,"
    " signed_in INTEGER NOT NULL, since INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS services_achievements(id TEXT PRIMARY KEY, progress REAL NOT NULL,"
    " unlocked_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS services_scores(board TEXT PRIMARY KEY, score INTEGER NOT NULL,"
    " at INTEGER NOT NULL);";

// Progress never goes back, and the unlock time is the first time it reached 100.
constexpr const char* kSaveProgress =
    "INSERT INTO services_achievements(id, progress, unlocked_at) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress),"
    " unlocked_at = CASE WHEN unlocked_at = 0 THEN excluded.unlocked_at ELSE unlocked_at END";
// A leaderboard keeps each player's best score and when it was made.
constexpr const char* kSaveScore =
    "INSERT INTO services_scores(board, score, at) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(board) DO UPDATE SET score = excluded.score, at = excluded.at WHERE excluded.score > score";
// The id is fixed at 1, so a new sign-in overwrites the single player row instead of adding
// another.
constexpr const char* kSavePlayer =
    "INSERT INTO services_player(id, name, signed_in, since) VALUES(1, ?1, 1, ?2)"
    " ON CONFLICT(id) DO UPDATE SET name = excluded.name, signed_in = 1, since = excluded.since";

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// Answers arrive later on the game thread, as a real service's would.
void Later(GameServices::Done done, bool result) {
  // An empty callback is allowed and ignored. Without an engine there is no later frame to post
  // to, so done runs inside the call.
  if (!done) return;
  if (Engine* e = Engine::CurrentOrNull())
    e->Post([done = std::move(done), result] { done(result); });
  else
    done(result);
}

std::string LocalPlayerName() {
  const char* user = std::getenv("USER");
  return user && *user ? user : Application::identity().playerName;
}

bool Step(sqlite3* db, sqlite3_stmt* statement, const char* what) {
  const int rc = sqlite3_step(statement);
  // The statements are reused for every save, so each must be reset and its bindings cleared,
  // after a failure too, before the next bind.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return true;
  Log(std::string("game services: could not save the ") + what + ": " + sqlite::ErrorText(db, rc));
  return false;
}

}  // namespace

std::unique_ptr<LocalGameServices> LocalGameServices::Open(const std::string& databasePath) {
  auto db = std::make_unique<Db>();
  int rc = SQLITE_OK;
  db->db = sqlite::OpenDatabase(databasePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db->db.get(), 500);  // the profile's own flush may hold the file a moment
    rc = sqlite::Exec(db->db.get(), kSchema);
  }
  // Preparing checks the table names, so this has to follow the schema. Once rc holds an error the
  // remaining steps are skipped and it reaches the log below.
  if (rc == SQLITE_OK) db->saveProgress = sqlite::Prepare(db->db.get(), kSaveProgress, rc);
  if (rc == SQLITE_OK) db->saveScore = sqlite::Prepare(db->db.get(), kSaveScore, rc);
  if (rc == SQLITE_OK) db->savePlayer = sqlite::Prepare(db->db.get(), kSavePlayer, rc);
  if (rc != SQLITE_OK) {
    Log("game services: cannot keep records in " + databasePath + ": " + sqlite::ErrorText(db->db.get(), rc) +
        "; nobody can sign in");
    return nullptr;
  }
  std::unique_ptr<LocalGameServices> services(new LocalGameServices(std::move(db)));
  return services;
}

LocalGameServices::LocalGameServices(std::unique_ptr<Db> db) : db_(std::move(db)) {
  int rc = SQLITE_OK;
  sqlite::Statement read =
      sqlite::Prepare(db_->db.get(), "SELECT name, signed_in FROM services_player WHERE id = 1", rc);
  // A new database has no player row, which leaves the player signed out.
  if (rc == SQLITE_OK && sqlite3_step(read.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    playerName_ = name ? name : "";
    signedIn_ = sqlite3_column_int(read.get(), 1) == 1;
  }
  Log(signedIn_ ? "game services: " + playerName_ + " is signed in"
                : std::string("game services: nobody signed in"));
}

LocalGameServices::~LocalGameServices() { *db_->alive = false; }

LocalGameServices* LocalGameServices::Installed() {
  return dynamic_cast<LocalGameServices*>(&Services::gameServices());
}

void LocalGameServices::SetPresenter(GameServicesPresenter* presenter) { presenter_ = presenter; }

// Someone already signed in gets true without a prompt. Otherwise the callback waits in waiting_
// until Answer runs.
void LocalGameServices::SignIn(Done done) {
  if (signedIn_) {
    Later(std::move(done), true);
    return;
  }
  waiting_.push_back(std::move(done));
  // A prompt is already open, so this request just shares its result: two requests during one
  // prompt show one question and get two answers.
  if (asking_) return;
  if (!presenter_) {
    Log("game services: no screen to ask the player on; not signed in");
    Answer(false);
    return;
  }
  // Set before asking, because a presenter that answers inside the call runs Answer, which clears
  // the flag; setting it afterwards would leave it stuck.
  asking_ = true;
  ++promptsShown_;
  std::weak_ptr<bool> alive = db_->alive;
  presenter_->AskSignIn([this, alive](bool accepted) {
    // The player may answer after these services are destroyed, so this is touched only if the
    // flag still exists and is true.
    const std::shared_ptr<bool> still = alive.lock();
    if (still && *still) Answer(accepted);
  });
}

void LocalGameServices::Answer(bool accepted) {
  asking_ = false;
  if (accepted && !signedIn_) {
    playerName_ = LocalPlayerName();
    sqlite3_bind_text(db_->savePlayer.get(), 1, playerName_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(db_->savePlayer.get(), 2, Now());
    Step(db_->db.get(), db_->savePlayer.get(), "player");
    signedIn_ = true;
    Log("game services: " + playerName_ + " signed in");
  } else if (!accepted) {
    Log("game services: the player did not sign in");
  }
  std::vector<Done> waiting;
  // The list is emptied before the callbacks run: without an engine they run right here, and one
  // that calls SignIn again would otherwise change the list during the loop.
  waiting.swap(waiting_);
  for (Done& done : waiting) Later(std::move(done), signedIn_);
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress, Done done) {
  if (!signedIn_ || achievementId.empty()) {
    Later(std::move(done), false);
    return;
  }
  // Out-of-range progress is pulled in, so 130 is stored as 100 and -5 as 0.
  const double clamped = std::clamp(progress, 0.0, 100.0);
  sqlite3_stmt* s = db_->saveProgress.get();
  sqlite3_bind_text(s, 1, achievementId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_double(s, 2, clamped);
  // A time is given only at full progress, and 0 means not unlocked. After 100, a report of 40
  // leaves both the progress and the first unlock time as they were.
  sqlite3_bind_int64(s, 3, clamped >= 100.0 ? Now() : 0);
  Later(std::move(done), Step(db_->db.get(), s, "achievement"));
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId, Done done) {
  if (!signedIn_ || leaderboardId.empty()) {
    Later(std::move(done), false);
    return;
  }
  sqlite3_stmt* s = db_->saveScore.get();
  sqlite3_bind_text(s, 1, leaderboardId.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(s, 2, score);
  sqlite3_bind_int64(s, 3, Now());
  // A score that does not beat the stored one still reports true: with 500 stored, 300 changes no
  // row but the statement completes without error.
  Later(std::move(done), Step(db_->db.get(), s, "score"));
}

void LocalGameServices::ShowAchievements() {
  if (!signedIn_) {
    // Only asks for the sign-in; the screen does not open by itself afterwards, so the player has
    // to request it again.
    SignIn(nullptr);
    return;
  }
  if (presenter_) presenter_->ShowAchievementsScreen(Achievements());
}

void LocalGameServices::ShowLeaderboards() {
  if (!signedIn_) {
    SignIn(nullptr);
    return;
  }
  if (presenter_) presenter_->ShowLeaderboardsScreen(Scores());
}

std::vector<AchievementRecord> LocalGameServices::Achievements() const {
  std::vector<AchievementRecord> out;
  int rc = SQLITE_OK;
  sqlite::Statement read = sqlite::Prepare(
      db_->db.get(), "SELECT id, progress, unlocked_at FROM services_achievements ORDER BY id", rc);
  // A failed prepare or a read error ends the loop, so the caller gets the rows read so far,
  // possibly none.
  while (rc == SQLITE_OK && sqlite3_step(read.get()) == SQLITE_ROW) {
    const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    out.push_back({id ? id : "", sqlite3_column_double(read.get(), 1), sqlite3_column_int64(read.get(), 2)});
  }
  return out;
}

std::vector<ScoreRecord> LocalGameServices::Scores() const {
  std::vector<ScoreRecord> out;
  int rc = SQLITE_OK;
  sqlite::Statement read =
      sqlite::Prepare(db_->db.get(), "SELECT board, score, at FROM services_scores ORDER BY board", rc);
  while (rc == SQLITE_OK && sqlite3_step(read.get()) == SQLITE_ROW) {
    const auto* board = reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0));
    out.push_back(
        {board ? board : "", sqlite3_column_int64(read.get(), 1), sqlite3_column_int64(read.get(), 2)});
  }
  return out;
}

}  // namespace cabin

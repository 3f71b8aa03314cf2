#pragma once
// The engine's persistent key/value store: 32-bit int, 32-bit float and string values kept in memory,
// with changed keys written to an SQLite file in one transaction. The engine flushes it at most once a
// second of real time, on every scene load (refreshing the backup too), when the window loses focus,
// on quit and on SIGINT/SIGTERM.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cabin {

class PersistentStore {
 public:
  enum class Kind { Int, Float, String };

  // Opens (or creates) the store file. Never throws. A missing, empty, damaged or foreign file beside
  // a sound backup is moved aside and the backup restored (with the rows a damaged file still gives up);
  // without one the store starts empty; one log line says what happened. Where nothing can be written
  // (read-only file, folder or file system, full disk at the first start) the store runs without
  // saving and says so once. Returns nullptr only when another game holds the same file, whatever
  // path or link leads to it, or the path cannot name a profile (a folder, a trailing '/', too long);
  // one log line either way.
  static std::unique_ptr<PersistentStore> Open(const std::string& path);

  // The default profile path: $XDG_DATA_HOME/<name>/<profileFile> of the application's identity, or
  // ~/.local/share/<name>/...
  static std::string DefaultPath();

  // The store the game reads and writes; set by the app (or a test). May be null: reads then give
  // defaults and writes are dropped.
  static PersistentStore* Current();
  static void SetCurrent(PersistentStore* store);

  virtual ~PersistentStore() = default;

  // A missing key, or a stored row of another kind, reads as 0 / 0.0f / "".
  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual float GetFloat(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Writes every changed key now. Returns false (and logs) if the write failed; changes stay pending.
  virtual bool Flush() = 0;
  // Flushes when at least one second of real time has passed since the last flush.
  virtual void FlushIfDue(double realSeconds) = 0;
  // Flushes and refreshes the last good backup beside the profile (at every scene load).
  virtual bool FlushAndBackUp() = 0;
};

}  // namespace cabin

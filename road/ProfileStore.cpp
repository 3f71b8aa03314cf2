/*
 * Passes each profile read and write to the persistent store that is current at that moment,
 * keeping no copy of its own. Reads handle a missing store silently, while writes and deletions go
 * through one helper that logs the loss.
 */
#include "road/ProfileStore.h"

#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "road/SaturatingAdd.h"

namespace {

using cabin::PersistentStore;

// Says once that nothing is being kept, instead of once per dropped write.
PersistentStore* Writable() {
  PersistentStore* store = PersistentStore::Current();
  // Static, so the message appears once per run, even if a store is opened and closed again later.
  static bool told = false;
  if (!store && !told) {
    cabin::Log("profile: no profile is open; changes made in this game are not kept");
    told = true;
  }
  return store;
}

}  // namespace

int32_t ProfileStore::GetInt(std::string_view key) {
  const PersistentStore* store = PersistentStore::Current();
  return store ? store->GetInt(key) : 0;
}

float ProfileStore::GetFloat(std::string_view key) {
  const PersistentStore* store = PersistentStore::Current();
  return store ? store->GetFloat(key) : 0.0f;
}

std::string ProfileStore::GetString(std::string_view key) {
  const PersistentStore* store = PersistentStore::Current();
  return store ? store->GetString(key) : std::string();
}

void ProfileStore::SetInt(std::string_view key, int32_t value) {
  if (PersistentStore* store = Writable()) store->SetInt(key, value);
}

int32_t ProfileStore::AddInt(std::string_view key, int64_t delta) {
  // With no store open the read gives 0 and the write is dropped, so adding 5 twice returns 5 both
  // times.
  const int32_t sum = SaturatingAdd(GetInt(key), delta);
  SetInt(key, sum);
  return sum;
}

void ProfileStore::SetFloat(std::string_view key, float value) {
  if (PersistentStore* store = Writable()) store->SetFloat(key, value);
}

void ProfileStore::SetString(std::string_view key, std::string_view value) {
  if (PersistentStore* store = Writable()) store->SetString(key, value);
}

bool ProfileStore::HasKey(std::string_view key) {
  const PersistentStore* store = PersistentStore::Current();
  // False when no store is open, so presence keys then read as absent.
  return store && store->HasKey(key);
}

void ProfileStore::DeleteKey(std::string_view key) {
  if (PersistentStore* store = Writable()) store->DeleteKey(key);
}

void ProfileStore::DeleteAll() {
  if (PersistentStore* store = Writable()) store->DeleteAll();
}

std::string ProfileStore::CarKey(int n) { return "Car" + std::to_string(n); }

std::string ProfileStore::RadioKey(int n) { return "Radio" + std::to_string(n); }

#include "menu/GameCarPick.h"

#include "road/ProfileStore.h"

// In Awake, so the chosen car is on before any component of the scene looks for the "Player".
void GameCarPick::Awake() {
  const int chosen = ProfileStore::GetInt(ProfileKey::CurrentCar);
  for (size_t i = 0; i < Cars.size(); ++i)
    if (Cars[i]) Cars[i]->SetActive(static_cast<int>(i) == chosen);
}

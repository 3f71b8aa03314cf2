#include "road/RoadEngine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "ambience/SleepwithAlpha.h"
#include "cabin/Application.h"
#include "cabin/Log.h"
#include "cabin/Random.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/TextMesh.h"
#include "road/GameQuality.h"
#include "road/ProfileStore.h"
#include "road/RoadEnv.h"
#include "road/RoadGeometry.h"
#include "road/SaturatingAdd.h"

namespace {

// Room for any float in fixed notation (39 digits, a sign and a point) and the sign's unit.
constexpr size_t kLabelChars = 48;

void Show(const cabin::Ref<cabin::SceneObject>& object, bool shown) {
  if (cabin::SceneObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

bool Shown(const cabin::Ref<cabin::SceneObject>& object) {
  const cabin::SceneObject* o = object.Get();
  return o && o->activeSelf();
}

// Shortest decimal form of a whole or fractional distance ("57" for 57.0), without touching the heap.
std::string_view FormatShortest(float value, char (&buffer)[kLabelChars]) {
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

std::string_view FormatInt(long long value, char (&buffer)[kLabelChars]) {
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

// Remaining kilometres rounded down; below ten the sign adds its unit.
std::string_view FormatKm(float rem, char (&buffer)[kLabelChars], bool withUnit) {
  const double whole = std::clamp(std::floor(static_cast<double>(rem)), -1e15, 1e15);
  auto result = std::to_chars(buffer, buffer + sizeof buffer - 3, static_cast<long long>(whole));
  if (withUnit) {
    *result.ptr++ = ' ';
    *result.ptr++ = 'K';
    *result.ptr++ = 'M';
  }
  return {buffer, static_cast<size_t>(result.ptr - buffer)};
}

void SetLabel(const cabin::Ref<cabin::Text>& label, std::string_view text) {
  if (cabin::Text* t = label.Get()) t->text.assign(text);
}

void SetLabel(const cabin::Ref<cabin::TextMesh>& label, std::string_view text) {
  if (cabin::TextMesh* t = label.Get()) t->text.assign(text);
}

}  // namespace

void RoadEngine::Start() {
  cabin::Application::SetTargetFrameRate(60);
  StartRoutine(DriveStart());
}

cabin::Routine RoadEngine::DriveStart() {
  // Where this drive begins: a continued drive resumes its distance, a new one starts at the chosen city.
  if (ProfileStore::HasKey(ProfileKey::drived)) {
    mydistance = ProfileStore::GetFloat(ProfileKey::drived);
    if (!std::isfinite(mydistance) || mydistance < 0.0f) {
      cabin::Log("RoadEngine: stored drive distance " + std::to_string(mydistance) +
                 " is not a distance; starting at 0");
      mydistance = 0.0f;
    }
  } else {
    const int c = ProfileStore::GetInt(ProfileKey::CityStart);
    if (c > 0 && static_cast<size_t>(c) <= Distances.size()) {
      mydistance = Distances[static_cast<size_t>(c - 1)];
    } else {
      if (c != 0) cabin::Log("RoadEngine: CityStart " + std::to_string(c) + " names no city; starting at 0");
      mydistance = 0.0f;
    }
  }

  if (limit1 <= mydistance) {
    roadfloor = RoadGeometry::kAvenues.floor;
    roadceil = RoadGeometry::kAvenues.ceil;
    if (limit2 <= mydistance) {
      roadfloor = RoadGeometry::kCentre.floor;
      roadceil = RoadGeometry::kCentre.ceil;
    }
  }

  // Count down to the city ahead of where this drive begins; from 0 a drive that resumes just before
  // a city would compare against the first city and never announce (or unlock) the one it reaches.
  // Beyond the last city the count stays on the last one, as it does during a drive.
  if (!Distances.empty()) CityNumber = static_cast<int>(Distances.size()) - 1;
  for (size_t i = 0; i < Distances.size(); ++i) {
    if (mydistance < Distances[i]) {
      CityNumber = static_cast<int>(i);
      break;
    }
  }

  if (BandIsUsable()) {
    CurrentRoad = Roads[static_cast<size_t>(cabin::Random::Range(roadfloor, roadceil))];
  }
  ChangeRoad();

  CarLimit = 9;
  if (GameQuality::EngineLevel() == 1) CarLimit = 8;
  if (GameQuality::EngineLevel() == 0) CarLimit = 6;

  // One car per frame, so their start-up work is spread over the first frames of the drive.
  for (int k = 0; k < CarLimit; ++k) {
    co_await cabin::EndOfFrame{};
    if (static_cast<size_t>(k) >= TrafficCars.size()) break;
    Show(TrafficCars[static_cast<size_t>(k)], true);
  }
}

bool RoadEngine::BandIsUsable() const {
  // The window needs three different segments, so a band of fewer would make pickNext loop forever.
  const bool usable =
      roadfloor >= 0 && roadceil - roadfloor >= 3 && static_cast<size_t>(roadceil) <= Roads.size();
  if (!usable && !bandWarned_) {
    cabin::Log("RoadEngine: road band [" + std::to_string(roadfloor) + ", " + std::to_string(roadceil) +
               ") needs at least 3 of the " + std::to_string(Roads.size()) + " segments; no segment placed");
    bandWarned_ = true;
  }
  return usable;
}

void RoadEngine::ChangeRoad() {
  mydistance += 1.0f;

  ProfileStore::AddInt(ProfileKey::Budget, 100);
  ProfileStore::SetFloat(ProfileKey::Driven, ProfileStore::GetFloat(ProfileKey::Driven) + 0.5f);
  ProfileStore::SetFloat(ProfileKey::drived, mydistance);

  WriteStats(100);

  // The band markers stand for exactly the one kilometre on which the road changes character.
  if (mydistance == limit1) {
    roadfloor = RoadGeometry::kAvenues.floor;
    roadceil = RoadGeometry::kAvenues.ceil;
    Show(Daratl1, true);
  } else if (mydistance == limit2) {
    roadfloor = RoadGeometry::kCentre.floor;
    roadceil = RoadGeometry::kCentre.ceil;
    Show(Daratl2, true);
  } else {
    Show(Daratl1, false);
    Show(Daratl2, false);
  }

  if (CityNumber >= 0 && static_cast<size_t>(CityNumber) < Distances.size() &&
      mydistance == Distances[static_cast<size_t>(CityNumber)]) {
    AnnounceCity();
  }

  if (CurrentRoad && NextRoad) {
    PreviousRoad = CurrentRoad;
    if (const RoadEnv* env = PreviousRoad->GetComponent<RoadEnv>(); env && Shown(env->Kaza)) {
      Show(env->Kaza, false);
      Show(HazardIcon, false);
    }
    CurrentRoad = NextRoad;
  }

  pickNext();
  CityPicker();

  if (mydistance > 5.0f) {
    const int d = cabin::Random::Range(0, 100);
    Show(Diamond, d < 3);
    const int r = cabin::Random::Range(0, 100);
    if (RadarReady) {
      Show(Tabela, false);
      Show(RadarUI, true);
      Show(Radar, true);
      RadarReady = false;
    } else if (r > 4) {
      Show(RadarUI, false);
      Show(Tabela, false);
      Show(Radar, false);
    } else {
      Show(Tabela, true);
      Show(Radar, false);
      RadarReady = true;
    }
  }
}

void RoadEngine::AnnounceCity() {
  if (ProfileStore::GetInt(ProfileKey::LastFinished) < CityNumber)
    ProfileStore::SetInt(ProfileKey::LastFinished, CityNumber);
  const auto index = static_cast<size_t>(CityNumber);
  if (index < Cities.size()) SetLabel(unlockedcityname, Cities[index]);
  if (cabin::RawImage* foto = cityfoto.Get(); foto && index < cityImg.size()) foto->texture = cityImg[index];
  if (cabin::SceneObject* banner = UnlockedObj.Get()) {
    if (auto* fade = banner->GetComponent<SleepwithAlpha>()) fade->Active = true;
    banner->SetActive(true);
  }
}

void RoadEngine::WriteStats(int x) {
  totalPTS = SaturatingAdd(totalPTS, x);
  ProfileStore::AddInt(ProfileKey::PointTotal, x);
  char buffer[kLabelChars];
  SetLabel(KM, FormatShortest(mydistance, buffer));
  SetLabel(PTS, FormatInt(totalPTS, buffer));
}

void RoadEngine::pickNext() {
  if (!BandIsUsable()) return;
  while (!NextRoad || NextRoad == CurrentRoad || NextRoad == PreviousRoad)
    NextRoad = Roads[static_cast<size_t>(cabin::Random::Range(roadfloor, roadceil))];

  cabin::SceneObject& next = *NextRoad;
  const cabin::Vec3 base = CurrentRoad ? CurrentRoad->transform().position() : cabin::Vec3(0.0f);
  next.transform().SetPosition(base + cabin::Vec3(0.0f, 0.0f, RoadGeometry::kSegmentLength));

  if (const RoadEnv* env = next.GetComponent<RoadEnv>()) {
    if (!env->Envs.empty()) {
      const int k = cabin::Random::Range(0, static_cast<int>(env->Envs.size()));
      for (size_t i = 0; i < env->Envs.size(); ++i) Show(env->Envs[i], static_cast<int>(i) == k);
    }
    if (env->Kaza && cabin::Random::Range(0, 100) <= 9) {
      Show(env->Kaza, true);
      Show(HazardIcon, true);
    }
  }

  for (const auto& road : Roads) Show(road, road == PreviousRoad || road == CurrentRoad || road == NextRoad);
}

void RoadEngine::CityPicker() {
  for (size_t i = 0; i < Distances.size(); ++i) {
    if (mydistance < Distances[i]) {
      CityNumber = static_cast<int>(i);
      break;
    }
  }
  CalculateRemeaginin();
}

void RoadEngine::CalculateRemeaginin() {
  const auto index = static_cast<size_t>(CityNumber);
  if (CityNumber < 0 || index >= Distances.size()) {
    Show(TabelaObj, false);
    return;
  }
  const float rem = Distances[index] - mydistance;
  char buffer[kLabelChars];
  // Past the last city nothing remains to count down to, so the sign stays away.
  if (rem >= 10.0f && std::fmod(rem, 5.0f) == 0.0f) {
    Show(TabelaObj, true);
    if (index < Cities.size()) SetLabel(cityName, Cities[index]);
    SetLabel(cityKM, FormatKm(rem, buffer, false));
  } else if (rem > 0.0f && rem < 10.0f && std::fmod(rem, 2.0f) == 0.0f) {
    Show(TabelaObj, true);
    if (index < Cities.size()) SetLabel(cityName, Cities[index]);
    SetLabel(cityKM, FormatKm(rem, buffer, true));
  } else {
    Show(TabelaObj, false);
  }
}

#pragma once
// The endless road of one drive. Lives on the scene object named "RoadEngine", where the player car,
// the traffic cars and the HUD find it (cabin::Find(ObjectName::RoadEngine)->GetComponent<RoadEngine>()).
//
// It keeps three pooled segments alive: PreviousRoad (behind the player), CurrentRoad (under the
// player) and NextRoad (ahead, always 500 units further in +z than CurrentRoad). Each segment object
// carries a GetPath (road/GetPath.h) and usually a RoadEnv (road/RoadEnv.h).
//
// Contract with the player car: when the car's nearest path sample is the last one it takes
// NextRoad's GetPath and then calls ChangeRoad(), which makes that segment current, counts one
// kilometre, pays budget, updates the statistics and draws a new NextRoad. The car also shifts
// CurrentRoad and NextRoad back by 500 units once per segment; the road engine never moves segments
// back itself, it only places NextRoad relative to CurrentRoad.
//
// Contract with the traffic: TrafficCars holds the whole pool; the first CarLimit of them are
// switched on one per frame after the drive starts (car k at the end of frame k + 1). A drive that is
// continued after a crash re-uses TrafficCars and CarLimit.
//
// Distances are counted in drive kilometres: one segment change is one kilometre although a segment
// is 500 units long. Nothing here creates objects during a drive; everything is shown and hidden.
#include <memory>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"
#include "cabin/render/Texture.h"
#include "cabin/ui/RawImage.h"
#include "cabin/ui/Text.h"
#include "cabin/ui/TextMesh.h"

class RoadEngine : public cabin::Component {
 public:
  // --- scene values ---
  std::vector<cabin::Ref<cabin::SceneObject>> TrafficCars;
  std::vector<std::shared_ptr<cabin::Texture>> cityImg;  // one per city, same order as Cities
  std::vector<cabin::Ref<cabin::SceneObject>> Roads;     // the segment pool, in band order
  std::vector<float> Distances;                          // city distances in km, strictly ascending
  std::vector<std::string> Cities;                       // city names, same order
  cabin::Ref<cabin::TextMesh> cityName;                  // remaining-distance sign: city line
  cabin::Ref<cabin::TextMesh> cityKM;                    // remaining-distance sign: distance line
  cabin::Ref<cabin::SceneObject> UnlockedObj;            // city banner (carries SleepwithAlpha)
  cabin::Ref<cabin::Text> unlockedcityname;
  cabin::Ref<cabin::RawImage> cityfoto;
  cabin::Ref<cabin::Text> KM;   // HUD: drive distance
  cabin::Ref<cabin::Text> PTS;  // HUD: drive points
  cabin::Ref<cabin::SceneObject> TabelaObj;
  cabin::Ref<cabin::SceneObject> Daratl1;
  cabin::Ref<cabin::SceneObject> Daratl2;
  cabin::Ref<cabin::SceneObject> Diamond;
  cabin::Ref<cabin::SceneObject> Tabela;  // radar warning sign
  cabin::Ref<cabin::SceneObject> Radar;
  cabin::Ref<cabin::SceneObject> RadarUI;
  cabin::Ref<cabin::SceneObject> HazardIcon;
  float limit1 = 0.0f;  // distance at which the band [9, 16) begins
  float limit2 = 0.0f;  // distance at which the band [16, 22) begins

  // --- live window (unset at scene start) ---
  cabin::Ref<cabin::SceneObject> PreviousRoad;
  cabin::Ref<cabin::SceneObject> CurrentRoad;
  cabin::Ref<cabin::SceneObject> NextRoad;

  // --- drive state ---
  float mydistance = 0.0f;  // drive kilometres
  bool RadarReady = false;  // a warning sign stands; the radar follows on the next segment
  int CityNumber = 0;       // index of the next city to reach
  int roadfloor = 0;        // current band [roadfloor, roadceil) of Roads
  int roadceil = 9;
  int CarLimit = 9;  // traffic cars in use this drive, set at start
  int totalPTS = 0;  // points of this drive

  // Advances the road by one segment.
  void ChangeRoad();
  // Adds points to this drive and the lifetime total, and refreshes the HUD labels.
  void WriteStats(int x);
  // Steps of ChangeRoad, public because the design names them.
  void pickNext();
  void CityPicker();
  void CalculateRemeaginin();

  void Start() override;

 private:
  cabin::Routine DriveStart();
  bool BandIsUsable() const;
  void AnnounceCity();
  mutable bool bandWarned_ = false;
};

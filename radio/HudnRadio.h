#pragma once
// The dashboard and the car radio, on the player's car. Every frame it moves the instruments (speed
// digits, rev-counter and speedometer needles and arcs, the steering wheel) from the car's speed, rpm
// and steering, and runs the radio: on and off, stepping through the station set with wrap-around,
// the HUD's volume, the station name, the song title from the stream, the data used in this drive
// and the listening time. A station that gives no sound plays static and shows "搜索...",
// "没有信号！" and "下一步>>" before the radio moves on to the next one after 15 seconds.
#include <cstdint>
#include <string>

#include "cabin/Component.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

namespace cabin {
class AudioSource;
class RadioStation;
class Slider;
class TextMesh;
}  // namespace cabin
class GaugeArc;
class PathFollover;

class HudnRadio : public cabin::Component {
 public:
  cabin::Ref<PathFollover> myCar;           // start: the car on this object's root
  cabin::Ref<cabin::RadioStation> myRadio;  // the current station; empty until first switched on
  cabin::Ref<cabin::TextMesh> SpeedText;
  cabin::Ref<cabin::TextMesh> RadioOnOffText;  // station name, or the off message
  cabin::Ref<cabin::TextMesh> SongName;        // song title, or the search messages
  cabin::Ref<cabin::TextMesh> RadioSpendedMB;  // data used by the radio in this drive
  cabin::Ref<cabin::SceneObject> RadioParent;  // the station set: its children are the stations
  cabin::Ref<cabin::SceneObject> Steering;     // the steering wheel, turned about its local z
  cabin::Ref<cabin::SceneObject> RPMMeter;     // optional needles, turned about their local y
  cabin::Ref<cabin::SceneObject> SpeedoMeter;
  cabin::Ref<GaugeArc> RPMFill;  // optional arcs
  cabin::Ref<GaugeArc> SpeedFill;
  float MaxSteerAngle = 0.0f;  // degrees at full steering input
  float MaxSpeedAngle = 0.0f;  // speed needle at the car's top speed
  float MaxRPMAngle = 0.0f;    // rev needle at the highest engine speed

 private:
  float RpmAngle = 0.0f;
  float SpeedAngle = 0.0f;
  float AllSpend = 0.0f;        // MB used by the stations left earlier in this drive
  float TotalSpendedMB = 0.0f;  // MB used by the current station
  float wheelAngle = 0.0f;
  int32_t radioPicker = 0;  // index of the current station among RadioParent's children

 public:
  bool RadioOpen = false;                         // the radio is switched on
  cabin::Ref<cabin::Slider> volSlider;            // start: the HUD's volume slider (0..1)
  cabin::Ref<cabin::AudioSource> radioParaSound;  // the static loop

 private:
  float SearchTime = 0.0f;  // seconds before the search moves to the next station

 public:
  // Language-table ids of the station label's off message and of the three search messages.
  static constexpr const char* kOffText = "radio.off";
  static constexpr const char* kSearching = "radio.searching";
  static constexpr const char* kNoSignal = "radio.noSignal";
  static constexpr const char* kNext = "radio.next";

  void StopRadio();
  void PlayRadio();
  // Steps pl stations (1 forward, -1 back), wrapping round the set.
  void NextStation(int pl);
  // The volume slider's value to the current station's sound.
  void VolumeFixer();

  // Every drive from now on starts with the radio switched on (the --radio run option).
  static void SwitchOnAtDriveStart(bool on);

  // The ".0" figure of the data label: one decimal, and no leading zero below 1 (".4 MB").
  static void FormatMegabytes(float mb, std::string& out);

  int32_t stationIndex() const { return radioPicker; }
  float searchTimeLeft() const { return SearchTime; }
  float megabytesUsed() const { return AllSpend + TotalSpendedMB; }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Instruments(float dt);
  void Heard(float dt);
  void Searching(float dt);
  void SetLabel(const cabin::Ref<cabin::TextMesh>& label, const std::string& text);
  void SetLabel(const cabin::Ref<cabin::TextMesh>& label, const char* text);
  cabin::SceneObject* Station(int index) const;

  int framesToSwitchOn_ = -1;  // counts down to PlayRadio when drives start with the radio on
  std::string scratch_;        // the label being formatted, kept so frames do not allocate
  // The speed label's digits, formatted again only when the whole km/h change.
  std::string speedDigits_;
  int speedShown_ = 0;
  bool speedFormatted_ = false;
};

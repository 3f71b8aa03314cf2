/*
 * Moves the dials from the car and runs the radio as a small state machine in Update. While
 * RadioOpen is set, a frame goes to Heard if the station's player gives sound and otherwise to
 * Searching, whose SearchTime countdown ends in NextStation. NextStation steps radioPicker, the
 * index among RadioParent's children, and takes myRadio from it. Heard and Searching share the
 * static's volume, one fading it out and the other in.
 */
#include "radio/HudnRadio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cabin/Log.h"
#include "cabin/Math.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/services/RadioStation.h"
#include "cabin/ui/Slider.h"
#include "cabin/ui/TextMesh.h"
#include "cockpit/RadioHudControls.h"
#include "radio/GaugeArc.h"
#include "road/GameTexts.h"
#include "road/ProfileStore.h"
#include "road/SceneContract.h"
#include "vehicle/PathFollover.h"

namespace {

const cabin::Vec4 kOnColour(1.0f, 1.0f, 1.0f, 1.0f);
const cabin::Vec4 kOffColour(0.5f, 0.5f, 0.5f, 1.0f);
constexpr float kSearchSeconds = 15.0f;
bool switchOnAtStart = false;

// A zero maximum gives 0 instead of a division by zero. The result is not clamped: 220 of 200
// gives 1.1 and turns a needle past its full angle, while GaugeArc clamps its own fill.
float Ratio(float value, float max) { return max != 0.0f ? value / max : 0.0f; }

}  // namespace

void HudnRadio::Awake() {
  // The keyboard's R (DesktopControls) reaches the car as this message, like the HUD's radio button.
  OnMessage(Message::Radio, [this](const cabin::MessageArg&) { RadioOpen ? StopRadio() : PlayRadio(); });
}

// Only Start reads the flag, so this has to be called before the drive's radio starts.
void HudnRadio::SwitchOnAtDriveStart(bool on) { switchOnAtStart = on; }

void HudnRadio::Start() {
  myCar = transform().root().gameObject().GetComponent<PathFollover>();
  // The station set prunes itself at the end of the first frame; the radio goes on after that.
  if (switchOnAtStart) framesToSwitchOn_ = 1;
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
    if (const RadioHudControls* hud = canvas->GetComponent<RadioHudControls>())
      if (cabin::SceneObject* holder = hud->VolSlider.Get())
        volSlider = holder->GetComponent<cabin::Slider>();
  if (cabin::SceneObject* canvas = cabin::Find(ObjectName::Canvas))
    if (const auto* hud = canvas->GetComponent<RadioHudControls>())
      if (cabin::SceneObject* holder = hud->VolSlider.Get())
        volSlider = holder->GetComponent<cabin::Slider>();
  if (cabin::SceneObject* set = cabin::Find(ObjectName::InGameStations)) {
    RadioParent = set;
    if (cabin::SceneObject* first = Station(radioPicker)) first->SetActive(true);
  }
}

void HudnRadio::Update() {
  const float dt = cabin::Time::deltaTime();
  // From 1, the first Update leaves 0 and the second finds 0 and plays, leaving -1, which stops
  // the count for good. The decrement comes before the RadioOpen test, so a radio already on uses
  // up the request too.
  if (framesToSwitchOn_ >= 0 && framesToSwitchOn_-- == 0 && !RadioOpen) PlayRadio();
  Instruments(dt);
  cabin::AudioSource* hiss = radioParaSound.Get();
  if (!RadioOpen) {
    if (hiss && hiss->isPlaying()) hiss->Stop();
    return;
  }
  cabin::RadioStation* station = myRadio.Get();
  cabin::StreamingRadioPlayer* player = station ? station->player() : nullptr;
  if (player && player->IsAudioPlaying())
    Heard(dt);
  else
    Searching(dt);
}

void HudnRadio::Instruments(float dt) {
  PathFollover* car = myCar.Get();
  if (!car) return;
  const int kmh = static_cast<int>(std::floor(car->Speed));
  // speedFormatted_ covers the first frame: a standing car's 0 equals the initial speedShown_ and
  // would otherwise leave the digits empty.
  if (!speedFormatted_ || kmh != speedShown_) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", kmh);
    speedDigits_.assign(digits);
    speedShown_ = kmh;
    speedFormatted_ = true;
  }
  SetLabel(SpeedText, speedDigits_);

  const float rpm = Ratio(car->EngineRpm, car->MaxEngineRpm);
  const float speed = Ratio(car->Speed, car->MaxSpeed);
  RpmAngle = rpm * MaxRPMAngle;
  SpeedAngle = speed * MaxSpeedAngle;
  if (cabin::SceneObject* needle = RPMMeter.Get())
    needle->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, RpmAngle, 0.0f));
  if (cabin::SceneObject* needle = SpeedoMeter.Get())
    needle->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, SpeedAngle, 0.0f));
  if (GaugeArc* arc = RPMFill.Get()) arc->fillAmount = rpm;
  if (GaugeArc* arc = SpeedFill.Get()) arc->fillAmount = speed;

  // Closes a share of the remaining angle each frame: at 0.02 s a fifth of it, so 0 towards 90
  // gives 18, then 32.4. From 0.1 s up the clamp makes the share 1 and the wheel lands on its
  // target.
  wheelAngle = cabin::Lerp(wheelAngle, MaxSteerAngle * car->steerInput, std::clamp(10.0f * dt, 0.0f, 1.0f));
  if (cabin::SceneObject* wheel = Steering.Get())
    wheel->transform().SetLocalEulerAngles(cabin::Vec3(0.0f, 0.0f, wheelAngle));
}

// Needs a current station with a player; Update has checked both before calling.
void HudnRadio::Heard(float dt) {
  const cabin::StreamingRadioPlayer& player = *myRadio->player();
  // The count is shown from its low 32 bits as a signed number, as the players have always counted.
  const auto bytes = static_cast<int32_t>(static_cast<uint32_t>(player.BytesDownloaded()));
  TotalSpendedMB = static_cast<float>(bytes) * 0.000001f;
  FormatMegabytes(AllSpend + TotalSpendedMB, scratch_);
  scratch_ += " MB";
  SetLabel(RadioSpendedMB, scratch_);

  // Adds up seconds, and only those with sound: searching and switched-off time do not count.
  ProfileStore::SetFloat(ProfileKey::RHour, ProfileStore::GetFloat(ProfileKey::RHour) + dt);

  const std::vector<cabin::PlayedRecord>& records = player.PlayedRecords();
  if (!records.empty()) SetLabel(SongName, records.back().title);

  if (cabin::AudioSource* hiss = radioParaSound.Get()) {
    // The stop test comes before the fade step, so static that reaches 0 in this frame stops in
    // the next one. From full volume the fade takes about a second.
    if (hiss->isPlaying() && hiss->volume <= 0.0f) hiss->Stop();
    hiss->volume = std::clamp(hiss->volume - dt, 0.0f, 1.0f);
  }
}

void HudnRadio::Searching(float dt) {
  if (cabin::AudioSource* hiss = radioParaSound.Get()) {
    if (!hiss->isPlaying()) hiss->Play();
    hiss->volume = std::clamp(hiss->volume + dt, 0.0f, 1.0f);
  }
  // Zero is acted on one frame after it is reached. Heard leaves SearchTime alone, so a station
  // that drops out resumes the countdown where it stood.
  if (SearchTime <= 0.0f) {
    NextStation(1);
    SearchTime = kSearchSeconds;
    return;
  }
  SearchTime -= dt;
  // Of the 15 seconds the first 10 show the searching text, the next 3 the no-signal text and the
  // last 2 the next-station text.
  if (SearchTime > 5.0f)
    SetLabel(SongName, GameTexts::Get(kSearching));
  else if (SearchTime > 2.0f)
    SetLabel(SongName, GameTexts::Get(kNoSignal));
  else
    SetLabel(SongName, GameTexts::Get(kNext));
}

void HudnRadio::PlayRadio() {
  SearchTime = kSearchSeconds;
  // The first switch-on takes the set's first child, which matches radioPicker's initial 0. Later
  // ones find myRadio filled, since StopRadio keeps it, and resume the same station.
  if (!myRadio) {
    cabin::SceneObject* set = cabin::FindWithTag(Tag::Radios);
    cabin::Transform* first =
        set && set->transform().childCount() > 0 ? set->transform().GetChild(0) : nullptr;
    cabin::RadioStation* station = first ? first->gameObject().GetComponent<cabin::RadioStation>() : nullptr;
    if (!station) {
      // Every station unticked in the options: there is nothing to switch on.
      cabin::Log("radio: no station is chosen; the radio stays off");
      return;
    }
    myRadio = station;
    station->gameObject().SetActive(true);
    cabin::Log("asda");
  }
  // Set before Play, so the station starts at the slider's volume.
  VolumeFixer();
  cabin::RadioStation& station = *myRadio;
  if (cabin::StreamingRadioPlayer* player = station.player()) {
    player->Play();
    SetLabel(RadioOnOffText, player->StationName());
  }
  if (cabin::TextMesh* label = RadioOnOffText.Get()) label->color = kOnColour;
  RadioOpen = true;
}

void HudnRadio::StopRadio() {
  if (cabin::RadioStation* station = myRadio.Get())
    if (cabin::StreamingRadioPlayer* player = station->player()) player->Stop();
  SetLabel(RadioOnOffText, GameTexts::Get(kOffText));
  if (cabin::TextMesh* label = RadioOnOffText.Get()) label->color = kOffColour;
  SetLabel(SongName, "");
  RadioOpen = false;
}

// Banks the old station's megabytes first: 3.2 earlier and 1.5 current become 4.7 and 0, so the
// sum in megabytesUsed does not jump. RadioOpen goes false here and comes back only once a next
// station is found, so an empty set leaves the radio off.
void HudnRadio::NextStation(int pl) {
  AllSpend += TotalSpendedMB;
  TotalSpendedMB = 0.0f;
  SearchTime = kSearchSeconds;
  RadioOpen = false;
  if (cabin::RadioStation* station = myRadio.Get())
    if (cabin::StreamingRadioPlayer* player = station->player()) player->Stop();

  cabin::SceneObject* set = RadioParent.Get();
  const int count = set ? set->transform().childCount() : 0;
  radioPicker += pl;
  // Overshooting either end lands on the opposite end, whatever the step. With 3 stations, 2 + 1
  // gives 0 and 0 - 1 gives 2, but 2 + 2 also gives 0, not 1.
  if (radioPicker >= count)
    radioPicker = 0;
  else if (radioPicker < 0)
    radioPicker = count - 1;
  cabin::SceneObject* next = Station(radioPicker);
  if (!next) return;  // an empty set: nothing to step to

  next->SetActive(true);
  myRadio = next->GetComponent<cabin::RadioStation>();
  VolumeFixer();
  cabin::StreamingRadioPlayer* player = myRadio ? myRadio->player() : nullptr;
  if (player) {
    SetLabel(RadioOnOffText, player->StationName());
    player->Play();
  }
  RadioOpen = true;
  SetLabel(SongName, "");
  // Leaves one active station in the set. Station(i) cannot be null here, as i stays below the
  // child count.
  for (int i = 0; i < count; ++i)
    if (i != radioPicker) Station(i)->SetActive(false);
}

void HudnRadio::VolumeFixer() {
  cabin::RadioStation* station = myRadio.Get();
  cabin::StreamingRadioPlayer* player = station ? station->player() : nullptr;
  if (!player) return;
  const cabin::Slider* slider = volSlider.Get();
  // Without a slider the station plays at full volume.
  player->SetVolume(slider ? slider->value() : 1.0f);
}

void HudnRadio::FormatMegabytes(float mb, std::string& out) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(mb));
  out.assign(text);
  // ".0" has no digit before the point when the whole part is zero: 0.4 reads ".4", -0.4 "-.4".
  const size_t zero = out[0] == '-' ? 1 : 0;
  if (out.size() > zero + 1 && out[zero] == '0' && out[zero + 1] == '.') out.erase(zero, 1);
}

void HudnRadio::SetLabel(const cabin::Ref<cabin::TextMesh>& label, const std::string& text) {
  if (cabin::TextMesh* mesh = label.Get())
    if (mesh->text != text) mesh->text = text;
}

// Takes literals without building a temporary string. Like the other overload it writes only on a
// difference, since many callers run every frame.
void HudnRadio::SetLabel(const cabin::Ref<cabin::TextMesh>& label, const char* text) {
  if (cabin::TextMesh* mesh = label.Get())
    if (mesh->text != text) mesh->text = text;
}

cabin::SceneObject* HudnRadio::Station(int index) const {
  cabin::SceneObject* set = RadioParent.Get();
  if (!set || index < 0 || index >= set->transform().childCount()) return nullptr;
  return &set->transform().GetChild(index)->gameObject();
}

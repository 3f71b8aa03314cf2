#pragma once
// The drive's on-screen controller, on the HUD object "Canvas". It stops and resumes the game: the
// pause menu with its three-second resume countdown, the crash screen with its five-second offer to
// continue for one diamond, restart and the return to the garage, the statistics texts and the
// diamond pickup indicator. At scene start it slips the seat anchor in above the main camera, so seat
// mode and the look-around move the view without touching the car.
//
// The side panel, cruise control, seat mode and the radio buttons are operations of this same class
// too (they share its fields); they live in RadioHudSidePanel.cpp beside this file.
//
// Time and sound: while the pause menu, the crash screen or the countdown is up the game clock stands
// still and every sound is paused; the menus' own motion (countdown, continue ring) runs on real time.
#include <cstdint>
#include <string>
#include <vector>

#include "cabin/Component.h"
#include "cabin/Math.h"
#include "cabin/Ref.h"
#include "cabin/SceneObject.h"

namespace cabin {
class AudioSource;
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace cabin
class BannerAd;
class HeightChanger;
class HudButtonRotator;
class HudnRadio;
class PathFollover;
class PointCollector;
class RoadEngine;
class WidthChanger;

class RadioHudControls : public cabin::Component {
 public:
  // --- fields, in the order the scene wires them ---
  cabin::Ref<HudButtonRotator> ToggleButton;        // the side-panel toggle's arrow
  cabin::Ref<cabin::SceneObject> ToggleItems;       // the side panel's buttons
  cabin::Ref<cabin::SceneObject> ToggleSleepers;    // panel parts hidden while it sleeps
  cabin::Ref<cabin::RectTransform> SlidingButtons;  // radio station buttons
  float Timer = 0.0f;                               // side-panel auto-hide, seconds
  bool open = false;                                // side panel open
  bool Sleep = false;                               // side panel collapsed to the radio strip
  cabin::Ref<HudnRadio> myRadioController;          // start: the player car's radio
  cabin::Ref<cabin::SceneObject> VolSlider;         // radio volume slider

 private:
  float seatxPos = 0.0f;  // seat offset along the anchor's z
  float seatyPos = 0.0f;  // seat offset along the anchor's y
  bool MovingSeat = false;
  bool SeatToggle = false;  // seat mode is on
  int yon = 0;              // held seat arrow: -1, 1, -2, 2 or 0

 public:
  cabin::Ref<cabin::SceneObject> SeatHud;
  cabin::Ref<cabin::RawImage> seatImage;
  cabin::Ref<cabin::RawImage> RadioIcon;
  cabin::Ref<HeightChanger> BackGroundHeight;
  cabin::Ref<WidthChanger> BackGroundWidth;
  cabin::Ref<cabin::RawImage> CruiseMenuIcon;
  cabin::Ref<cabin::RawImage> CruiseCarIcon;  // start: on "CarCruiseObject"
  cabin::Ref<cabin::SceneObject> PauseMenu;
  cabin::Ref<cabin::SceneObject> CrashScreen;
  cabin::Ref<cabin::Image> CountImg;  // the ring that runs down the continue offer (filled image)
  // Continue for one diamond. Its first child holds the label, and that child's first child the
  // diamond icon; both turn grey while the offer is closed.
  cabin::Ref<cabin::Button> CountinueBut;
  std::vector<cabin::Ref<cabin::Text>> crashTexts;  // 0 diamonds, 1 next city, 2 km, 3 points
  cabin::Ref<cabin::SceneObject> CountImage;        // the resume countdown display
  cabin::Ref<cabin::Text> ctText;                   // the countdown number
  cabin::Ref<cabin::Text> PlayerPoint;              // pause menu: budget
  cabin::Ref<cabin::Text> playerDias;               // pause menu: diamonds
  cabin::Ref<cabin::Text> nextcitykm;               // pause menu: next city and the km to it
  cabin::Ref<cabin::Text> drivenkm;                 // pause menu: km driven
  cabin::Ref<cabin::Text> earnedPoints;             // pause menu: points of this drive
  cabin::Ref<cabin::SceneObject> DiamondUI;         // diamond pickup indicator
  cabin::Ref<cabin::Image> HudTimerUI;              // side-panel auto-hide gauge
  cabin::Ref<BannerAd> mybanner;                    // start: on "AdObj", when it exists
  cabin::Vec4 efectColor{0.0f};                     // ambient colour at high quality
  cabin::Vec4 NonEfectColor{0.0f};                  // ambient colour at low and medium quality
  // One tick for each digit of the resume countdown, heard through the pause (not when muted).
  cabin::Ref<cabin::AudioSource> countdownTick;

 private:
  cabin::Ref<cabin::SceneObject> CamPar;  // the seat anchor, made at start
  bool pauseBreaking = false;             // the resume countdown runs
  float pausetimer = 0.0f;                // seconds left of the countdown

 public:
  // --- pause, crash, leaving ---
  // Opens the pause menu, or closes it and starts the resume countdown.
  void pauseToggle();
  // Opens the crash screen (the player car calls it once the impact sound is over).
  void Crashed();
  // Continues after a crash for one diamond. The button is disabled when that is not on offer; the
  // operation itself does not check the diamonds.
  void ContinueWithDia();
  void returntomenu();
  void Restart();
  // Rewrites the pause menu's figures (also after a reward changed the diamonds).
  void WriteStats();
  void DiamondShow();

  // --- side panel, cruise control, seat mode, radio (RadioHudSidePanel.cpp) ---
  // Cruise control on (holding the car's speed as its floor) or off.
  void CruiseControl();
  // The side panel's toggle: opens it (closed or the radio strip) with a fresh 10-second auto-hide;
  // on the open panel folds it to the radio strip while the radio plays, else closes it (and leaves
  // seat mode). The auto-hide folds or closes it the same way.
  void Toggle();
  // Folds the open panel to the radio strip.
  void Sleeper();
  // The radio button: the car's radio on or off, the icon green or white.
  void RadioToggle();
  // The station buttons: x = 1 the next station, -1 the previous.
  void NextStation(int x);
  // The volume slider moved: the radio takes its value.
  void VolumeChanger();
  // Seat mode on (the game stands still, sound paused, the seat arrows shown) or off.
  void SeatModeToggle();
  // A seat arrow pressed: -1/1 move the seat back/forward, -2/2 down/up, 0.05 units a second of real
  // time, at most 0.05 from where it started. ReleaseSeat: let go.
  void MoveSeat(int x);
  void ReleaseSeat();
  // Colour grading and ambient light for the profile's quality.
  void QualitySey();

  // --- read by tests and the autopilot ---
  bool paused() const;            // pause menu shown
  bool crashScreenShown() const;  // crash screen shown
  bool resuming() const { return pauseBreaking; }
  bool continueOffered() const;  // the continue button takes presses
  float countdownLeft() const { return pausetimer; }
  cabin::SceneObject* seatAnchor() const { return CamPar.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The four sections of a frame.
  void CrashOfferStep(float realDt);
  void SidePanelStep(float dt);
  void SeatStep(float realDt);
  bool RadioOn() const;
  void ShowStationButtons(bool shown);
  void CountdownStep(float realDt);

  void MakeSeatAnchor();
  void FindSceneParts();
  void CloseOffer();
  void ShowCountdown();
  void FillCrashTexts();
  void TickSound();
  long long WholeKilometres() const;
  void WriteNextCityLine(const cabin::Ref<cabin::Text>& label) const;
  long long DrivePoints() const;

  // The banner arrives with the adverts; without "AdObj" each of these does nothing.
  void BannerLoadIfIdle();
  void BannerDestroy(bool clearOnMenu, bool clearHasAd);
  void BannerNoLongerWanted();
  bool BannerShown() const;

  cabin::Ref<RoadEngine> road_;
  cabin::Ref<PathFollover> car_;
  cabin::Ref<PointCollector> points_;
  int shownCount_ = 0;  // the countdown digit on show, so each new one ticks once
};

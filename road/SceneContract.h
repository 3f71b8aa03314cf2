#pragma once
// How the game's components find one another: the scene names, the object names looked up with
// cabin::Find, the tags looked up with cabin::FindWithTag / CompareTag, and the operations reached
// by name with SendMessage (among them the ones the publisher's host calls back). Each is spelled
// once, here; code uses the constants, so a misspelt name is a compile error instead of a lookup
// that silently finds nothing.
#include <string_view>

#include "cabin/render/Camera.h"

// Scenes, by the name they are registered and loaded under (the loading scene goes by its index).
namespace SceneName {
inline constexpr std::string_view MainMenu = "MainMenu";      // the garage
inline constexpr std::string_view PlayScene = "PlayScene";    // the drive
inline constexpr std::string_view EngineDemo = "EngineDemo";  // the engine's demonstration scene
inline constexpr std::string_view Loading = "Loading";        // the loading scene, for --scene
inline constexpr int kLoadingIndex = 2;                       // the loading scene's build index
}  // namespace SceneName

// Objects found by name. A lookup by name finds only active objects.
namespace ObjectName {
// The drive.
inline constexpr std::string_view RoadEngine = "RoadEngine";            // carries RoadEngine
inline constexpr std::string_view Canvas = "Canvas";                    // the drive's HUD canvas: the HUD
                                                                        // controller, MobileInputs, the
                                                                        // in-game options panel
inline constexpr std::string_view ADSManager = "ADSManager";            // the rewarded video of the pause
                                                                        // screen; the host rewards it
inline constexpr std::string_view CarCruiseObject = "CarCruiseObject";  // the cruise-control marker
inline constexpr std::string_view Farlar = "Farlar";                    // the headlight beam and light
inline constexpr std::string_view CamRota = "CamRota";                  // the cabin view's rotator
inline constexpr std::string_view Distancer = "Distancer";              // the player car's sample point
inline constexpr std::string_view InGameStations = "InGameStations";    // the drive's station list
// The garage.
inline constexpr std::string_view MainCanvas = "MainCanvas";          // MenuEngine; the host rewards it
inline constexpr std::string_view SpecialCheck = "SpecialCheck";      // gates the play/unlock button
inline constexpr std::string_view HazarIconPoint = "HazarIconPoint";  // feature-icon markers inside
inline constexpr std::string_view LightsIcon = "LightsIcon";          // every car model (the shown
inline constexpr std::string_view SunRoofPoint = "SunRoofPoint";      // car's are the active ones)
// Every scene.
inline constexpr std::string_view AdObj = "AdObj";          // the persistent banner, kept over loads
inline constexpr std::string_view ADManager = "ADManager";  // the ad bridge's persistent holder
}  // namespace ObjectName

// Tags. A lookup by tag finds only active objects.
namespace Tag {
inline constexpr std::string_view Player = "Player";              // the player car / the garage's shown car
inline constexpr std::string_view AccidentZone = "AccidentZone";  // accident props: crash the player,
                                                                  // stop the traffic
inline constexpr std::string_view Radios = "Radios";              // the car's station set in use
inline constexpr std::string_view Mirrors = "Mirrors";            // receives the message Mirrors
inline constexpr std::string_view Hands = "Hands";                // receives the message Hands
inline constexpr std::string_view MainCamera = cabin::Camera::kMainTag;  // the engine's main camera
inline constexpr std::string_view DemoCar = "DemoCar";                   // the engine demonstration's cars
}  // namespace Tag

// Operations reached by name (SendMessage), with the argument each takes.
namespace Message {
// The drive's HUD controller on "Canvas".
inline constexpr std::string_view pauseToggle = "pauseToggle";        // none: pause, or resume
inline constexpr std::string_view CruiseControl = "CruiseControl";    // none: cruise control on/off
inline constexpr std::string_view DiamondShow = "DiamondShow";        // none: show the diamond pick-up
inline constexpr std::string_view Toggle = "Toggle";                  // none: open/fold/close the side panel
inline constexpr std::string_view SeatModeToggle = "SeatModeToggle";  // none: seat mode on/off
inline constexpr std::string_view MoveSeat = "MoveSeat";              // int: -1/1 back/forward, -2/2 down/up
inline constexpr std::string_view ReleaseSeat = "ReleaseSeat";        // none: a seat arrow let go
// The camera shake.
inline constexpr std::string_view ShakeOnce = "ShakeOnce";  // none: one short shake
// The player car's radio.
inline constexpr std::string_view Radio = "Radio";  // none: switch the radio on/off
// The options, to the objects tagged Mirrors and Hands.
inline constexpr std::string_view Mirrors = "Mirrors";  // int: 1 shows the mirrors
inline constexpr std::string_view Hands = "Hands";      // int: 1 shows the driver's hands
// The garage, to the shown car and to the components on "MainCanvas".
inline constexpr std::string_view ShownCarChanged = "ShownCarChanged";  // none: another car is shown
inline constexpr std::string_view DestroyBanner = "DestroyBanner";      // none: on AdObj, hide the banner
// The publisher's host, calling back.
inline constexpr std::string_view GiftGema = "GiftGema";        // none: on MainCanvas, the "Gema" video
inline constexpr std::string_view GiftPots = "GiftPots";        // none: on MainCanvas, the "Pots" video
inline constexpr std::string_view Reward = "Reward";            // none: on ADSManager, "PauseGems"
inline constexpr std::string_view setMoreGame = "setMoreGame";  // string: the host's answer
inline constexpr std::string_view setPolicy = "setPolicy";      // string: the host's answer
inline constexpr std::string_view setEmail = "setEmail";        // string: the host's answer
}  // namespace Message

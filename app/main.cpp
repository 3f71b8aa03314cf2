// cabinroad: parses the command line, builds the engine (headless or windowed), loads the first
// scene and runs frames until the limit, a quit request or a signal; then flushes and summarises.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "GameIdentity.h"
#include "LaunchClock.h"
#include "RunLoop.h"
#include "cabin/Application.h"
#include "cabin/DataFolder.h"
#include "cabin/Desktop.h"
#include "cabin/Engine.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/Printable.h"
#include "cabin/Scene.h"
#include "cabin/Time.h"
#include "cabin/audio/SdlAudio.h"
#include "cabin/services/DesktopServices.h"
#include "cabin/ui/Fonts.h"
#include "radio/HudnRadio.h"
#include "road/GameQuality.h"
#include "road/SceneContract.h"
#include "scenes/CityPictureBank.h"
#include "scenes/CockpitSummary.h"
#include "scenes/DriveSummary.h"
#include "scenes/EngineDemo.h"
#include "scenes/GameScenes.h"
#include "scenes/PictureBank.h"
#include "scenes/ScoringSummary.h"
#include "scenes/TrafficSummary.h"
#include "scenes/menu/GarageSummary.h"
#include "scenes/sound/SoundBank.h"
#include "tools/Autopilot.h"
#include "tools/SummaryLine.h"

namespace {

std::atomic<bool> stopSignal{false};

void OnSignal(int) { stopSignal = true; }

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

std::string FirstScene(const CommandLine& cl) {
  if (!cl.scene.empty()) return cl.scene;
  for (std::string_view name : {SceneName::MainMenu, SceneName::PlayScene, SceneName::EngineDemo})
    if (cabin::SceneManager::Exists(name)) return std::string(name);
  return std::string(SceneName::EngineDemo);
}

cabin::DesktopOptions DesktopOptionsOf(const CommandLine& cl) {
  cabin::DesktopOptions desktop;
  desktop.width = cl.windowWidth;
  desktop.height = cl.windowHeight;
  desktop.fullscreen = cl.fullscreen;
  return desktop;
}

// Opening the profile waits on the disk (its checks and its backup copy, each synced), so it runs on
// a worker while the main thread opens the window.
std::future<std::unique_ptr<cabin::PersistentStore>> StartOpeningProfile(const std::string& path) {
  return std::async(std::launch::async, [path] { return cabin::PersistentStore::Open(path); });
}

RunLoop::Limits LimitsOf(const CommandLine& cl) {
  // Headless frames last exactly 1/60 s, so --seconds is a frame count there; a window counts the
  // real (unscaled) frame time instead, so a paused game still ends.
  RunLoop::Limits limits;
  if (cl.headless || !cl.seconds)
    limits.frames = cl.FrameLimit();
  else
    limits.realSeconds = *cl.seconds;
  return limits;
}

void PrintSummary(const CommandLine& cl, const RunLoop& loop) {
  SummaryLine summary;
  summary.Add("scene", cabin::SceneManager::ActiveSceneName());
  summary.Add("frames", loop.frames());
  summary.Add("game_seconds", cabin::Time::time());
  summary.Add("wall_ms", loop.wallMs());
  summary.Add("mean_frame_us", loop.stats().MeanMicros());
  if (!cl.headless) {
    summary.Add("render", true);
    summary.Add("frame_ms_mean", loop.stats().MeanMicros() / 1000.0);
    summary.Add("frame_ms_p99", loop.stats().PercentileMicros(0.99) / 1000.0);
    const cabin::RenderFrameStats gl = cabin::LastRenderFrameStats();
    summary.Add("draw_calls", gl.drawCalls);
    summary.Add("triangles", gl.triangles);
    summary.Add("render_passes", gl.renderPasses);
    if (const auto shown = cabin::FirstFramePresentedAt())
      summary.Add("first_frame_ms", LaunchClock::MsTo(*shown));
  }
  AddEngineDemoSummary(summary);
  AddDriveSummary(summary);
  AddGarageSummary(summary);
  if (cabin::SceneManager::ActiveSceneName() == SceneName::PlayScene) {
    AddTrafficSummary(summary);
    AddScoringSummary(summary);
  }
  AddCockpitSummary(summary);
  if (cl.autopilot) AddAutopilotSummary(summary);
  std::printf("%s\n", summary.ToJson().c_str());
}

// Where start-up time goes, in the log: milliseconds since launch at each step.
void NoteStartupStep(const char* step) {
  cabin::Log("startup: " + std::string(step) + " at " +
             std::to_string(static_cast<int>(LaunchClock::MsSoFar())) + " ms");
}

void RegisterScenes() {
  RegisterEngineDemo();
  RegisterGameScenes();
}

}  // namespace

int main(int argc, char** argv) {
  UseGameIdentity();
  CommandLine cl;
  std::string error;
  if (!cl.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::Usage(), stdout);
    return 0;
  }
  if (!cl.headless && !HasDisplay()) {
    std::fprintf(stderr, "cabinroad: no display found (DISPLAY is not set); run with --headless\n");
    return 2;
  }
  // Synthesis takes a while, and so do finding the fonts and loading the GL driver; they run beside
  // the rest of start-up, and the first scene waits only for a sound it needs that is not made yet,
  // for the fonts, or (opening the window) for the driver.
  SoundBank::StartPreloading();
  cabin::StartFindingFonts();
  if (!cl.headless) cabin::StartLoadingGlDriver();
  if (!cl.logFile.empty() && !cabin::SetLogFile(cl.logFile)) return 2;
  std::string looked;
  const std::string data = cabin::FindDataFolder(cabin::ExecutablePath(), looked);
  if (data.empty()) {
    // Without its tables the game would drive an empty road; better to say so and stop.
    std::fprintf(stderr,
                 "cabinroad: the game data was not found (looked in %s); set CABIN_DATA to the data folder\n",
                 cabin::Printable(looked).c_str());
    return 1;
  }
  cabin::Application::SetDataPath(data);

  RegisterScenes();
  const std::string sceneName = FirstScene(cl);
  const int sceneIndex = cabin::SceneManager::IndexOf(sceneName);
  if (sceneIndex < 0) {
    std::fprintf(stderr, "cabinroad: unknown scene %s\n", cabin::Quoted(sceneName).c_str());
    return 2;
  }
  // The drive's drawn pictures are drawn on a worker from launch when the drive is the first scene;
  // otherwise from the first frame on, so that they do not take cores from the scene being built.
  const bool driveFirst = sceneName == SceneName::PlayScene;
  if (cl.headless || driveFirst) PictureBank::StartPreloading();
  CityPictureBank::StartDrawing(driveFirst);  // the cities' postcards, from the data found above

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  const std::string profilePath = cl.profile.empty() ? cabin::PersistentStore::DefaultPath() : cl.profile;
  auto openingProfile = StartOpeningProfile(profilePath);
  // The window stays hidden until the profile is open, so a launch that stops for the profile shows
  // nothing.
  cabin::OpenedDesktopPtr window;
  if (!cl.headless && !(window = cabin::OpenDesktopWindow(DesktopOptionsOf(cl)))) {
    std::fprintf(stderr, "cabinroad: no display; use --headless\n");
    return 2;
  }
  std::unique_ptr<cabin::PersistentStore> store = openingProfile.get();
  // The store has said why in one line: another game holds this profile, or the path cannot be one.
  if (!store) return 1;
  cabin::PersistentStore::SetCurrent(store.get());

  cabin::Application::SetHeadless(cl.headless);
  if (cl.quality)
    GameQuality::OverrideForThisRun(*cl.quality);
  else
    GameQuality::ApplyStored();
  cabin::Engine engine(cl.seed);
  engine.SetStore(store.get());
  // The renderer's warm-up starts here, at the quality just read, before the rest is set up.
  if (!cl.headless && !cabin::InstallDesktop(engine, DesktopOptionsOf(cl), std::move(window))) {
    std::fprintf(stderr, "cabinroad: no display; use --headless\n");
    return 2;
  }
  cabin::InstallDesktopServices();
  if (cl.autopilot) EnableAutopilot();
  HudnRadio::SwitchOnAtDriveStart(cl.radio);
  cabin::Application::SetFocusLostHook([&store] { store->Flush(); });
  NoteStartupStep(cl.headless ? "engine ready" : "engine, window and renderer ready");
  engine.world().LoadNow(sceneIndex);
  NoteStartupStep("first scene built");

  RunLoop loop(engine, cl.headless);
  // Opening the sound device can take a tenth of a second; until it is open the frames pull their
  // sound as a headless run does, so nothing is lost but the first frame's few milliseconds of it.
  // Without a device it logs once and the game runs on.
  if (!cl.headless)
    loop.AfterFirstFrame([&engine] {
      cabin::InstallSdlAudio(engine);
      PictureBank::StartPreloading();  // does nothing when started at launch
    });
  loop.Run(LimitsOf(cl), stopSignal);
  if (stopSignal) cabin::Log("cabinroad: stopped by signal");
  if (const auto shown = cabin::FirstFramePresentedAt())
    cabin::Log("startup: first frame shown at " +
               std::to_string(static_cast<int>(LaunchClock::MsTo(*shown))) + " ms");
  // Headless runs draw nothing, so there the request only earns a log line.
  const bool screenshotFailed =
      !cl.screenshot.empty() && !cabin::SaveScreenshot(cl.screenshot) && !cl.headless;
  store->Flush();
  if (cl.summary) PrintSummary(cl, loop);
  return screenshotFailed ? 1 : 0;
}

#pragma once
// What a test of the real drive scene needs around its Engine: a headless run, a fresh profile in a
// temporary folder, the desktop services and the game's scenes — and all of it put back afterwards.
// Declare it before the Engine so the profile outlives the engine's last flush.
#include <memory>

#include "cabin/Application.h"
#include "cabin/Log.h"
#include "cabin/PersistentStore.h"
#include "cabin/services/DesktopServices.h"
#include "cabin/services/Services.h"
#include "scenes/GameScenes.h"
#include "store/StoreTestSupport.h"
#include "tools/Autopilot.h"

class DriveSession {
 public:
  DriveSession() {
    cabin::SetLogQuiet(true);
    cabin::Application::SetHeadless(true);
    store_ = cabin::PersistentStore::Open((dir_.path() / "profile.sqlite").string());
    cabin::PersistentStore::SetCurrent(store_.get());
    cabin::InstallDesktopServices();
    RegisterGameScenes();
  }
  ~DriveSession() {
    EnableAutopilot(false);
    cabin::Services::ResetAll();
    cabin::PersistentStore::SetCurrent(nullptr);
    cabin::SetLogQuiet(false);
  }
  DriveSession(const DriveSession&) = delete;
  DriveSession& operator=(const DriveSession&) = delete;

  cabin::PersistentStore& store() { return *store_; }

 private:
  storetest::TempDir dir_;
  std::unique_ptr<cabin::PersistentStore> store_;
};

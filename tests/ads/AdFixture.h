/*
 * Base fixture that replaces three services with recorders in its constructor, so they are in
 * place before a test builds its scene. Services owns the recorders, and the raw pointers let
 * tests fire events and read what was recorded.
 */
#pragma once
// A fresh profile with recording advert SDK, publisher host and browser, for the placement tests.
#include <memory>

#include "cabin/Engine.h"
#include "cabin/fakes/RecordingAdSdk.h"
#include "cabin/fakes/RecordingBrowser.h"
#include "cabin/fakes/RecordingPublisherHost.h"
#include "cabin/services/Services.h"
#include "support/DriveSession.h"

class AdFixture : public ::testing::Test {
 protected:
  AdFixture() {
    auto s = std::make_unique<cabin::RecordingAdSdk>();
    sdk = s.get();
    cabin::Services::SetAdSdk(std::move(s));
    auto h = std::make_unique<cabin::RecordingPublisherHost>();
    host = h.get();
    cabin::Services::SetPublisherHost(std::move(h));
    auto b = std::make_unique<cabin::RecordingBrowser>();
    browser = b.get();
    cabin::Services::SetBrowser(std::move(b));
  }
  void Frames(int n) { engine.RunFrames(n); }
  // Counts 60 frames to the second and rounds to the nearest: 9.9 s becomes 594 frames.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Declared before the engine, so it is constructed first and destroyed last.
  DriveSession session;
  cabin::Engine engine{1};
  cabin::RecordingAdSdk* sdk = nullptr;
  cabin::RecordingPublisherHost* host = nullptr;
  cabin::RecordingBrowser* browser = nullptr;
};

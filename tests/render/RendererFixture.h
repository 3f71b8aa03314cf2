#pragma once
// What every picture test of the renderer starts from: the GL renderer on the shared offscreen
// window at quality 2, and one main camera at the origin clearing to black. Skips the test where no
// OpenGL 3.3 can be had. Settings and the quality level are put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Scene.h"
#include "cabin/render/Camera.h"
#include "cabin/render/RenderSettings.h"
#include "desktop/SdlWindow.h"
#include "render/OffscreenWindow.h"
#include "render/gl/GlRenderer.h"

namespace rendertest {

class RendererFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    cabin::RenderSettings::Reset();
    oldQuality_ = cabin::Application::qualityLevel();
    cabin::Application::SetQualityLevel(2);
    window_ = OffscreenWindow();
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context, not even offscreen";
    renderer_ = std::make_unique<cabin::GlRenderer>(window_, false);
    ASSERT_TRUE(renderer_->ready());
    cabin::SceneObject& eye = cabin::CreateObject("Eye");
    eye.SetTag("MainCamera");
    camera_ = &eye.AddComponent<cabin::Camera>();
    camera_->clearFlags = cabin::Camera::Clear::SolidColor;
    camera_->backgroundColor = cabin::Vec4(0, 0, 0, 1);
  }
  void TearDown() override {
    renderer_.reset();
    cabin::RenderSettings::Reset();
    cabin::Application::SetQualityLevel(oldQuality_);
  }

  cabin::Engine engine;
  cabin::Camera* camera_ = nullptr;
  std::shared_ptr<cabin::SdlWindow> window_;
  std::unique_ptr<cabin::GlRenderer> renderer_;
  int oldQuality_ = 2;
};

}  // namespace rendertest

#pragma once
// A 1920 x 1080 screen with one canvas, and helpers to place UI objects and to click with the mouse
// or a finger through the real input path.
#include <gtest/gtest.h>

#include <string>

#include "cabin/Application.h"
#include "cabin/Engine.h"
#include "cabin/Input.h"
#include "cabin/Scene.h"
#include "cabin/ui/Canvas.h"
#include "cabin/ui/Image.h"
#include "cabin/ui/RectTransform.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    oldWidth_ = cabin::Application::screenWidth();
    oldHeight_ = cabin::Application::screenHeight();
    cabin::Application::SetScreenSize(1920, 1080);
    canvasObject = &cabin::CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<cabin::Canvas>();
  }
  void TearDown() override { cabin::Application::SetScreenSize(oldWidth_, oldHeight_); }

  // An image with its bottom-left corner at (x, y) of its parent's bottom-left, in canvas units.
  cabin::Image& AddImage(const std::string& name, float x, float y, float w, float h,
                         cabin::SceneObject* parent = nullptr) {
    cabin::SceneObject& o = cabin::CreateObject(name, parent ? parent : canvasObject);
    cabin::RectTransform::Of(o).Place({0, 0}, {0, 0}, {x, y}, {w, h});
    return o.AddComponent<cabin::Image>();
  }

  void MouseDown(cabin::Vec2 at) {
    cabin::Input::SetMousePosition(at);
    cabin::Input::SetMouseButton(0, true);
    engine.RunFrames(1);
  }
  void MouseUp(cabin::Vec2 at) {
    cabin::Input::SetMousePosition(at);
    cabin::Input::SetMouseButton(0, false);
    engine.RunFrames(1);
  }
  void Click(cabin::Vec2 at) {
    MouseDown(at);
    MouseUp(at);
  }

  cabin::Engine engine;
  cabin::SceneObject* canvasObject = nullptr;
  cabin::Canvas* canvas = nullptr;

 private:
  int oldWidth_ = 0;
  int oldHeight_ = 0;
};

#pragma once
// Turns window, keyboard, mouse, touch and game-controller events into cabin::Input at the start of
// every frame, and window events into Application calls (size, focus, quit).
#include <SDL.h>

#include <array>
#include <memory>

#include "cabin/EngineSystem.h"
#include "cabin/Math.h"

namespace cabin {

class SdlWindow;

class SdlEventPump : public EngineSystem {
 public:
  explicit SdlEventPump(std::shared_ptr<SdlWindow> window);
  ~SdlEventPump() override;
  const char* Name() const override { return "SdlEventPump"; }
  void OnPollEvents() override;

 private:
  void Handle(const SDL_Event& e);
  void HandleWindow(const SDL_WindowEvent& e);
  void HandleKey(const SDL_KeyboardEvent& e);
  void HandleFinger(const SDL_TouchFingerEvent& e);
  void HandleController(const SDL_Event& e);
  // Window coordinates (origin top-left) to pixels with origin bottom-left.
  Vec2 MousePixels(int x, int y) const;
  // Pointer id of a finger (1..kMaxFingers), allocating a slot on touch-down; 0 when all are taken.
  int FingerPointer(SDL_FingerID finger, bool allocate);

  static constexpr int kMaxFingers = 9;  // pointer 0 is the mouse
  std::shared_ptr<SdlWindow> window_;
  std::array<SDL_FingerID, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
};

}  // namespace cabin

#pragma once
// Turns window, keyboard, mouse, touch and game-controller events into cabin::Input at the start of
// every frame, and window events into Application calls (size, focus, quit).
#include <array>
#include <cstdint>
#include <memory>

#include "cabin/EngineSystem.h"
#include "cabin/Math.h"

union SDL_Event;
struct _SDL_GameController;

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
  void HandleWindow(const SDL_Event& e);
  void HandleKey(const SDL_Event& e);
  void HandleFinger(const SDL_Event& e);
  void HandleController(const SDL_Event& e);
  // Window coordinates (origin top-left) to pixels with origin bottom-left.
  Vec2 MousePixels(int x, int y) const;
  // Pointer id of a finger (1..kMaxFingers), allocating a slot on touch-down; 0 when all are taken.
  int FingerPointer(int64_t finger, bool allocate);

  static constexpr int kMaxFingers = 9;  // pointer 0 is the mouse
  std::shared_ptr<SdlWindow> window_;
  std::array<int64_t, kMaxFingers> fingers_{};
  std::array<bool, kMaxFingers> fingerUsed_{};
  _SDL_GameController* controller_ = nullptr;
  int32_t controllerId_ = -1;
};

}  // namespace cabin

#pragma once
// A subsystem that the engine drives at fixed points of the frame (physics, UI events, audio mixing,
// rendering). Each has a headless and, where it matters, a windowed implementation.
namespace cabin {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* Name() const = 0;
  // First thing in a frame: gather window and device events into Input.
  virtual void OnPollEvents() {}
  // After input was gathered, before the fixed steps (UI pointer events go here).
  virtual void OnInput() {}
  // After every round of FixedUpdate.
  virtual void OnFixedStep() {}
  // After LateUpdate: draw the frame (windowed renderers), or nothing (headless).
  virtual void OnRender() {}
  // At the very end of the frame with its real length (headless audio pulls samples here).
  virtual void OnFrameEnd(double /*realDeltaSeconds*/) {}
  // Just before the scene is replaced, and after the new one is built.
  virtual void OnSceneUnloading() {}
  virtual void OnSceneLoaded() {}
};

}  // namespace cabin

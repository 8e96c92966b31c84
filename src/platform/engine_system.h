#pragma once
// A subsystem plugged into the loop (physics, UI input, tweens, drawing, audio). The engine
// calls each hook at its place in the frame, in the order the systems were added.
namespace Platform {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Step 2, once per fixed physics step.
  virtual void FixedStep([[maybe_unused]] float step_seconds) {}
  // Step 3: pointer events to the UI controls.
  virtual void DispatchPointer() {}
  // Step 5, after the routines: tweens advance.
  virtual void AfterUpdate() {}
  // Step 7.
  virtual void Draw() {}
  // Just before objects destroyed this frame go.
  virtual void BeforeDestroy() {}
};

}  // namespace Platform

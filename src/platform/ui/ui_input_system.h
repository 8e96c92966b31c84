#pragma once
// Sends the frame's pointer events to the UI controls (loop step 3), the same way in the
// window and headless: tests queue PointerEvents on engine.input() and run a frame.
//
// A press goes to the first object, from the top-most graphic under the pointer upward, that
// handles presses (or else clicks); the release goes to that same object, and a click
// follows when the release is over it too. A press that lands on a graphic with no handler
// above it (a popup's backdrop) is taken by that graphic and reaches nothing below.
#include "platform/engine_system.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class Engine;
class GameObject;

class UiInputSystem final : public EngineSystem {
 public:
  explicit UiInputSystem(Engine& engine) : engine_(engine) {}

  void DispatchPointer() override;
  // One event now (DispatchPointer sends each of the frame's events through this).
  void Dispatch(const PointerEvent& event);

  // The object holding the current press; none while the pointer is up.
  GameObject* pressedObject() const { return press_.get(); }
  // The object of the graphic the last event was over.
  GameObject* hoveredObject() const { return hover_.get(); }

 private:
  Engine& engine_;
  Handle<GameObject> press_;
  Handle<GameObject> hover_;
  Vec2 press_position_{};
  bool down_ = false;
};

}  // namespace Platform

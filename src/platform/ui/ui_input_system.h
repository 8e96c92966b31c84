#pragma once
// Sends the frame's pointer events to the UI controls (loop step 3), the same way in the
// window and headless: tests queue PointerEvents on engine.input() and run a frame.
//
// A press goes to the first object, from the top-most graphic under the pointer upward, that
// handles presses (or else clicks); the release goes to that same object, and a click
// follows when the release is over it too. A press that lands on a graphic with no handler
// above it (a popup's backdrop) is taken by that graphic and reaches nothing below.
//
// The keyboard's typing goes to the one text field that holds it: a press anywhere else
// makes that field commit and let go; Tab moves the keyboard to the next field shown (with
// none holding it, to the first).
#include <vector>

#include "platform/engine_system.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/ui/pointer_events.h"

namespace Platform {

class Engine;
class GameObject;
class TextField;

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

  // The text field holding the keyboard; none while the keys are the game's.
  TextField* textFocus() const { return text_focus_.get(); }
  // For TextField: Focus and Blur keep this up to date (Focus makes the field before commit).
  void SetTextFocus(TextField* field);
  // The fields shown, in the order they were shown (Tab's order).
  void AddTextField(TextField* field);
  void RemoveTextField(TextField* field);

 private:
  void DispatchTyping();

  Engine& engine_;
  Handle<GameObject> press_;
  Handle<GameObject> hover_;
  Vec2 press_position_{};
  bool down_ = false;
  Handle<TextField> text_focus_;
  std::vector<Handle<TextField>> text_fields_;
};

}  // namespace Platform

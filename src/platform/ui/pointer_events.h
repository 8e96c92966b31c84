#pragma once
// Pointer handlers. A component that implements one of these receives that event when the
// UI input system sends it to the component's object: the press goes to the first object,
// from the graphic hit upward through its parents, that handles presses (or, failing that,
// clicks); the release goes to the same object wherever the pointer is then; the click
// follows the release when the pointer is still over that object. Every handling component
// of the object gets the event, in component order.
#include "platform/math.h"

namespace Platform {

class GameObject;

struct PointerEventData {
  Vec2 position;       // screen pixels, origin bottom left
  Vec2 pressPosition;  // where the press began
  GameObject* pointerPress = nullptr;       // the object that took the press
  GameObject* pointerCurrentRaycast = nullptr;  // the object of the graphic under the pointer
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace Platform

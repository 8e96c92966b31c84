/*
 * Applies queued input once per frame and answers questions about it. BeginFrame makes what was
 * queued since the last frame this frame's events, then works through them in order to get the
 * held keys, the pointer's position and its button state. The static Input and Screen calls keep
 * nothing themselves; they go to the state of the engine that Engine::Current() returns.
 */
#include "platform/input.h"

#include "platform/engine.h"

namespace Platform {

// Looks at the events, not the held state, so a key pressed and released within one frame still
// counts.
bool InputState::keyPressedThisFrame(Key key) const {
  for (const KeyEvent& event : key_events_)
    if (event.key == key && event.down) return true;
  return false;
}

void InputState::BeginFrame() {
  // Swapping before clearing throws away last frame's events and lets both vectors keep their
  // storage.
  key_events_.swap(queued_keys_);
  queued_keys_.clear();
  text_events_.swap(queued_text_);
  queued_text_.clear();
  for (const KeyEvent& event : key_events_)
    if (event.key != Key::Count) key_held_[Index(event.key)] = event.down;
  frame_events_.swap(queued_);
  queued_.clear();
  pressed_ = released_ = false;
  for (const auto& event : frame_events_) {
    position_ = event.position;
    if (event.phase == PointerPhase::Down) {
      held_ = true;
      pressed_ = true;
    } else if (event.phase == PointerPhase::Up) {
      // An Up without a held press is no release. Down and Up in one frame leave pressed_ and
      // released_ set and held_ false.
      if (held_) released_ = true;
      held_ = false;
    }
  }
}

Vec3 Input::mousePosition() { return Engine::Current().input().position(); }
bool Input::GetMouseButton(int button) { return button == 0 && Engine::Current().input().held(); }
bool Input::GetMouseButtonDown(int button) { return button == 0 && Engine::Current().input().pressedThisFrame(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && Engine::Current().input().releasedThisFrame(); }
int Input::touchCount() {
  const auto& input = Engine::Current().input();
  // The touch still counts in the frame that ends it.
  return input.held() || input.releasedThisFrame() ? 1 : 0;
}
void Input::SetMultiTouchEnabled(bool enabled) { Engine::Current().input().multiTouchEnabled = enabled; }
bool Input::multiTouchEnabled() { return Engine::Current().input().multiTouchEnabled; }
bool Input::GetKey(Key key) { return Engine::Current().input().keyHeld(key); }
bool Input::GetKeyDown(Key key) { return Engine::Current().input().keyPressedThisFrame(key); }
float Input::aimAxis() { return Engine::Current().input().aimAxis(); }

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }
ScreenOrientation Screen::orientation() {
  const auto& s = Engine::Current().screen();
  return s.width > s.height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}
void Screen::SetSleepTimeout(int timeout) { Engine::Current().screen().sleepTimeout = timeout; }
int Screen::sleepTimeout() { return Engine::Current().screen().sleepTimeout; }

}  // namespace Platform

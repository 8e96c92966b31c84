#pragma once
// The pointer (mouse or single touch) in screen pixels: origin at the bottom left, y up;
// the keys the game answers to and a game controller's aiming stick. Backends queue raw
// events; the engine applies them at the start of each frame, so a press and its release
// in the same frame are both seen, in order.
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace Platform {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase;
  Vec2 position;
};

// The keys the game reads, whatever device they come from: a keyboard's keys or a game
// controller's buttons (A is Enter, B is Escape, Start is Pause, the pad's arrows are the
// arrow keys). Fullscreen (F11, Alt+Enter) and the screenshot key are the window's own.
enum class Key { Escape, Enter, Space, Up, Down, Left, Right, F, Pause, Count };

struct KeyEvent {
  Key key;
  bool down;
};

// Typing, for the text field that holds the keyboard: text typed, an input method's
// composition still being made, and the editing keys (a held key's repeats included).
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter, Escape, Tab };

struct TextInputEvent {
  enum class Kind { Typed, Composing, Edit };
  Kind kind = Kind::Typed;
  std::string text;              // Typed and Composing: UTF-8 (Composing: empty ends it)
  int cursor = 0;                // Composing: the caret within the composition, in characters
  EditKey key = EditKey::Enter;  // Edit
};

class InputState {
 public:
  // From a backend or a test: takes effect at the next frame.
  void Queue(PointerEvent event) { queued_.push_back(event); }
  void Queue(KeyEvent event) { queued_keys_.push_back(event); }
  void Queue(TextInputEvent event) { queued_text_.push_back(std::move(event)); }
  // Pointer events not applied yet are dropped, and key events taken away (a replay being
  // watched: the watcher's presses are not the recorded player's).
  void DropQueued() { queued_.clear(); }
  // The pointer events waiting for the next frame.
  const std::vector<PointerEvent>& queuedPointer() const { return queued_; }
  std::vector<KeyEvent> TakeQueuedKeys() { return std::exchange(queued_keys_, {}); }
  // A controller stick's sideways lean, -1 (left) to 1 (right); 0 at rest. Takes effect at once.
  void SetAimAxis(float value) { aim_axis_ = value; }

  // Loop step 1.
  void BeginFrame();

  Vec2 position() const { return position_; }
  bool held() const { return held_; }
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  // The events applied this frame, in order (the UI dispatches these).
  const std::vector<PointerEvent>& frameEvents() const { return frame_events_; }

  // The key changes applied this frame, in order.
  const std::vector<KeyEvent>& keyEvents() const { return key_events_; }
  bool keyHeld(Key key) const { return key_held_[Index(key)]; }
  bool keyPressedThisFrame(Key key) const;
  float aimAxis() const { return aim_axis_; }
  // Forgets the held keys (the window lost focus, so their releases go elsewhere).
  void ReleaseKeys() { key_held_.fill(false); }

  // The typing applied this frame, in order (the text field holding the keyboard takes it).
  const std::vector<TextInputEvent>& textEvents() const { return text_events_; }

  bool multiTouchEnabled = false;
  // Set by the UI while a text field holds the keyboard: the window then turns the system's
  // text input on (an input method, a touch screen's keyboard) and sends the keys as typing,
  // not as the game's keys. The field's box, in screen pixels, is where an input method may
  // put its candidates.
  bool textInputWanted = false;
  Vec2 textInputMin{}, textInputMax{};

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

  std::vector<KeyEvent> queued_keys_;
  std::vector<KeyEvent> key_events_;
  std::vector<TextInputEvent> queued_text_;
  std::vector<TextInputEvent> text_events_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> key_held_{};
  float aim_axis_ = 0;
  std::vector<PointerEvent> queued_;
  std::vector<PointerEvent> frame_events_;
  Vec2 position_{};
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
};

// Static access for game code.
class Input {
 public:
  static Vec3 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static int touchCount();
  static void SetMultiTouchEnabled(bool enabled);
  static bool multiTouchEnabled();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static float aimAxis();
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenState {
  int width = 1080;
  int height = 1920;
  int sleepTimeout = -2;  // the system setting
  // Set by the window when what it shows may have been lost (shown again, uncovered,
  // resized): the next draw renders even a picture that has not changed.
  bool redrawNeeded = true;
  // A new picture has been rendered since the window last presented one (the window
  // clears it as it presents). While it is not set, the picture shown still stands and
  // the window is not presented again.
  bool redrawn = true;
};

class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static int width();
  static int height();
  static ScreenOrientation orientation();
  static void SetSleepTimeout(int timeout);
  static int sleepTimeout();
};

}  // namespace Platform

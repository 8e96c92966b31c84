#pragma once
// The pointer (mouse or single touch) in screen pixels: origin at the bottom left, y up.
// Backends queue raw events; the engine applies them at the start of each frame, so a
// press and its release in the same frame are both seen, in order.
#include <utility>
#include <vector>

#include "platform/math.h"

namespace Platform {

enum class PointerPhase { Down, Move, Up };

// The few keys the game itself listens to.
enum class KeyCode { Escape, Space, F };

struct PointerEvent {
  PointerPhase phase;
  Vec2 position;
};

class InputState {
 public:
  // From a backend or a test: takes effect at the next frame.
  void Queue(PointerEvent event) { queued_.push_back(event); }
  // Pointer events not applied yet are dropped (a replay being watched takes no presses).
  void DropQueued() { queued_.clear(); }
  // Key presses, kept until someone takes them.
  void QueueKey(KeyCode key) { keys_.push_back(key); }
  std::vector<KeyCode> TakeKeys() { return std::exchange(keys_, {}); }

  // Loop step 1.
  void BeginFrame();

  Vec2 position() const { return position_; }
  bool held() const { return held_; }
  bool pressedThisFrame() const { return pressed_; }
  bool releasedThisFrame() const { return released_; }
  // The events applied this frame, in order (the UI dispatches these).
  const std::vector<PointerEvent>& frameEvents() const { return frame_events_; }

  bool multiTouchEnabled = false;

 private:
  std::vector<PointerEvent> queued_;
  std::vector<KeyCode> keys_;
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
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct ScreenState {
  int width = 1080;
  int height = 1920;
  int sleepTimeout = -2;  // the system setting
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

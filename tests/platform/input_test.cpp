// The pointer as game code reads it: queued events take effect at the next frame, in
// order, so a press and a release within one frame are both seen.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/input.h"

namespace {

using Platform::Engine;
using Platform::Input;
using Platform::PointerEvent;
using Platform::PointerPhase;

// One reading of the pointer, compared as a whole. The coordinates used are small whole numbers,
// which floats hold exactly, so plain equality will do.
struct Snapshot {
  bool held, down, up;
  int touches;
  float x, y;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Read() {
  // The Input calls name no engine, so they read the one the test has just made.
  const auto p = Input::mousePosition();
  return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Input::touchCount(),
          p.x, p.y};
}

TEST(Input, QueuedEventsTakeEffectAtTheNextFrame) {
  struct Case {
    const char* name;
    std::vector<PointerEvent> events;
    Snapshot after;
  };
  // In the tap, down and up are both set although the button is no longer held, and the touch
  // still counts. A release without a press moves the pointer but sets no flag.
  const std::vector<Case> cases = {
      {"press", {{PointerPhase::Down, {10, 20}}}, {true, true, false, 1, 10, 20}},
      {"press and drag", {{PointerPhase::Down, {10, 20}}, {PointerPhase::Move, {30, 40}}}, {true, true, false, 1, 30, 40}},
      {"tap within one frame", {{PointerPhase::Down, {10, 20}}, {PointerPhase::Up, {11, 21}}},
       {false, true, true, 1, 11, 21}},
      {"release without a press", {{PointerPhase::Up, {5, 5}}}, {false, false, false, 0, 5, 5}},
      {"hover", {{PointerPhase::Move, {7, 8}}}, {false, false, false, 0, 7, 8}},
  };
  for (const Case& c : cases) {
    Engine engine;
    for (const auto& e : c.events) engine.input().Queue(e);
    // Queued events must not show before a frame runs.
    EXPECT_EQ(Read(), (Snapshot{false, false, false, 0, 0, 0})) << c.name;
    engine.Frame(1.f / 60);
    EXPECT_EQ(Read(), c.after) << c.name;
    // Every event is listed, even one that changes no button.
    EXPECT_EQ(engine.input().frameEvents().size(), c.events.size()) << c.name;
  }
}

TEST(Input, PressAndReleaseFlagsLastOneFrame) {
  Engine engine;
  engine.input().Queue({PointerPhase::Down, {1, 1}});
  engine.Frame(1.f / 60);
  // No new events in this frame: the down flag goes, while the button stays held.
  engine.Frame(1.f / 60);
  EXPECT_EQ(Read(), (Snapshot{true, false, false, 1, 1, 1}));
  EXPECT_TRUE(engine.input().frameEvents().empty());
  engine.input().Queue({PointerPhase::Up, {2, 2}});
  engine.Frame(1.f / 60);
  EXPECT_EQ(Read(), (Snapshot{false, false, true, 1, 2, 2}));
  // The touch counts through the frame of its release and is gone in this one; the position stays.
  engine.Frame(1.f / 60);
  EXPECT_EQ(Read(), (Snapshot{false, false, false, 0, 2, 2}));
}

TEST(Screen, OrientationFollowsTheScreensShape) {
  Engine engine;
  EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::Portrait);
  engine.screen().width = 1920;
  engine.screen().height = 1080;
  // Width and height are read at the time of the call, with no frame needed.
  EXPECT_EQ(Platform::Screen::orientation(), Platform::ScreenOrientation::LandscapeLeft);
}

}  // namespace

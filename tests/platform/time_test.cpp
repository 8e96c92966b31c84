// Game time and real time per frame, the time scale, and the fixed physics steps a frame
// runs.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"

namespace {

using Platform::Engine;
using Platform::Time;

TEST(Time, PhysicsStepsPerFrameFollowGameTime) {
  struct Case {
    const char* name;
    float frame_seconds;
    float time_scale;
    int frames;
    // Steps are 1/60 s of game time, so a frame of 1/30 s runs two, and sixty frames at triple
    // speed run 180. The 5 s stall counts as 1/3 s, which gives 20 steps.
    int steps;
  };
  const Case cases[] = {
      {"60 fps", 1.f / 60, 1, 60, 60},
      {"30 fps: two steps a frame", 1.f / 30, 1, 30, 60},
      {"120 fps: a step every other frame", 1.f / 120, 1, 120, 60},
      {"fast play, three times", 1.f / 60, 3, 60, 180},
      {"paused", 1.f / 60, 0, 60, 0},
      {"a stall is capped at a third of a second", 5.f, 1, 1, 20},
  };
  for (const Case& c : cases) {
    // A new engine for each row starts the step count and any unused remainder of time from
    // nothing.
    Engine engine;
    // The scale is set through a static call, not on the engine, so every row sets its own.
    Time::SetTimeScale(c.time_scale);
    int raised = 0;
    engine.onPhysicsStep.Add([&] { ++raised; });
    for (int i = 0; i < c.frames; ++i) engine.Frame(c.frame_seconds);
    EXPECT_EQ(engine.time().physicsStepCount, static_cast<std::uint64_t>(c.steps)) << c.name;
    EXPECT_EQ(raised, c.steps) << c.name;
  }
}

TEST(Time, DeltaTimeIsScaledAndCappedWhileRealTimeIsNeither) {
  Engine engine;
  engine.Frame(1.f / 60);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 60);
  Time::SetTimeScale(3);
  engine.Frame(1.f / 60);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 3.f / 60);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60);
  Time::SetTimeScale(0);
  engine.Frame(1.f / 60);
  EXPECT_EQ(Time::deltaTime(), 0.f);
  Time::SetTimeScale(1);
  engine.Frame(2.f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.f);
  // Game time adds 1/60, 3/60, 0 and the capped 1/3. Real time below adds three frames of 1/60 and
  // the full 2 s.
  EXPECT_NEAR(Time::time(), 4.f / 60 + 1.f / 3, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 3.f / 60 + 2, 1e-6);
  EXPECT_EQ(Time::frameCount(), 4u);
  // A negative scale is held at 0, so game time can stop but not run backwards.
  Time::SetTimeScale(-1);
  EXPECT_EQ(Time::timeScale(), 0.f);
}

}  // namespace

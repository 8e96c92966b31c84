#pragma once
// Game time and real time. Game time runs at timeScale (0 while paused, 3 in fast play) and
// each frame's share is capped, so a long stall does not fire a burst of physics steps.
#include <cstdint>

namespace Platform {

struct TimeState {
  double time = 0;            // game time since start, seconds
  double unscaledTime = 0;    // real time since start
  float deltaTime = 0;        // this frame's game time
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.f / 60.f;
  float maximumDeltaTime = 1.f / 3.f;
  std::uint64_t frameCount = 0;
  std::uint64_t physicsStepCount = 0;
  double physicsAccumulator = 0;
};

// Static access to the running engine's clock.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static double time();
  static double unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static std::uint64_t frameCount();
};

}  // namespace Platform

#pragma once
// An engine with its tween system, stepped at 60 frames per second.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/tween/tween_system.h"
#include "platform/tween/tweens.h"

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  Platform::GameObject& Make(std::string name = "target") { return engine.CreateGameObject(std::move(name)); }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.Frame(seconds);
  }
  // Frames until `done` holds; the number of frames it took, or -1 after `limit`.
  template <typename Done>
  int FramesUntil(Done done, int limit = 1000) {
    for (int i = 1; i <= limit; ++i) {
      engine.Frame(kFrame);
      if (done()) return i;
    }
    return -1;
  }

  Platform::Engine engine{1};
  Platform::TweenSystem& tweens = Platform::TweenSystem::Of(engine);
};

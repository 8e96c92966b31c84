#pragma once
// Balls bouncing slowly behind the title page's name and buttons, so that the lobby is
// alive. They follow fixed paths (no random draws), bounce off the page's edges, and only
// draw; with "Reduce motion" in the options they stand still.
#include <array>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace Client::UI {

class Title_BallsUI : public Base::MonoCache {
 public:
  static constexpr int kBalls = 7;

  // ---- scene settings: the area they bounce in (filling the page) and their pictures
  void SetUp(Platform::UIRect* area, const std::array<Platform::Image*, kBalls>& balls);

  // Back to where they start; the page shows them from there.
  void Init();
  void MoveFrame();

  Platform::Vec2 ballPosition(int index) const { return balls_[static_cast<std::size_t>(index)].at; }

 private:
  struct Ball {
    Platform::Handle<Platform::Image> image;
    Platform::Vec2 at, velocity;
    float radius = 0;
  };
  static bool ReduceMotion();

  Platform::Handle<Platform::UIRect> area_;
  std::array<Ball, kBalls> balls_{};
};

}  // namespace Client::UI

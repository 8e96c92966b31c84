/*
 * Moves a fixed set of balls in straight lines inside an area and turns them back at its edges.
 * SetUp stores the area and pictures, sizes the balls from the start table and calls Init, which
 * places them; MoveFrame then advances them each time it is called. Positions are measured from
 * the area's centre, so the edges lie symmetrically about zero.
 */
#include "screens/title_page/title_balls_ui.h"

#include "platform/time.h"
#include "records/base_gameoption_info.h"
#include "records/game_option_info.h"

namespace Client::UI {

namespace {

// Where each ball starts (a share of the page's width and height from its centre), its
// speed in canvas units a second, and its size.
struct BallStart {
  Platform::Vec2 at, velocity;
  float diameter;
};
// On a 720 by 1280 page the first ball starts at (-0.30 * 720, 0.30 * 1280) = (-216, 384). Raising
// kBalls without adding rows leaves the extra balls zeroed: no size and no speed.
constexpr std::array<BallStart, Title_BallsUI::kBalls> kStarts = {{
    {{-0.30f, 0.30f}, {95, -70}, 56},
    {{0.28f, 0.38f}, {-80, -105}, 40},
    {{0.05f, -0.05f}, {120, 60}, 72},
    {{-0.35f, -0.30f}, {70, 115}, 48},
    {{0.33f, -0.20f}, {-110, 85}, 60},
    {{-0.10f, 0.42f}, {-65, -90}, 36},
    {{0.20f, -0.42f}, {85, 100}, 44},
}};

}  // namespace

void Title_BallsUI::SetUp(Platform::UIRect* area, const std::array<Platform::Image*, kBalls>& balls) {
  area_.Reset(area);
  for (int i = 0; i < kBalls; ++i) {
    Ball& ball = balls_[static_cast<std::size_t>(i)];
    ball.image.Reset(balls[static_cast<std::size_t>(i)]);
    ball.radius = kStarts[static_cast<std::size_t>(i)].diameter / 2;
    if (Platform::Image* image = ball.image.get()) {
      const float d = kStarts[static_cast<std::size_t>(i)].diameter;
      image->rectTransform().SetSize({d, d});
    }
  }
  // Comes last because Init reads the area and moves the images stored above.
  Init();
}

bool Title_BallsUI::ReduceMotion() {
  // With no options record yet, motion counts as allowed.
  const Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance;
  return options && options->isReduceMotion();
}

void Title_BallsUI::Init() {
  const Platform::UIRect* area = area_.get();
  const Platform::Vec2 size = area ? area->rect().size() : Platform::Vec2{720, 1280};
  for (int i = 0; i < kBalls; ++i) {
    Ball& ball = balls_[static_cast<std::size_t>(i)];
    const BallStart& start = kStarts[static_cast<std::size_t>(i)];
    ball.at = {start.at.x * size.x, start.at.y * size.y};
    ball.velocity = start.velocity;
    if (Platform::Image* image = ball.image.get()) image->transform().SetLocalPosition({ball.at.x, ball.at.y, 0});
  }
}

void Title_BallsUI::MoveFrame() {
  const Platform::UIRect* area = area_.get();
  // Asked on every call, so switching the option holds the balls where they are and later lets
  // them go on from there.
  if (!area || ReduceMotion()) return;
  // The area is measured afresh each time, so a resized page moves the edges at once.
  const Platform::Vec2 half = area->rect().size() * 0.5f;
  const float dt = Platform::Time::unscaledDeltaTime();
  for (Ball& ball : balls_) {
    ball.at = ball.at + ball.velocity * dt;
    // Off an edge: back inside, moving away from it.
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? ball.at.x : ball.at.y;
      float& v = axis == 0 ? ball.velocity.x : ball.velocity.y;
      // The centre stops a radius short of the edge: on a 720-wide page the 56-wide ball turns at
      // 360 - 28 = 332.
      const float limit = (axis == 0 ? half.x : half.y) - ball.radius;
      if (p > limit) {
        p = limit;
        // Reversed only while still heading outwards. A ball left outside by a shrinking page may
        // already be moving inwards, and flipping it then would send it back to the edge.
        if (v > 0) v = -v;
      } else if (p < -limit) {
        p = -limit;
        if (v < 0) v = -v;
      }
    }
    if (Platform::Image* image = ball.image.get()) image->transform().SetLocalPosition({ball.at.x, ball.at.y, 0});
  }
}

}  // namespace Client::UI

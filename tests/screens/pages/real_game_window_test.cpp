// Window test of the play page in a real game: the main scene's registries, the "UI" scene
// with the pages and the "Game" scene, stepped as the game steps them. The player presses
// on the field, drags to aim and lets go, all through the pointer; the pictures show the
// guide while aiming and the labels during the volley.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "../../rules/game_world.h"
#include "platform/camera.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "screens/page_links.h"
#include "platform/ui/text.h"
#include "screens/ui_style.h"
#include "support/screenshot.h"
#include "test_window.h"

namespace {

using Client::Rule::GameRuleType;
using Platform::Vec2;
using Platform::Vec3;

class RealGameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.renderer(), nullptr) << window_.error();
    world_.engine().screen().width = 540;
    world_.engine().screen().height = 960;
    world_.engine().AddSystem<Platform::DrawSystem>(world_.engine(), window_.Fresh());
    Platform::Camera* camera = Platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->gameObject().AddComponent<Platform::CameraBackground>().SetColor(Client::UI::Style::kBackground);
    world_.EnterPlay();
    ASSERT_TRUE(world_.RunUntil([&] { return world_.IsRule(GameRuleType::Input); }, 2));
  }
  // The screen point of a world point, through the game's camera.
  static Vec2 Screen(Vec3 world) { return Platform::Camera::main()->WorldToScreenPoint(world).xy(); }

  // The picture (kept in the temporary folder's volley-page-shots/).
  void Shoot(const std::string& name) { ASSERT_EQ(shot_.Take(window_.renderer(), "volley-page-shots", name), ""); }
  // Window pixels (origin top left) near `colour` in the box round a screen point.
  int CountNear(Vec2 screen, int half, Uint8 r, Uint8 g, Uint8 b, int tolerance) const {
    int count = 0;
    const int cx = static_cast<int>(screen.x), cy = shot_.height() - static_cast<int>(screen.y);
    for (int y = cy - half; y <= cy + half; ++y)
      for (int x = cx - half; x <= cx + half; ++x) {
        if (x < 0 || y < 0 || x >= shot_.width() || y >= shot_.height()) continue;
        Uint8 pr, pg, pb;
        shot_.Pixel(x, y, pr, pg, pb);
        count += std::abs(pr - r) <= tolerance && std::abs(pg - g) <= tolerance && std::abs(pb - b) <= tolerance;
      }
    return count;
  }

  // Kept for the whole run: the world's draw system goes before the renderer it draws with.
  PageTesting::TestWindow& window_ = PageTesting::TestWindow::Shared();
  VolleyTest::GameWorld world_;
  Testing::Screenshot shot_;
};

TEST_F(RealGameWindow, AimAndLaunchThroughThePointer) {
  Client::UI::GamePlayPageUI& page = *world_.playPage();
  ASSERT_TRUE(page.activeSelf());
  // The first row of the game has bricks: each normal one carries its hit points.
  int normal = 0;
  for (int i = 0; i < world_.bricks().GetCountOfBrick(); ++i)
    normal += world_.bricks().GetBrickByIndex(i)->brickType() == Client::Data::Definition::BrickType::Normal;
  ASSERT_GT(normal, 0);

  const Vec3 from = world_.actor()->launchPos();
  const Vec2 press = Screen(from + Vec3{0, 2, 0});
  const Vec2 aim = Screen(from + Vec3{-1.5f, 4, 0});
  world_.engine().input().Queue({Platform::PointerPhase::Down, press});
  world_.Frame();
  world_.engine().input().Queue({Platform::PointerPhase::Move, aim});
  world_.Frames(2);
  ASSERT_TRUE(page.guideUI()->guideRoot()->activeSelf()) << "the guide follows the player's aim";
  ASSERT_NO_FATAL_FAILURE(Shoot("game_aiming"));
  // A dot of the guide one dot-spacing up the aim from the launch point.
  const Vec3 dir = world_.actor()->launchDir();
  EXPECT_GT(CountNear(Screen(from + dir * (80.f / 96.f)), 5, 235, 235, 240, 30), 2) << "a dot on the aim";

  world_.engine().input().Queue({Platform::PointerPhase::Up, aim});
  world_.Frame();
  EXPECT_FALSE(page.guideUI()->guideRoot()->activeSelf());
  ASSERT_TRUE(world_.RunUntil([&] { return world_.IsRule(GameRuleType::LaunchBall); }, 1));
  world_.Frames(3);
  ASSERT_NO_FATAL_FAILURE(Shoot("game_volley"));
  // The one ball of a new game has left: nothing is left to throw, and the label is gone.
  const Platform::Text* count = page.ballCountUI()->countText();
  EXPECT_FALSE(page.ballCountUI()->positionObject()->activeSelf());
  ASSERT_TRUE(world_.RunUntil([&] { return world_.IsRule(GameRuleType::Input); }, 30)) << "the volley never ended";
  world_.Frames(2);
  ASSERT_NO_FATAL_FAILURE(Shoot("game_next_turn"));
  EXPECT_TRUE(page.ballCountUI()->positionObject()->activeSelf()) << "every ball is at hand again";
  EXPECT_EQ(count->text(), "x" + std::to_string(Client::UI::PageLinks::BallCount()));
}

}  // namespace

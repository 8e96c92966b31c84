#include "screens/play_page/game_play_guide_ui.h"

#include <gtest/gtest.h>

#include <cmath>

#include "page_fixture.h"

namespace PageTesting {
namespace {

using Client::Rule::GameRuleType;
using Client::UI::GamePlayPageUI;
using Client::UI::PageUIType;
using Platform::Vec2;
using Platform::Vec3;

class PlayPageGuideTest : public PageTest {
 protected:
  GamePlayPageUI& page() const { return *pages.play; }
  Vec3 CanvasOf(Vec3 world) const { return ui_manager->WorldPositionToUIPosition(world); }
};

TEST_F(PlayPageGuideTest, TheGuideShowsOnlyForAPressInTheInputPhaseWithAnAim) {
  InitPlayField();
  Show<GamePlayPageUI>(PageUIType::Play);
  Client::Object::Actor* actor = launcher();
  Client::UI::GamePlay_GuideUI& guide = *page().guideUI();
  Platform::GameObject& path = *guide.guideRoot();
  const Vec2 field_point{kScreenWidth * 0.5f, kScreenHeight * 0.5f};

  // While balls fly a press shows nothing, and nothing shows until the next press.
  SetPhase(GameRuleType::LaunchBall);
  actor->SetLaunchDir(Vec3{0, 1, 0});
  Press(field_point);
  Frame();
  EXPECT_FALSE(guide.inputStart());
  SetPhase(GameRuleType::Input);
  Frame();
  EXPECT_FALSE(path.activeSelf());
  Release(field_point);
  Frame();

  // In the input phase with no aim yet: hidden while held.
  actor->SetLaunchDir(Vec3::zero());
  Press(field_point);
  Frame();
  EXPECT_TRUE(guide.inputStart());
  EXPECT_FALSE(path.activeSelf());

  // An aim up and to the right: from the launch point, turned along it, reaching the wall.
  const Vec3 dir = Vec3{1, 2, 0}.Normalized();
  actor->SetLaunchDir(dir);
  Frame();
  ASSERT_TRUE(path.activeSelf());
  const Vec3 from = CanvasOf(actor->launchPos());
  EXPECT_NEAR(path.transform().localPosition().x, from.x, 0.01f);
  EXPECT_NEAR(path.transform().localPosition().y, from.y, 0.01f);
  EXPECT_NEAR(path.transform().localRotation(), std::atan2(-dir.x, dir.y) * Platform::kRad2Deg, 0.01f);
  // The right wall's inner face is at x 3.5; the ball touches it one radius before.
  const float reach_x = 3.5f - Client::UI::GamePlay_GuideUI::kDefaultBallRadius - actor->launchPos().x;
  const float world_length = reach_x / dir.x;
  const float expected = (CanvasOf(actor->launchPos() + dir * world_length) - from).Length();
  EXPECT_NEAR(guide.pathLength(), expected, 2.f);
  EXPECT_GT(guide.shownDotCount(), 5);

  Release(field_point);
  Frame();
  EXPECT_FALSE(path.activeSelf());
  EXPECT_FALSE(guide.inputStart());
}

}  // namespace
}  // namespace PageTesting

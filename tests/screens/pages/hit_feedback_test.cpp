/*
 * Checks the feedback for balls hitting bricks: flashes, chips thrown by a break and the shaking
 * picture. Each test raises the ball manager's collision event by hand, then runs frames and reads
 * the counters of the play page's feedback part. Flashes are counted right after the hit, while
 * chips and shake are checked after the next frame, which lets several breaks add up.
 */
#include "screens/play_page/hit_feedback_ui.h"

#include <gtest/gtest.h>

#include "page_fixture.h"
#include "platform/random.h"
#include "platform/ui/image.h"
#include "records/base_gameoption_info.h"
#include "records/game_option_info.h"
#include "records/game_option_info_manager.h"
#include "screens/play_page/game_play_page_ui.h"

namespace PageTesting {
namespace {

using Client::UI::GamePlay_HitFeedbackUI;
using Client::UI::PageUIType;

class HitFeedbackTest : public PageTest {
 protected:
  // The options record is made before the page is shown, because the tests reach the reduce-motion
  // switch through its static instance.
  void SetUp() override {
    PageTest::SetUp();
    auto& records = engine.CreateGameObject("Options");
    options_ = &records.AddComponent<Client::Info::GameOptionInfoManager>();
    options_->Init();
    options_->DefaultSetting();
    InitPlayField();
    Show<Client::UI::GamePlayPageUI>(PageUIType::Play);
  }
  GamePlay_HitFeedbackUI& feel() const { return *pages.play->hitFeedbackUI(); }
  static Client::Info::BaseGameoptionInfo& Options() {
    return *Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance;
  }
  // A ball meets `brick`; with `breaks` the hit takes its last point, as the turn rules do.
  void Hit(Client::Object::Brick* brick, bool breaks) {
    // The event carries no word of a break, so the hit points must already be zero when it is
    // raised.
    if (breaks) brick->SetHp(0);
    field.ball_manager->onCollisionBrickNormal.Raise(nullptr, brick);
  }
  Client::Info::GameOptionInfoManager* options_ = nullptr;
};

TEST_F(HitFeedbackTest, AHitFlashesABreakBurstsInTheBricksColourAndThenNothingRuns) {
  Client::Object::Brick* kept = PlaceBrick(kNormalBrick, {2, 4}, 5);
  Client::Object::Brick* broken = PlaceBrick(kNormalBrick, {5, 4}, 1);
  // Read after the bricks are placed, so any draw counted later was made during the hits or the
  // frames that follow.
  const std::uint64_t draws = Platform::Random::source().draws();
  Hit(kept, false);
  Hit(broken, true);
  EXPECT_EQ(feel().flashesShown(), 2);
  Frame();
  EXPECT_EQ(feel().chipsFlying(), GamePlay_HitFeedbackUI::kChipsPerBreak) << "only the broken brick bursts";
  EXPECT_FALSE(feel().isShaking()) << "one break does not shake";
  Frames(static_cast<int>(GamePlay_HitFeedbackUI::kChipSeconds * 60) + 2);
  EXPECT_EQ(feel().flashesShown(), 0);
  EXPECT_EQ(feel().chipsFlying(), 0);
  EXPECT_TRUE(feel().isIdle());
  EXPECT_EQ(Platform::Random::source().draws(), draws) << "the game's random source is the game's alone";
}

TEST_F(HitFeedbackTest, SeveralBreaksAtOnceShakeThePictureAndItComesBackToRest) {
  // Breaks one brick per column in row 3 with no frame between, so all of them fall into the same
  // frame and just reach the shake limit.
  for (int x = 1; x <= GamePlay_HitFeedbackUI::kShakeBreaks; ++x) Hit(PlaceBrick(kNormalBrick, {static_cast<float>(x), 3}, 1), true);
  Frame();
  EXPECT_TRUE(feel().isShaking());
  Frame();
  EXPECT_NE(feel().shakeOffset(), (Platform::Vec2{0, 0}));
  // The whole shake in frames at sixty a second, plus two to cover the fraction cut off by the
  // cast.
  Frames(static_cast<int>(GamePlay_HitFeedbackUI::kShakeSeconds * 60) + 2);
  EXPECT_FALSE(feel().isShaking());
  EXPECT_EQ(feel().shakeOffset(), (Platform::Vec2{0, 0}));
}

TEST_F(HitFeedbackTest, ReduceMotionTurnsFlashChipsAndShakeOff) {
  Options().SetReduceMotion(true);
  for (int x = 1; x <= GamePlay_HitFeedbackUI::kShakeBreaks; ++x) Hit(PlaceBrick(kNormalBrick, {static_cast<float>(x), 3}, 1), true);
  // Checked before any frame, since a flash would already show at the hit itself.
  EXPECT_EQ(feel().flashesShown(), 0);
  Frame();
  EXPECT_EQ(feel().chipsFlying(), 0);
  EXPECT_FALSE(feel().isShaking());
  EXPECT_TRUE(feel().isIdle());
  // Switched back on, the next hit is felt again.
  Options().SetReduceMotion(false);
  Hit(PlaceBrick(kNormalBrick, {6, 6}, 3), false);
  EXPECT_EQ(feel().flashesShown(), 1);
}

}  // namespace
}  // namespace PageTesting

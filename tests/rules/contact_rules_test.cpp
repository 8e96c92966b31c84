// What a ball's contact does during a volley: damage with its sound, a coin, a gained ball,
// the short vibration on a destroyed brick; and the second contact with a brick already at
// 0 hit points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_sound_asset_data.h"
#include "platform/vibration.h"
#include "records/base_gameoption_info.h"
#include "records/game_option_info.h"
#include "records/user/ball_info.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"
#include "rules/game_world.h"
#include "rules/launch_ball_state.h"

namespace {

using Client::Rule::GameRuleType;
using Client::Rule::LaunchBallState;
using VolleyTest::GameWorld;

// Stands in for the device's vibrator and records each request, so a test can check both how many
// buzzes there were and how long they lasted.
class FakeVibrator final : public Platform::VibratorService {
 public:
  bool has = true;
  std::vector<std::int64_t> buzzes;
  bool HasVibrator() override { return has; }
  void Vibrate(std::int64_t milliseconds) override { buzzes.push_back(milliseconds); }
  // A pattern is recorded as -1: it still counts as a buzz but can't pass for the expected 15
  // milliseconds.
  void Vibrate(std::span<const std::int64_t>, int) override { buzzes.push_back(-1); }
  void Cancel() override {}
};

// Brings the game to the aiming state and then calls the launch state's contact handlers directly,
// so no ball has to fly and hit anything.
class ContactRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service is global and points into this fixture, so TearDown must put the previous one
    // back before the fixture is destroyed.
    previous_ = Platform::Vibration::SetService(&vibrator_);
    world.EnterPlay();
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 2));
    launch_ = world.rule().GetState<LaunchBallState>(GameRuleType::LaunchBall);
    ball_ = world.balls().GetBallAtFirst();
    world.Frame();  // the drop's sound is played and forgotten
  }
  void TearDown() override { Platform::Vibration::SetService(previous_); }

  // Sees only sounds requested since the last frame's sound step, so ask before running another
  // frame.
  bool Sounded(const std::string& path) const {
    const auto sounds = world.PendingSounds();
    return std::find(sounds.begin(), sounds.end(), path) != sounds.end();
  }
  void SetVibrationOption(bool on) {
    Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance->SetViaration(on);
  }

  // Declared before the world, so it is destroyed after it. The launch state and ball pointers
  // below are borrowed from the world and must not be deleted.
  FakeVibrator vibrator_;
  Platform::VibratorService* previous_ = nullptr;
  GameWorld world;
  LaunchBallState* launch_ = nullptr;
  Client::Object::Ball* ball_ = nullptr;
};

struct NormalHitCase {
  const char* name;
  int hp;
  bool vibration_option;
  bool has_vibrator;
  const char* sound;
  int buzzes;
};

class NormalHitTable : public ContactRulesTest, public ::testing::WithParamInterface<NormalHitCase> {};

TEST_P(NormalHitTable, DamageSoundAndVibration) {
  const NormalHitCase& c = GetParam();
  SetVibrationOption(c.vibration_option);
  vibrator_.has = c.has_vibrator;
  Client::Object::Brick* brick = world.PlaceBrick(VolleyTest::kNormalBrick, {3, 4}, c.hp);
  launch_->OnCollisionBrickNormal(ball_, brick);
  // Each contact takes one hit point and stops at zero: 3 becomes 2, and 1 becomes 0.
  EXPECT_EQ(brick->hp(), std::max(c.hp - 1, 0));
  EXPECT_TRUE(Sounded(c.sound));
  EXPECT_EQ(static_cast<int>(vibrator_.buzzes.size()), c.buzzes);
  if (c.buzzes == 1) {
    EXPECT_EQ(vibrator_.buzzes[0], 15);
  }
}

// A buzz needs a destroyed brick, the option switched on and a vibrator present. Only the second
// row has all three; each of the others takes one away.
INSTANTIATE_TEST_SUITE_P(
    Hits, NormalHitTable,
    ::testing::Values(NormalHitCase{"survives", 3, true, true, "Sounds/damage_brick", 0},
                      NormalHitCase{"destroyed", 1, true, true, "Sounds/destroy_brick", 1},
                      NormalHitCase{"destroyed_option_off", 1, false, true, "Sounds/destroy_brick", 0},
                      NormalHitCase{"destroyed_no_vibrator", 1, true, false, "Sounds/destroy_brick", 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ContactRulesTest, EachBrickBrokenInAVolleyPopsHigherUpToTheTopStep) {
  std::vector<std::string> pops;
  // Two bricks beyond the number of steps: the plain pop comes first, then one for each step, and
  // the last brick shows that the top step repeats.
  for (int i = 0; i < Client::GameSoundAssetData::kDestroyBrickSteps + 2; ++i) {
    // Fills rows of seven, so brick 6 goes to (6, 2) and brick 7 to (0, 3). One hit point makes
    // each contact a break.
    launch_->OnCollisionBrickNormal(ball_, world.PlaceBrick(VolleyTest::kNormalBrick, {static_cast<float>(i % 7), 2.f + static_cast<float>(i / 7)}, 1));
    // Matches by prefix to catch the plain pop and its "_up" variants alike.
    for (const std::string& sound : world.PendingSounds())
      if (sound.rfind("Sounds/destroy_brick", 0) == 0) pops.push_back(sound);
    // Clears the pending sounds; otherwise the next pass would collect this brick's pop again.
    world.Frame();
  }
  // Must stop the test on failure, as the checks below index up to 8.
  ASSERT_EQ(pops.size(), 9u);
  EXPECT_EQ(pops[0], "Sounds/destroy_brick");
  EXPECT_EQ(pops[1], "Sounds/destroy_brick_up1");
  EXPECT_EQ(pops[7], "Sounds/destroy_brick_up7");
  EXPECT_EQ(pops[8], "Sounds/destroy_brick_up7") << "capped";
}

TEST_F(ContactRulesTest, ASecondHitOnADestroyedNormalBrickOnlyTicks) {
  Client::Object::Brick* brick = world.PlaceBrick(VolleyTest::kNormalBrick, {3, 4}, 1);
  launch_->OnCollisionBrickNormal(ball_, brick);
  // Lets the first contact's destroy sound be forgotten, or the check for its absence below would
  // find it.
  world.Frame();
  launch_->OnCollisionBrickNormal(ball_, brick);
  EXPECT_TRUE(Sounded("Sounds/damage_brick"));
  EXPECT_FALSE(Sounded("Sounds/destroy_brick"));
  // Still the one buzz from the first contact; the second adds none.
  EXPECT_EQ(vibrator_.buzzes.size(), 1u);
}

TEST_F(ContactRulesTest, TwoHitsOnOneCoinBrickGiveOneCoinAndAChimeEachTime) {
  const int coins = world.coins();
  Client::Object::Brick* brick = world.PlaceBrick(VolleyTest::kCoinBrick, {2, 5}, 7);
  launch_->OnCollisionBrickCoin(ball_, brick);
  EXPECT_TRUE(Sounded("Sounds/gain_coin"));
  EXPECT_EQ(brick->hp(), 0);  // whatever its hit points, the first contact breaks it
  world.Frame();
  // Proves that the first chime is gone, so the next one can only come from the second contact.
  ASSERT_FALSE(Sounded("Sounds/gain_coin"));
  launch_->OnCollisionBrickCoin(ball_, brick);
  EXPECT_TRUE(Sounded("Sounds/gain_coin"));
  EXPECT_EQ(world.coins(), coins + 1);
}

TEST_F(ContactRulesTest, ABallBrickGivesABallThatSinksFromIt) {
  const int before = world.balls().GetCountOfBall();
  Client::Object::Brick* brick = world.PlaceBrick(VolleyTest::kBallBrick, {5, 3}, 4);
  // Taken before the contact, as the gained ball must start exactly where the brick stood.
  const Platform::Vec3 at = brick->position();
  launch_->OnCollisionBrickBall(ball_, brick);
  EXPECT_TRUE(Sounded("Sounds/gain_ball"));
  ASSERT_EQ(world.balls().GetCountOfBall(), before + 1);
  // Indexes start at zero, so the old count is the index of the newest ball: with one ball before,
  // the gained one is at 1.
  Client::Object::Ball* gained = world.balls().GetBallByIndex(before);
  EXPECT_EQ(gained->position(), at);
  world.Frames(2);
  EXPECT_FALSE(gained->isStopped());  // dropping
  EXPECT_LT(gained->position().y, at.y);
  // Its x stays the same while y falls, so the ball sinks straight down.
  EXPECT_NEAR(gained->position().x, at.x, 1e-5f);
  // A second contact before the brick goes gives nothing more.
  launch_->OnCollisionBrickBall(ball_, brick);
  EXPECT_EQ(world.balls().GetCountOfBall(), before + 1);
  // The two frames above cleared the first sound, so this one belongs to the second contact, which
  // sounds without adding a ball.
  EXPECT_TRUE(Sounded("Sounds/gain_ball"));
}

}  // namespace

// One game's turns as the rules play them on the real play field: the first drop, aim and
// release, the volley's launch and end, the drop that follows and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "definition/avatar_data.h"
#include "platform/camera.h"
#include "platform/random.h"
#include "platform/time.h"
#include "play_field/stage_row.h"
#include "records/game/stage_info.h"
#include "rules/drop_brick_state.h"
#include "rules/game_world.h"
#include "rules/input_state.h"
#include "rules/launch_ball_state.h"
#include "scene_flow/game/fsm_type.h"

namespace {

using Client::Rule::GameRuleType;
using Platform::Vec3;
using VolleyTest::GameWorld;
using VolleyTest::kFrame;

class TurnCycleTest : public ::testing::Test {
 protected:
  // Into play with a new game; answers once the first row has come to rest.
  void StartNewGame() {
    world.EnterPlay();
    ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 2)) << "the first drop never ended";
  }
  // A press, a frame with the finger at `target` (world), and the release.
  void Throw(Vec3 target) {
    auto* page = world.playPage();
    page->onStartInput.Raise();
    world.actor()->SetLaunchDir(
        Client::Rule::InputState::AimTowards(world.actor()->launchPos(), target));
    page->onStopInput.Raise();
  }
  // The volley and the drop after it, until the player may aim again (or the game ends).
  bool FinishTurn(float max_seconds = 60) {
    return world.RunUntil([&] { return world.IsRule(GameRuleType::Input) || world.IsRule(GameRuleType::Result); },
                          max_seconds);
  }

  // The avatar's launch delay, as a table with another value would give it.
  void SetBallDelay(float seconds) {
    auto* data = dynamic_cast<const Client::Data::Definition::AvatarDataImpl*>(world.actor()->avatarData());
    ASSERT_NE(data, nullptr);
    const_cast<Client::Data::Definition::AvatarDataImpl*>(data)->SetBallDelay(seconds);
  }
  Client::Rule::LaunchBallState& launch() const {
    return *world.rule().GetState<Client::Rule::LaunchBallState>(GameRuleType::LaunchBall);
  }

  GameWorld world;
};

TEST_F(TurnCycleTest, NewGameOpensWithADropToLevelOneAndScoreOne) {
  EXPECT_EQ(world.score(), -1);  // no game before play begins
  world.EnterPlay();
  // Ready saw an empty field and went on to the drop at once.
  EXPECT_TRUE(world.IsRule(GameRuleType::DropBrick));
  EXPECT_EQ(world.level(), 1);
  EXPECT_EQ(world.score(), 1);
  for (int i = 0; i < world.bricks().GetCountOfBrick(); ++i)
    EXPECT_NE(world.bricks().GetBrickByIndex(i)->brickType(), Client::Data::Definition::BrickType::Ball);
  EXPECT_FALSE(world.rule().isEndGame());
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(GameRuleType::Input); }, 2));
  // The turn is saved once the row rests in row 2.
  EXPECT_FALSE(world.slot().gameInfoText().empty());
  for (int i = 0; i < world.bricks().GetCountOfBrick(); ++i) EXPECT_EQ(world.bricks().GetBrickByIndex(i)->tilePosY(), 2);
}

TEST_F(TurnCycleTest, ReleaseLaunchesOnlyWithAnAimAndTheFirstTurnHasNone) {
  StartNewGame();
  auto* page = world.playPage();
  // A release without a press is nobody's release.
  page->onStopInput.Raise();
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
  // Press and release with no frame between: the aim of the previous turn, none yet.
  page->onStartInput.Raise();
  page->onStopInput.Raise();
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
  EXPECT_EQ(world.actor()->launchDir(), Vec3::zero());
  // An aim below the limit cancels the throw.
  Throw(world.actor()->launchPos() + Vec3{4, 0.1f, 0});
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
  Throw(world.actor()->launchPos() + Vec3{1, 3, 0});
  EXPECT_TRUE(world.IsRule(GameRuleType::LaunchBall));
}

TEST_F(TurnCycleTest, APressAndReleaseWithNoFrameBetweenLaunchAlongTheLastAim) {
  StartNewGame();
  Throw(world.actor()->launchPos() + Vec3{-1, 3, 0});
  ASSERT_TRUE(FinishTurn());
  const Vec3 last_aim = world.actor()->launchDir();
  ASSERT_NE(last_aim, Vec3::zero());
  auto* page = world.playPage();
  page->onStartInput.Raise();
  page->onStopInput.Raise();
  EXPECT_TRUE(world.IsRule(GameRuleType::LaunchBall));
  EXPECT_EQ(world.actor()->launchDir(), last_aim);
}

TEST_F(TurnCycleTest, PressAimsTowardsThePointerEveryFrame) {
  StartNewGame();
  const Vec3 from = world.actor()->launchPos();
  auto* camera = Platform::Camera::main();
  ASSERT_NE(camera, nullptr);
  const Vec3 target = from + Vec3{-2, 3, 0};
  const Vec3 screen = camera->WorldToScreenPoint(target);
  world.engine().input().Queue({Platform::PointerPhase::Down, {screen.x, screen.y}});
  world.playPage()->onStartInput.Raise();
  world.Frame();
  const Vec3 aim = world.actor()->launchDir();
  const Vec3 expected = (target - from).Normalized();
  EXPECT_NEAR(aim.x, expected.x, 1e-3f);
  EXPECT_NEAR(aim.y, expected.y, 1e-3f);
  // Below the limit the aim becomes zero while the press lasts, and the release cancels.
  const Vec3 low = camera->WorldToScreenPoint(from + Vec3{3, -0.5f, 0});
  world.engine().input().Queue({Platform::PointerPhase::Move, {low.x, low.y}});
  world.Frame();
  EXPECT_EQ(world.actor()->launchDir(), Vec3::zero());
  world.playPage()->onStopInput.Raise();
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
}

TEST_F(TurnCycleTest, BallsLeaveOneLaunchDelayApartAndTheLauncherHidesAfterTheLast) {
  StartNewGame();
  for (int i = 0; i < 4; ++i) world.balls().CreateBallByBallID(1);
  ASSERT_EQ(world.balls().GetCountOfBall(), 5);
  const float delay = world.actor()->ballDelay();
  ASSERT_GT(delay, 0);

  std::vector<int> counts;
  std::vector<double> times;
  world.actor()->onLaunchingBall().Add([&](bool launching) {
    if (!launching) times.push_back(-Platform::Time::time());
  });
  Throw(world.actor()->launchPos() + Vec3{0.3f, 3, 0});
  counts.push_back(world.actor()->leftBallCount());
  times.push_back(Platform::Time::time());
  EXPECT_TRUE(world.actor()->isLanuchingBall());
  while (counts.size() < 5 && world.RunUntil([&] { return world.actor()->leftBallCount() != counts.back(); }, 1)) {
    counts.push_back(world.actor()->leftBallCount());
    times.push_back(Platform::Time::time());
  }
  EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0}));
  for (std::size_t i = 1; i < 5 && i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], delay, kFrame * 1.01);
  ASSERT_TRUE(world.RunUntil([&] { return !world.actor()->isLanuchingBall(); }, 1));
  EXPECT_NEAR(Platform::Time::time() - times[4], delay, kFrame * 1.01);
  ASSERT_TRUE(FinishTurn());
}

TEST_F(TurnCycleTest, AVolleyWhoseFirstBallsComeBackEarlyStillLaunchesEveryBall) {
  StartNewGame();
  world.balls().CreateBallByBallID(1);
  world.balls().CreateBallByBallID(1);
  // Far longer than a flight straight up and back.
  SetBallDelay(3);
  int stops = 0;
  world.balls().onStopMove.Add([&](Client::Object::Ball*) { ++stops; });
  Throw(world.actor()->launchPos() + Vec3{0, 3, 0});
  ASSERT_TRUE(world.RunUntil([&] { return stops == 1; }, 2.5f)) << "the first ball should be back before the second leaves";
  EXPECT_TRUE(world.IsRule(GameRuleType::LaunchBall));
  EXPECT_FALSE(launch().isNextable());
  EXPECT_EQ(world.actor()->leftBallCount(), 2);
  ASSERT_TRUE(FinishTurn());
  EXPECT_EQ(stops, 3);
  EXPECT_EQ(world.actor()->leftBallCount(), 0);
  EXPECT_EQ(world.actor()->collectedBallCount(), 3);
  EXPECT_FALSE(world.actor()->isLanuchingBall());
  EXPECT_FALSE(world.actor()->isCollectingBall());
  EXPECT_TRUE(world.balls().IsStoppedBallAll());
  EXPECT_EQ(world.score(), 2);
}

TEST_F(TurnCycleTest, ALongVolleyOffersTheFastButtonAfterTenRealSeconds) {
  StartNewGame();
  world.balls().CreateBallByBallID(1);
  SetBallDelay(12);
  Throw(world.actor()->launchPos() + Vec3{0.5f, 3, 0});
  auto* page = world.playPage();
  world.Frames(static_cast<int>(9.9f / kFrame));
  EXPECT_FALSE(page->fastButton()->activeSelf());
  world.Frames(static_cast<int>(0.2f / kFrame));
  EXPECT_TRUE(page->fastButton()->activeSelf());
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
  page->onFastPlay.Raise();
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 3);
  EXPECT_FALSE(page->fastButton()->activeSelf());
  ASSERT_TRUE(FinishTurn());
  // The volley's end gives the time scale back.
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
}

TEST_F(TurnCycleTest, AShortVolleyNeverShowsTheFastButton) {
  StartNewGame();
  auto* page = world.playPage();
  int shown = 0;
  const auto probe = [&] { shown += page->fastButton()->activeSelf() ? 1 : 0; return false; };
  Throw(world.actor()->launchPos() + Vec3{0.5f, 3, 0});
  world.RunUntil([&] { probe(); return world.IsRule(GameRuleType::Input); }, 9);
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
  EXPECT_EQ(shown, 0);
}

TEST_F(TurnCycleTest, TheFirstBallToLandMovesTheLaunchPoint) {
  StartNewGame();
  world.balls().CreateBallByBallID(1);
  auto* launch_state = &launch();
  std::vector<float> landings;
  world.balls().onCollisionFloor.Add([&](Client::Object::Ball* ball) { landings.push_back(ball->position().x); });
  Throw(world.actor()->launchPos() + Vec3{1.5f, 3, 0});
  ASSERT_TRUE(world.RunUntil([&] { return !landings.empty(); }, 5));
  EXPECT_TRUE(world.actor()->isCollectingBall());
  EXPECT_NEAR(world.actor()->launchPos().x, landings[0], 1e-4f);
  ASSERT_TRUE(world.RunUntil([&] { return landings.size() >= 2; }, 5));
  // The second landing leaves the launch point where the first put it.
  EXPECT_NEAR(world.actor()->launchPos().x, landings[0], 1e-4f);
  EXPECT_TRUE(launch_state != nullptr);
  ASSERT_TRUE(FinishTurn());
  // The launch x is the record's, and is saved with the turn.
  EXPECT_NE(world.slot().gameInfoText().find("launch_pos_x"), std::string::npos);
}

TEST_F(TurnCycleTest, AGainedBallThatLandsFirstMovesTheLaunchPoint) {
  StartNewGame();
  // Straight up: the flying ball is in the air for about a second.
  Throw(world.actor()->launchPos() + Vec3{0, 3, 0});
  Client::Object::Brick* brick = world.PlaceBrick(VolleyTest::kBallBrick, {6, 8}, 1);
  launch().OnCollisionBrickBall(world.balls().GetBallAtFirst(), brick);
  ASSERT_TRUE(world.RunUntil([&] { return world.actor()->isCollectingBall(); }, 2));
  EXPECT_NEAR(world.actor()->launchPos().x, 2.f, 1e-3f) << "the sinking ball's x, under its brick";
  ASSERT_TRUE(FinishTurn());
  EXPECT_NEAR(world.actor()->launchPos().x, 2.f, 1e-3f);
}

TEST_F(TurnCycleTest, AGainedBallSinksFromItsBrickAndFliesFromTheNextVolleyOn) {
  StartNewGame();
  const int before = world.balls().GetCountOfBall();
  world.PlaceBrick(VolleyTest::kBallBrick, {4, 6}, 1);
  Throw(world.actor()->launchPos() + Vec3{0, 3, 0});
  ASSERT_TRUE(FinishTurn());
  EXPECT_EQ(world.balls().GetCountOfBall(), before + 1);
  EXPECT_TRUE(world.balls().IsStoppedBallAll());
  EXPECT_EQ(world.actor()->collectedBallCount(), before + 1);
}

TEST_F(TurnCycleTest, ANormalBrickRestingInTheBottomRowEndsTheGame) {
  StartNewGame();
  const int best_before = world.score();
  world.PlaceBrick(VolleyTest::kNormalBrick, {1, 8}, 500);
  bool ended = false;
  world.rule().onEndGame.Add([&] { ended = true; });
  Throw(world.actor()->launchPos() + Vec3{2, 3, 0});
  ASSERT_TRUE(FinishTurn());
  ASSERT_TRUE(world.IsRule(GameRuleType::Result));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(world.rule().isGameOver());
  EXPECT_TRUE(world.rule().isEndGame());
  const auto* result = Client::Object::GameResultManager::instance->selectedGameResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->score(), best_before + 1);
  EXPECT_EQ(result->bestScore(), result->score());
  // The snapshot holds the brick that ended the game in the bottom row.
  EXPECT_NE(result->lastGameData().find("\"tile_pos\":\"(1.0, 9.0)\""), std::string::npos) << result->lastGameData();
}

struct BottomRowCase {
  const char* name;
  int brick_id;
  bool ends;
};

class BottomRowTable : public TurnCycleTest, public ::testing::WithParamInterface<BottomRowCase> {};

TEST_P(BottomRowTable, OnlyANormalBrickInTheBottomRowEndsTheGame) {
  StartNewGame();
  // A brick one step from the bottom, out of the balls' way in the corner.
  Client::Object::Brick* brick = world.PlaceBrick(GetParam().brick_id, {7, 8}, 1000);
  ASSERT_NE(brick, nullptr);
  const int uid = brick->brickUID();
  int touched = 0;
  const auto count_touch = [&](Client::Object::Ball*, Client::Object::Brick* hit) { touched += hit->brickUID() == uid; };
  world.balls().onCollisionBrickCoin.Add(count_touch);
  world.balls().onCollisionBrickBall.Add(count_touch);
  Throw(world.actor()->launchPos() + Vec3{-1, 3, 0});
  ASSERT_TRUE(FinishTurn());
  EXPECT_EQ(world.IsRule(GameRuleType::Result), GetParam().ends);
  if (GetParam().ends) return;
  ASSERT_EQ(touched, 0) << "the test's aim should miss the corner";
  ASSERT_NE(world.bricks().GetBrickByUniqueID(uid), nullptr);
  EXPECT_EQ(world.bricks().GetBrickByUniqueID(uid)->tilePosY(), 9);
  // At the next drop it has nowhere to go and leaves the field, untouched: no reward.
  Throw(world.actor()->launchPos() + Vec3{-1, 3, 0});
  ASSERT_TRUE(FinishTurn());
  EXPECT_FALSE(world.IsRule(GameRuleType::Result));
  EXPECT_EQ(world.bricks().GetBrickByUniqueID(uid), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BottomRowTable,
                         ::testing::Values(BottomRowCase{"normal", VolleyTest::kNormalBrick, true},
                                           BottomRowCase{"coin", VolleyTest::kCoinBrick, false},
                                           BottomRowCase{"ball", VolleyTest::kBallBrick, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TurnCycleTest, AnEmptyFirstRowStillEndsTheDrop) {
  // A seed whose first row comes out empty (no coin brick, no normal brick), found the way
  // the first drop draws it: the row is the first draw of a new game.
  auto* table = Client::Data::DefinitionData<Client::Data::Definition::BrickDataManager>::instance;
  Client::Object::StageRowRates rates;
  rates.level = 1;
  rates.coin_rate = (1.f / 200) * 0.7f * (1.f / 200 - 2) + 1;
  rates.normal_rate = (1.f / 250) * -0.45f * (1.f / 250 - 2) + 0.5f;
  std::uint64_t seed = 0;
  for (std::uint64_t s = 1; s < 2000000 && seed == 0; ++s) {
    Platform::Random::InitState(s);
    const auto row = Client::Object::StageRow::Build(rates, 7, table);
    if (std::all_of(row.begin(), row.end(), [](const auto* b) { return b == nullptr; })) seed = s;
  }
  ASSERT_NE(seed, 0u);
  world.StartFlow();
  world.fsm().SetNextState(Client::Scene::Game::FSMType::Play);
  Platform::Random::InitState(seed);
  world.Frame();
  EXPECT_EQ(world.bricks().GetCountOfBrick(), 0);
  EXPECT_EQ(world.level(), 1);
  // Nothing to come to rest, and still the turn is over and saved.
  EXPECT_TRUE(world.IsRule(GameRuleType::Input));
  EXPECT_FALSE(world.slot().gameInfoText().empty());
  // And the game goes on: the next drop brings the first bricks.
  Throw(world.actor()->launchPos() + Vec3{0, 3, 0});
  ASSERT_TRUE(FinishTurn());
  EXPECT_EQ(world.level(), 2);
  EXPECT_GT(world.bricks().GetCountOfBrick(), 0);
}

}  // namespace

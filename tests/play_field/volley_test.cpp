// Whole turns on the play field, played the way the turn rules play them: a row comes in,
// the bricks step down, a volley is launched, hits are applied, every ball comes home. The
// point is what no single part can show: that every volley ends, with every ball at rest
// on the launch point, whatever the aim.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/random.h"
#include "platform/routine.h"
#include "play_field_fixture.h"

namespace Client::Object {
namespace {

using VolleyTest::kFrame;

class PlayFieldVolleyTest : public VolleyTest::PlayFieldTest {
 protected:
  // Hosts the launch routine, as the launch state does.
  struct Host : Base::MonoCache {};

  void SetUp() override {
    PlayFieldTest::SetUp();
    InitPlayField();
    host_ = &engine_.CreateGameObject("LaunchHost").AddComponent<Host>();
    BallManager& balls = *field_.ball_manager;
    balls.onCollisionBrickNormal.Add([this](Ball*, Brick* brick) { normal_hits += brick->Damage(1) ? 0 : 1; });
    balls.onCollisionBrickCoin.Add([this](Ball*, Brick* brick) { coins += brick->Damage(1) ? 1 : 0; });
    balls.onCollisionBrickBall.Add([this](Ball*, Brick* brick) {
      if (!brick->Damage(1)) return;
      Ball* gained = field_.ball_manager->CreateBallByBallID(1);
      gained->SetPosition(brick->position());
      gained->Drop();
      ++gained_balls;
    });
    balls.onCollisionFloor.Add([this](Ball* ball) {
      if (launcher()->isCollectingBall()) return;
      launcher()->SetLaunchPos(ball->position());
      launcher()->SetCollectingBall(true);
    });
    balls.onStopMove.Add([this](Ball*) {
      launcher()->SetCollectBallCount(launcher()->collectedBallCount() + 1);
      if (field_.ball_manager->IsStoppedBallAll() && volley_running_) {
        launcher()->SetCollectingBall(false);
        volley_over_ = true;
      }
    });
    field_.brick_manager->onStopMove.Add([this](Brick*) { drop_over_ = field_.brick_manager->IsStoppedBrickAll(); });
  }

  Platform::Routine LaunchAll(Platform::Vec3 dir) {
    Actor* actor = launcher();
    actor->SetLaunchingBall(true);
    actor->SetCollectingBall(false);
    actor->SetCollectBallCount(0);
    const Platform::Vec3 from = actor->launchPos();
    const int n = field_.ball_manager->GetCountOfBall();
    for (int i = 0; i < n; ++i) {
      Ball* ball = field_.ball_manager->GetBallByIndex(i);
      ball->Show(true);
      ball->SetSpeed(actor->ballSpeed());
      ball->SetPower(actor->ballPower());
      ball->SetPosition(from);
      ball->Move(dir);
      actor->SetLeftBallCount(n - i - 1);
      co_await Platform::WaitForSeconds{actor->ballDelay()};
    }
    actor->SetLaunchingBall(false);
  }

  // The drop: level and score up, a new row at the top, every brick one row down.
  bool Drop() {
    Stage* stage = field_.stage_manager->selectedStage();
    stage->LevelUp();
    launcher()->ScoreUp(1);
    const auto row = stage->GetBrickDataListForCreate();
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (!row[i]) continue;
      Brick* brick = field_.brick_manager->CreateBrickByBrickID(row[i]->brickID());
      brick->SetTilePos({static_cast<float>(i + 1), 1});
      brick->SetHp(stage->GetBrickHp());
      brick->Ready();
    }
    drop_over_ = false;
    const int count = field_.brick_manager->GetCountOfBrick();
    if (count == 0) return true;
    for (int i = 0; i < count; ++i) field_.brick_manager->GetBrickByIndex(i)->Move();
    return RunUntil([&] { return drop_over_; }, 2.f);
  }

  Host* host_ = nullptr;
  int normal_hits = 0, coins = 0, gained_balls = 0;
  bool volley_running_ = false, volley_over_ = false, drop_over_ = false;
};

class PlayFieldVolleySeedTest : public PlayFieldVolleyTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(PlayFieldVolleySeedTest, EveryVolleyEndsWithEveryBallHome) {
  // A few balls more than a new game has, so that rows break up and balls are gained.
  for (int i = 0; i < 7; ++i) field_.ball_manager->CreateBallByBallID(1);
  Frame();
  Platform::RandomSource aims(GetParam());
  const auto bounds = field_.ball_manager->fieldBounds();
  ASSERT_TRUE(bounds.has_value());
  int turns = 0;
  for (; turns < 25; ++turns) {
    SCOPED_TRACE(turns);
    ASSERT_TRUE(Drop()) << "the bricks came to rest";
    if (field_.brick_manager->HasBrickOfTilePosY(field_.tile_manager->maxMapY(), Data::Definition::BrickType::Normal))
      break;  // game over

    const float angle = aims.Range(-80.f, 80.f) * Platform::kDeg2Rad;
    volley_running_ = true;
    volley_over_ = false;
    host_->StartCoroutine(LaunchAll({std::sin(angle), std::cos(angle), 0}));
    float flight = 0;
    while (!volley_over_ && flight < 60.f) {
      Frame();
      flight += kFrame;
    }
    volley_running_ = false;
    ASSERT_TRUE(volley_over_) << "a volley of " << field_.ball_manager->GetCountOfBall() << " balls never ended";
    // Let the launch routine finish its last delay.
    Frames(10);

    const Platform::Vec3 home = launcher()->launchPos();
    EXPECT_GE(home.x, bounds->min.x);
    EXPECT_LE(home.x, bounds->max.x);
    EXPECT_FLOAT_EQ(home.y, field_.launch_line_y);
    EXPECT_FALSE(launcher()->isCollectingBall());
    EXPECT_FALSE(launcher()->isLanuchingBall());
    EXPECT_EQ(launcher()->collectedBallCount(), field_.ball_manager->GetCountOfBall());
    for (int i = 0; i < field_.ball_manager->GetCountOfBall(); ++i) {
      Ball* ball = field_.ball_manager->GetBallByIndex(i);
      EXPECT_TRUE(ball->isStopped());
      // Exactly home, or nudged out of a wall by the physics step before it was hidden (a
      // landing in the corner lies within the contact slop of the wall).
      EXPECT_NEAR(ball->position().x, home.x, 0.01f);
      EXPECT_FLOAT_EQ(ball->position().y, home.y);
    }
    // Removals of the bricks destroyed in the last frames.
    Frames(12);
    EXPECT_EQ(field_.brick_manager->GetCountOfBrick(), records_->brickCount());
  }
  std::printf("%d turns: %d balls, %d bricks left, %d coins, %d damaging hits, level %d\n", turns,
              field_.ball_manager->GetCountOfBall(), field_.brick_manager->GetCountOfBrick(), coins, normal_hits,
              field_.stage_manager->selectedStage()->level());
  EXPECT_GT(normal_hits, 0);
  EXPECT_EQ(field_.ball_manager->GetCountOfBall(), 8 + gained_balls);
  EXPECT_EQ(records_->ballCount(), field_.ball_manager->GetCountOfBall());
}

INSTANTIATE_TEST_SUITE_P(Aims, PlayFieldVolleySeedTest, ::testing::Values(20240611u, 7u, 99u, 31337u));

}  // namespace
}  // namespace Client::Object

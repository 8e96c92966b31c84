/*
 * Follows bricks from their creation through damage, the step down and the destroy animation to
 * their removal, and checks that the saved records keep pace. Calls such as Move and Damage change
 * hit points at once but leave the state change to the brick's next frame, so the tests run a
 * Frame before they look at states. A brick at zero hit points stays in the manager's list until
 * its animation has ended, and only then is it announced and its record removed. The fixture
 * collects the manager's events, which show what happened and in which order.
 */
#include "play_field/brick_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite_renderer.h"
#include "play_field/brick_states/brick_destroy_state.h"
#include "play_field/brick_states/brick_move_state.h"
#include "play_field_fixture.h"

namespace Client::Object {
namespace {

using Data::Definition::BrickType;
using VolleyTest::kBallBrick;
using VolleyTest::kCoinBrick;
using VolleyTest::kFrame;
using VolleyTest::kNormalBrick;

// Collects the manager's events from the first brick on. The destroyed list keeps bare pointers of
// bricks that are gone, so the tests compare them and never read through them.
class BrickManagerTest : public VolleyTest::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    InitPlayField();
    bricks_mgr().onCreateBrick.Add([this](Brick* b) { created.push_back(b->brickUID()); });
    bricks_mgr().onDestroyBrick.Add([this](Brick* b) { destroyed.push_back(b); });
    bricks_mgr().onStartMove.Add([this](Brick*) { ++starts; });
    bricks_mgr().onStopMove.Add([this](Brick*) { ++stops; });
  }
  BrickManager& bricks_mgr() { return *field_.brick_manager; }
  // Gives access to the scene object behind the Brick interface, for its state, colour and tag. It
  // holds only as long as the manager keeps the brick.
  static BrickObject* ObjectOf(Brick* brick) { return static_cast<BrickImpl*>(brick)->brickObject(); }

  std::vector<int> created;
  std::vector<Brick*> destroyed;
  int starts = 0, stops = 0;
};

TEST_F(BrickManagerTest, ANewBrickHasARecordAndStandsOnItsTile) {
  Brick* brick = PlaceBrick(kNormalBrick, {3, 2}, 5);
  ASSERT_NE(brick, nullptr);
  EXPECT_EQ(brick->brickUID(), 1);
  EXPECT_EQ(brick->brickID(), kNormalBrick);
  EXPECT_EQ(brick->brickType(), BrickType::Normal);
  EXPECT_EQ(records_->brickCount(), 1);
  EXPECT_EQ(created, std::vector<int>{1});
  EXPECT_EQ(brick->position(), field_.tile_manager->GetTilePositionByTilePos({3, 2, 0}));
  EXPECT_EQ(brick->hp(), 5);
  EXPECT_EQ(ObjectOf(brick)->gameObject().tag(), "Brick_Normal");
  Frame();
  EXPECT_TRUE(ObjectOf(brick)->IsCurrState(BrickStateType::Idle));
  EXPECT_TRUE(bricks_mgr().IsStoppedBrickAll());
}

// A failed creation leaves no trace: no brick, no record and no create event.
TEST_F(BrickManagerTest, UnknownIdsCreateNothing) {
  EXPECT_EQ(bricks_mgr().CreateBrickByBrickID(99), nullptr);
  EXPECT_EQ(bricks_mgr().CreateBrickByBrickUID(99), nullptr);
  EXPECT_FALSE(bricks_mgr().DestroyBrick(99));
  EXPECT_EQ(bricks_mgr().GetCountOfBrick(), 0);
  EXPECT_EQ(records_->brickCount(), 0);
  EXPECT_TRUE(created.empty());
}

// Damage returns true only for the contact that takes the last hit point. From 3 the answers are
// false, false, true, and then false again for a contact that comes after zero, so whoever counts
// destroyed bricks counts this one once.
TEST_F(BrickManagerTest, ANormalBrickLosesOneHitPointPerContactThenGoes) {
  Brick* brick = PlaceBrick(kNormalBrick, {4, 3}, 3);
  Frame();
  const Platform::Color at_three = ObjectOf(brick)->color();

  EXPECT_FALSE(brick->Damage(1));
  EXPECT_EQ(brick->hp(), 2);
  EXPECT_NE(ObjectOf(brick)->color(), at_three) << "the colour follows the hit points";
  Frame();
  EXPECT_TRUE(ObjectOf(brick)->IsCurrState(BrickStateType::Damage));
  // A brick still showing its damage state loses hit points like a resting one.
  EXPECT_FALSE(brick->Damage(1));
  EXPECT_EQ(brick->hp(), 1);
  EXPECT_TRUE(brick->Damage(1));
  EXPECT_EQ(brick->hp(), 0);
  EXPECT_FALSE(brick->Damage(1)) << "a second contact in the same instant does nothing";
  Frame();
  ASSERT_TRUE(ObjectOf(brick)->IsCurrState(BrickStateType::Destroy));
  // The collider goes off as the animation starts, so balls fly through the brick while it is
  // still visible.
  EXPECT_FALSE(ObjectOf(brick)->enableCollider());
  EXPECT_TRUE(bricks_mgr().IsStoppedBrickAll()) << "a brick in its destroy animation counts as at rest";

  // Removed at the manager's first frame after the 0.15 s animation.
  int frames = 0;
  // The bound of 60 frames keeps a brick that is never removed from blocking the run; the size
  // check below then fails.
  while (destroyed.empty() && frames < 60) {
    Frame();
    ++frames;
  }
  std::printf("removed %d frames after the destroy state began\n", frames);
  ASSERT_EQ(destroyed.size(), 1u);
  // Not sooner than the animation's length, with a little room for rounding, and at most three
  // frames later, since state and manager each act on whole frames.
  EXPECT_GE(frames * kFrame, BrickDestroyState::kDuration - 1e-4f);
  EXPECT_LE(frames * kFrame, BrickDestroyState::kDuration + 3 * kFrame);
  EXPECT_EQ(bricks_mgr().GetCountOfBrick(), 0);
  EXPECT_EQ(records_->brickCount(), 0) << "the record goes with the brick";
  // Being destroyed is no move, so neither of the move events may fire.
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(starts, 0);
}

TEST_F(BrickManagerTest, CoinAndBallBricksGoAtTheFirstContact) {
  for (const int id : {kCoinBrick, kBallBrick}) {
    // The 40 hit points do not matter for these kinds: one contact brings them straight to 0. The
    // second brick is put on the same tile while the first is still in its animation.
    Brick* brick = PlaceBrick(id, {2, 2}, 40);
    EXPECT_TRUE(brick->Damage(1)) << id;
    EXPECT_EQ(brick->hp(), 0);
    EXPECT_FALSE(brick->Damage(1));
  }
  EXPECT_TRUE(RunUntil([&] { return bricks_mgr().GetCountOfBrick() == 0; }, 1.f));
  EXPECT_EQ(destroyed.size(), 2u);
}

TEST_F(BrickManagerTest, TemplatesTagAndColourBricksByKind) {
  Brick* normal = PlaceBrick(kNormalBrick, {1, 2}, 15);
  Brick* coin = PlaceBrick(kCoinBrick, {2, 2}, 15);
  Brick* ball = PlaceBrick(kBallBrick, {3, 2}, 15);
  EXPECT_EQ(ObjectOf(coin)->gameObject().tag(), "Brick_Coin");
  EXPECT_EQ(ObjectOf(ball)->gameObject().tag(), "Brick_Ball");
  // hp 15: half-way between band 1 (aqua) and band 2 (cyan).
  const auto& bands = Scenes::BrickHpColorBands();
  // Hp 15 is five tenths of the way between its two bands, hence the plain mean.
  EXPECT_NEAR(ObjectOf(normal)->color().g, (bands[1].g + bands[2].g) / 2, 1e-4f);
  // Coin and ball bricks carry no bands: hit points never tint them.
  EXPECT_EQ(ObjectOf(coin)->color(), Platform::Color::White());
  // A normal brick would change colour with 90 hit points; a coin brick has to stay white.
  coin->SetHp(90);
  EXPECT_EQ(ObjectOf(ball)->color(), Platform::Color::White());
  EXPECT_EQ(ObjectOf(coin)->color(), Platform::Color::White());
}

// The row in the record and the picture part ways during a move: the record says row 3 as soon as
// the move starts, while the picture takes 0.3 s to get there. A game saved in between therefore
// holds the new row.
TEST_F(BrickManagerTest, AMoveStepsOneRowDownIn0_3Seconds) {
  Brick* brick = PlaceBrick(kNormalBrick, {5, 2}, 4);
  Frame();
  const Platform::Vec3 target = field_.tile_manager->GetTilePositionByTilePos({5, 3, 0});
  brick->Move();
  EXPECT_EQ(brick->tilePos(), (Platform::Vec2{5, 2})) << "deferred to the brick's next frame";
  Frame();
  EXPECT_EQ(brick->tilePos(), (Platform::Vec2{5, 3})) << "the record takes the new row at once";
  EXPECT_EQ(starts, 1);
  // This is what makes a wait for resting bricks last until the step down is finished.
  EXPECT_FALSE(bricks_mgr().IsStoppedBrickAll());
  int frames = 0;
  while (stops == 0 && frames < 60) {
    Frame();
    ++frames;
  }
  std::printf("at rest %d frames after the move began\n", frames);
  EXPECT_EQ(stops, 1);
  // The count starts after the frame that began the move and ends at a whole frame, so a few
  // frames of difference are allowed.
  EXPECT_NEAR(frames * kFrame, BrickMoveState::kDuration, 3 * kFrame);
  EXPECT_TRUE(bricks_mgr().IsStoppedBrickAll());
  EXPECT_NEAR(brick->position().y, target.y, 1e-5f);
}

// Only one state change is pending at a time and the later request wins, so a brick made and moved
// in the same frame goes straight into Move, from row 1 to row 2.
TEST_F(BrickManagerTest, ANewBricksPendingIdleIsReplacedByMove) {
  Brick* brick = PlaceBrick(kNormalBrick, {1, 1}, 1);
  brick->Move();
  Frame();
  EXPECT_TRUE(ObjectOf(brick)->IsCurrState(BrickStateType::Move));
  EXPECT_EQ(brick->tilePosY(), 2);
}

TEST_F(BrickManagerTest, ABottomRowCoinBrickVanishesWithoutMoving) {
  // Row 9 is the last one of the grid, so there is no tile below for the coin brick to move to. It
  // leaves through the destroy animation, without any move event.
  Brick* coin = PlaceBrick(kCoinBrick, {3, 9}, 1);
  Frame();
  coin->Move();
  EXPECT_TRUE(RunUntil([&] { return !destroyed.empty(); }, 1.f));
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(records_->brickCount(), 0);
}

TEST_F(BrickManagerTest, ADestroyedBrickIgnoresTheNextDrop) {
  Brick* going = PlaceBrick(kNormalBrick, {2, 5}, 1);
  Brick* staying = PlaceBrick(kNormalBrick, {3, 5}, 9);
  Frame();
  EXPECT_TRUE(going->Damage(1));  // the volley's last hit, just before the drop
  // Here the later request does not win: once a brick is being destroyed, a Move is ignored and
  // its row stays at 5.
  going->Move();
  staying->Move();
  Frame();
  EXPECT_TRUE(ObjectOf(going)->IsCurrState(BrickStateType::Destroy));
  EXPECT_EQ(going->tilePosY(), 5) << "it does not step down";
  EXPECT_EQ(starts, 1) << "only the living brick moves";
  EXPECT_TRUE(RunUntil([&] { return stops == 1; }, 1.f));
  EXPECT_EQ(destroyed, std::vector<Brick*>{going});
  EXPECT_TRUE(bricks_mgr().IsStoppedBrickAll());
}

TEST_F(BrickManagerTest, HasBrickOfTilePosYLooksAtTheKind) {
  PlaceBrick(kCoinBrick, {1, 9}, 1);
  PlaceBrick(kBallBrick, {2, 9}, 1);
  PlaceBrick(kNormalBrick, {3, 8}, 1);
  // Row 9 is not empty, but it holds only a coin and a ball brick, so asking for normal bricks
  // there must give false.
  EXPECT_FALSE(bricks_mgr().HasBrickOfTilePosY(9, BrickType::Normal));
  EXPECT_TRUE(bricks_mgr().HasBrickOfTilePosY(9, BrickType::Coin));
  EXPECT_TRUE(bricks_mgr().HasBrickOfTilePosY(8, BrickType::Normal));
}

// Bricks hit in the order 3rd, 1st, 4th, 2nd are announced as 1st to 4th. All of them are removed
// in one pass, so the list must survive losing several entries while it is being walked.
TEST_F(BrickManagerTest, SeveralDestroyedBricksAreAnnouncedInListOrder) {
  EXPECT_TRUE(bricks_mgr().IsStoppedBrickAll()) << "no bricks";
  std::vector<Brick*> row;
  for (int x = 1; x <= 4; ++x) row.push_back(PlaceBrick(kNormalBrick, {static_cast<float>(x), 4}, 1));
  Frame();
  // Hit out of list order; all four animations end in the same frame.
  for (const int i : {2, 0, 3, 1}) EXPECT_TRUE(row[static_cast<std::size_t>(i)]->Damage(1));
  EXPECT_TRUE(RunUntil([&] { return !destroyed.empty(); }, 1.f));
  EXPECT_EQ(destroyed, row);
  EXPECT_EQ(bricks_mgr().GetCountOfBrick(), 0);
}

TEST_F(BrickManagerTest, DestroyBrickOfTilePosYRemovesARowAtOnce) {
  PlaceBrick(kNormalBrick, {1, 7}, 1);
  PlaceBrick(kCoinBrick, {2, 7}, 1);
  Brick* keep = PlaceBrick(kNormalBrick, {2, 6}, 1);
  // No frame runs between this call and the checks: the bricks go at once and without animation,
  // yet each one is still announced.
  bricks_mgr().DestroyBrickOfTilePosY(7);
  EXPECT_EQ(destroyed.size(), 2u);
  ASSERT_EQ(bricks_mgr().GetCountOfBrick(), 1);
  EXPECT_EQ(bricks_mgr().GetBrickByIndex(0), keep);
  EXPECT_EQ(records_->brickCount(), 1);
}

// Saving, clearing and loading have to come in this order. The text is taken first because UnInit
// deletes the live brick records, and Init can only rebuild bricks from records that have been
// loaded again.
TEST_F(BrickManagerTest, PlayRebuildsBricksFromTheSavedGame) {
  PlaceBrick(kNormalBrick, {1, 3}, 7);
  PlaceBrick(kCoinBrick, {6, 5}, 3);
  const std::string saved = records_->games->SaveToJsonText();
  bricks_mgr().UnInit();
  EXPECT_EQ(records_->brickCount(), 0) << "UnInit removes the live records";
  EXPECT_TRUE(destroyed.empty()) << "and announces nothing";
  Frame();

  // The next stretch of play, from the saved game.
  records_->games->DestoryGame();
  ASSERT_TRUE(records_->games->LoadFromJsonText(saved));
  bricks_mgr().Init();
  ASSERT_EQ(bricks_mgr().GetCountOfBrick(), 2);
  Brick* first = bricks_mgr().GetBrickByUniqueID(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->hp(), 7);
  // The rebuilt brick is compared with its tile after Ready has been called.
  first->Ready();
  EXPECT_EQ(first->position(), field_.tile_manager->GetTilePositionByTilePos({1, 3, 0}));
  EXPECT_EQ(bricks_mgr().GetBrickByIndex(1)->brickType(), BrickType::Coin);
  EXPECT_EQ(ObjectOf(first)->gameObject().transform().parent(), &field_.game_root->transform());
  // The saved bricks took ids 1 and 2, so the next is 3; starting again from 1 would clash with a
  // loaded brick.
  EXPECT_EQ(bricks_mgr().CreateBrickByBrickID(kNormalBrick)->brickUID(), 3) << "ids go on from the saved count";
}

TEST_F(BrickManagerTest, AHitDuringAPulseStartsAFreshPulse) {
  Brick* brick = PlaceBrick(kNormalBrick, {4, 4}, 10);
  Frame();
  brick->Damage(1);
  Frame();
  Frame();
  // The second hit comes while the first pulse is still running. The scale must end at exactly
  // one, as a new pulse that started from the half-grown size could leave the brick with the wrong
  // size for good.
  brick->Damage(1);
  EXPECT_TRUE(RunUntil([&] { return ObjectOf(brick)->IsCurrState(BrickStateType::Idle); }, 1.f));
  EXPECT_EQ(ObjectOf(brick)->rendererTM()->localScale(), Platform::Vec3::one());
  EXPECT_EQ(brick->hp(), 8);
}

}  // namespace
}  // namespace Client::Object

/*
 * Exercises the brick records of a running game: how unique ids are handed out, how damage works
 * on each kind of brick, and how a whole row is removed. The fixture starts the records and
 * creates a game before each test, so a test begins without bricks and with the id counter at its
 * start. The bricks are reached through the registry's static instance pointer.
 */
#include "records/game/brick_info_manager_impl.h"

#include <gtest/gtest.h>

#include "records/records_fixture.h"

namespace {

using namespace Client::Info;

class BrickInfoManagerImplTest : public VolleyTest::RecordsTest {
 protected:
  void SetUp() override {
    StartRecords();
    games_->CreateGame();
  }
  Game::BrickInfoManager& bricks() { return *GameInfo<Game::BrickInfoManager>::instance; }
};

TEST_F(BrickInfoManagerImplTest, IdsAreNeverReusedWithinAGame) {
  for (int i = 0; i < 3; ++i) bricks().CreateBrickInfo(1);
  EXPECT_TRUE(bricks().DestroyBrickInfo(2));
  EXPECT_FALSE(bricks().DestroyBrickInfo(2));
  // Ids 1 to 3 were handed out and 2 is gone, but the counter goes on to 4 instead of filling the
  // gap.
  EXPECT_EQ(bricks().CreateBrickInfo(1)->uniqueID(), 4);
  // An unknown brick makes nothing and uses up no id.
  EXPECT_EQ(bricks().CreateBrickInfo(99), nullptr);
  EXPECT_EQ(bricks().CreateBrickInfo(2)->uniqueID(), 5);
  EXPECT_EQ(bricks().GetBrickInfoByIndex(1)->uniqueID(), 3);  // creation order, 2 gone
  // A new game counts from 1 again.
  games_->CreateGame();
  EXPECT_EQ(bricks().CreateBrickInfo(1)->uniqueID(), 1);
}

TEST_F(BrickInfoManagerImplTest, DamageBreaksCoinAndBallBricksAtTheFirstHit) {
  const struct {
    int brick_id, hp, power, hp_after;
    bool destroyed;
  } cases[] = {
      {1, 2, 3, 0, true}, {1, 5, 1, 4, false}, {1, 1, 1, 0, true}, {2, 10, 1, 0, true}, {3, 4, 1, 0, true},
  };
  // Brick 1 loses the power of the hit and stops at 0, so 2 less 3 leaves 0 and not -1. Bricks 2
  // and 3 drop to 0 from a hit of power 1 whatever they had, here 10 and 4.
  for (const auto& c : cases) {
    Game::BrickInfo* brick = bricks().CreateBrickInfo(c.brick_id);
    brick->SetHp(c.hp);
    EXPECT_EQ(brick->Damage(c.power), c.destroyed) << c.brick_id << " " << c.hp;
    EXPECT_EQ(brick->hp(), c.hp_after) << c.brick_id << " " << c.hp;
  }
}

TEST_F(BrickInfoManagerImplTest, ARowIsDestroyedTogether) {
  for (const auto& [x, y] : {std::pair{3, 7}, {4, 7}, {3, 6}, {5, 8}}) {
    bricks().CreateBrickInfo(1)->SetTilePos({static_cast<float>(x), static_cast<float>(y)});
  }
  bricks().DestroyBrickOfTilePosY(7);
  // Two of the four bricks sat in row 7; the other two stay in creation order, row 6 before row 8.
  ASSERT_EQ(bricks().GetCountOfBrickInfo(), 2);
  EXPECT_EQ(bricks().GetBrickInfoByIndex(0)->tilePosY(), 6);
  EXPECT_EQ(bricks().GetBrickInfoByIndex(1)->tilePosY(), 8);
}

}  // namespace

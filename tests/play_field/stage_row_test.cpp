/*
 * Checks the random rules by which StageRow fills a new row and picks hit points. The tests load a
 * small brick table from text, build rows from a level, a coin rate and a normal rate, and count
 * the entries by type. Since the results are random, rules that must hold are checked on many
 * rows, and spreads are checked against wide limits.
 */
#include "play_field/stage_row.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "definition/brick_data_manager_impl.h"
#include "definition/table_fixture.h"
#include "platform/engine.h"

namespace Client::Object {
namespace {

using Data::Definition::BrickData;
using Data::Definition::BrickType;

// Ids 7 and 8 are both Normal with the same ratio, so a test can tell whether the first definition
// of a type is used or some other one.
constexpr const char* kBricks = R"(<brick_table>
  <brick_data brick_id="7" brick_type="Normal" prob_ratio="80" brick_object_path="Prefabs/Brick_Normal"/>
  <brick_data brick_id="8" brick_type="Normal" prob_ratio="80" brick_object_path="Prefabs/Brick_Normal"/>
  <brick_data brick_id="2" brick_type="Coin" prob_ratio="10" brick_object_path="Prefabs/Brick_Coin"/>
  <brick_data brick_id="3" brick_type="Ball" prob_ratio="10" brick_object_path="Prefabs/Brick_Ball"/>
</brick_table>)";

struct RowCount {
  int normal = 0, coin = 0, ball = 0, free = 0;
};

// A null entry counts as a free cell. Whatever is neither Normal nor Coin lands in `ball`, so a
// fourth brick type would be miscounted here until it gets its own branch.
RowCount Count(const std::vector<const BrickData*>& row) {
  RowCount c;
  for (const BrickData* entry : row) {
    if (!entry) ++c.free;
    else if (entry->brickType() == BrickType::Normal) ++c.normal;
    else if (entry->brickType() == BrickType::Coin) ++c.coin;
    else ++c.ball;
  }
  return c;
}

class StageRowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(VolleyTest::LoadTableFromText(table_, kBricks).ok()); }
  Platform::Engine engine_{20240501};
  Data::Definition::BrickDataManagerImpl table_;
};

TEST_F(StageRowTest, TheSpecialBricksFollowLevelAndRates) {
  struct Case {
    const char* name;
    StageRowRates rates;
    int min_ball, max_ball, min_coin, max_coin, min_normal, max_normal;
  };
  // The rates are level, coin rate and normal rate, followed by the allowed minimum and maximum
  // per type. At level 401 with coin rate 1.0005, one ball and one coin are certain, which leaves
  // 7 - 2 = 5 cells for normals. At level 3 with coin rate 0 and normal rate 2, one ball leaves
  // exactly 6.
  const Case cases[] = {
      {"level 1: never a ball brick", {1, 1.0f, 0.5f}, 0, 0, 0, 1, 0, 7},
      {"level 2: always a ball brick", {2, 0.0f, 0.5f}, 1, 1, 0, 0, 0, 6},
      {"coin rate above 1: always a coin", {401, 1.0005f, 0.4f}, 1, 1, 1, 1, 0, 5},
      {"coin rate 0: never a coin", {3, 0.0f, 2.0f}, 1, 1, 0, 0, 6, 6},
      {"normal rate at or below 0: no normal", {614, 3.0f, -0.001f}, 1, 1, 1, 1, 0, 0},
      {"normal rate exactly 0: no normal", {1, 0.0f, 0.0f}, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 200; ++round) {
      const auto row = StageRow::Build(c.rates, 7, &table_);
      ASSERT_EQ(row.size(), 7u) << c.name;
      const RowCount n = Count(row);
      EXPECT_GE(n.ball, c.min_ball) << c.name;
      EXPECT_LE(n.ball, c.max_ball) << c.name;
      EXPECT_GE(n.coin, c.min_coin) << c.name;
      EXPECT_LE(n.coin, c.max_coin) << c.name;
      EXPECT_GE(n.normal, c.min_normal) << c.name;
      EXPECT_LE(n.normal, c.max_normal) << c.name;
    }
  }
}

TEST_F(StageRowTest, EntriesAreTheFirstDefinitionOfTheirType) {
  for (int round = 0; round < 50; ++round) {
    // Level 5 with both rates at 2 fills the whole row with one ball, one coin and five normals,
    // so a null entry is an error here.
    for (const BrickData* entry : StageRow::Build({5, 2.f, 2.f}, 7, &table_)) {
      ASSERT_NE(entry, nullptr);
      if (entry->brickType() == BrickType::Normal) {
        EXPECT_EQ(entry->brickID(), 7);
      }
    }
  }
}

TEST_F(StageRowTest, TheSpecialBricksAreShuffledOverTheRow) {
  int ball_at[7] = {};
  for (int round = 0; round < 700; ++round) {
    // With both rates at 0 the ball brick is the only entry, so the first non-null position is its
    // column.
    const auto row = StageRow::Build({2, 0.f, 0.f}, 7, &table_);
    const auto it = std::find_if(row.begin(), row.end(), [](const BrickData* e) { return e != nullptr; });
    ASSERT_NE(it, row.end());
    ++ball_at[it - row.begin()];
  }
  // An even shuffle puts the ball about 700 / 7 = 100 times in each column. The limit of 40 is
  // more than six standard deviations lower, so chance alone will hardly fail it, but a column
  // that is left out will.
  for (int column = 0; column < 7; ++column) EXPECT_GT(ball_at[column], 40) << "column " << column + 1;
}

TEST_F(StageRowTest, AMissingTypeLeavesAFreeCell) {
  Data::Definition::BrickDataManagerImpl normals_only;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(
                  normals_only, R"(<brick_table><brick_data brick_id="1" brick_type="Normal" prob_ratio="1"/></brick_table>)")
                  .ok());
  const auto row = StageRow::Build({2, 2.f, 2.f}, 7, &normals_only);
  ASSERT_EQ(row.size(), 7u);
  const RowCount n = Count(row);
  // The row keeps its length of 7: the ball and coin places stay null and the other 5 are normals.
  // Without a table, all 7 are null.
  EXPECT_EQ(n.free, 2) << "the ball and the coin entry find no definition";
  EXPECT_EQ(n.normal, 5);
  EXPECT_EQ(Count(StageRow::Build({2, 2.f, 2.f}, 7, nullptr)).free, 7);
}

// A row can be longer than the grid is wide, here 2 entries for 1 column, so code that turns an
// entry's index into a column cannot rely on the requested width.
TEST_F(StageRowTest, ANarrowGridKeepsTheSpecialEntries) {
  // Wider than the grid: the ball and the coin brick are still both in the row.
  EXPECT_EQ(StageRow::Build({3, 2.f, 2.f}, 1, &table_).size(), 2u);
}

TEST_F(StageRowTest, HitPointsAreTheLevelOrTwiceIt) {
  int doubled = 0;
  const int draws = 2000;
  for (int i = 0; i < draws; ++i) {
    const int hp = StageRow::BrickHp(350, 0.5f);
    ASSERT_TRUE(hp == 350 || hp == 700) << hp;
    doubled += hp == 700;
  }
  std::printf("hp 700 in %d of %d draws\n", doubled, draws);
  // About 1000 of the 2000 draws should double, and 200 either way is allowed, roughly nine
  // standard deviations.
  EXPECT_NEAR(doubled, draws / 2, draws / 10);
  // The ends of the range are certain: rate 0 keeps 7, and a rate above 1 doubles it to 14.
  EXPECT_EQ(StageRow::BrickHp(7, 0.f), 7);
  EXPECT_EQ(StageRow::BrickHp(7, 1.01f), 14);
}

}  // namespace
}  // namespace Client::Object

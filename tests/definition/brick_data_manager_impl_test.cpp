/*
 * Checks the brick table from loading to lookup: records come in as XML text through the fixture
 * helper, and are then found by id, by type or by weighted draw. The draw depends on totalProb,
 * the sum of the weights of the accepted records, so refused or weightless records must not
 * disturb it. Other tests cover how a brick type is read from text and when an object template is
 * resolved.
 */
#include "definition/brick_data_manager_impl.h"

#include <gtest/gtest.h>

#include <map>

#include "definition/table_fixture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene.h"

using Client::Data::Definition::BrickDataManagerImpl;
using Client::Data::Definition::BrickType;
using Platform::LogCapture;
using Platform::LogLevel;

namespace {

// The weights are 1, 0, 3 and 0. A weightless record follows each weighted one, so a draw that
// mishandles the boundary between two records would land on id 2 or 4.
const char* kWeighted =
    "<brick_table>"
    "<brick_data brick_id='1' brick_type='Normal' prob_ratio='1'/>"
    "<brick_data brick_id='2' brick_type='Normal' prob_ratio='0'/>"
    "<brick_data brick_id='3' brick_type='Coin' prob_ratio='3'/>"
    "<brick_data brick_id='4' brick_type='Coin' prob_ratio='0'/>"
    "</brick_table>";

}  // namespace

TEST(BrickDataManagerImpl, WeightedDrawWalksTheRecordsInOrder) {
  BrickDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table, kWeighted).ok());
  EXPECT_EQ(table.totalProb(), 4);
  // Id 1 has weight 1 and owns r = 0; id 3 has weight 3 and owns 1 to 3. At r = 1 the walk has
  // used up id 1 and must pass over id 2, whose weight adds nothing.
  const struct { int r; int id; } cases[] = {{0, 1}, {1, 3}, {2, 3}, {3, 3}};
  for (const auto& c : cases) {
    const auto* drawn = table.GetBrickDataByDraw(c.r);
    ASSERT_NE(drawn, nullptr) << c.r;
    EXPECT_EQ(drawn->brickID(), c.id) << c.r;
  }
  // Valid draws run from 0 to totalProb - 1, so the total itself is already past the last record.
  EXPECT_EQ(table.GetBrickDataByDraw(4), nullptr);
}

TEST(BrickDataManagerImpl, RandomDrawFollowsTheWeightsAndSkipsWeightZero) {
  Platform::Engine engine(11);
  BrickDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table, kWeighted).ok());
  std::map<int, int> drawn;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) ++drawn[table.GetBrickDataByRandom()->brickID()];
  std::printf("drawn 1:%d 3:%d of %d\n", drawn[1], drawn[3], kDraws);
  // Uses count because operator[] would insert the id. The printf above inserts ids 1 and 3 at
  // most, so it cannot spoil these two checks.
  EXPECT_EQ(drawn.count(2), 0u);
  EXPECT_EQ(drawn.count(4), 0u);
  // Weight 1 of 4 gives 1000 of 4000 draws, with 200 allowed either way.
  EXPECT_NEAR(drawn[1], kDraws / 4, kDraws / 20);
}

TEST(BrickDataManagerImpl, NothingToDrawGivesNone) {
  Platform::Engine engine(1);
  BrickDataManagerImpl empty;
  EXPECT_EQ(empty.GetBrickDataByRandom(), nullptr);
  BrickDataManagerImpl weightless;
  // Neither record has a prob_ratio, so both weigh nothing: the table holds records but has no
  // draw to give.
  ASSERT_TRUE(VolleyTest::LoadTableFromText(weightless, "<t><brick_data brick_id='1'/><brick_data brick_id='2'/></t>").ok());
  EXPECT_EQ(weightless.GetBrickDataByRandom(), nullptr);
}

TEST(BrickDataManagerImpl, FirstOfAType) {
  BrickDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table, kWeighted).ok());
  EXPECT_EQ(table.GetBrickDataAtFirstByBrickType(BrickType::Normal)->brickID(), 1);
  EXPECT_EQ(table.GetBrickDataAtFirstByBrickType(BrickType::Coin)->brickID(), 3);
  EXPECT_EQ(table.GetBrickDataAtFirstByBrickType(BrickType::Ball), nullptr);
}

TEST(BrickDataManagerImpl, BrickTypeByNameOrNumberOtherCaseIsNormalWithAnError) {
  LogCapture log;
  BrickDataManagerImpl table;
  // The three spellings are a number, a name in the wrong case and an exact name.
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table,
                                            "<t><brick_data brick_id='1' brick_type='1'/>"
                                            "<brick_data brick_id='2' brick_type='ball'/>"
                                            "<brick_data brick_id='3' brick_type='Ball'/></t>")
                  .ok());
  EXPECT_EQ(table.GetBrickDataByBrickID(1)->brickType(), BrickType::Coin);
  EXPECT_EQ(table.GetBrickDataByBrickID(2)->brickType(), BrickType::Normal);
  EXPECT_EQ(table.GetBrickDataByBrickID(3)->brickType(), BrickType::Ball);
  // Exactly one entry means that the number and the exact name were accepted without complaint.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_NE(log.entries()[0].text.find("ball"), std::string::npos);
}

TEST(BrickDataManagerImpl, RepeatedIdIsRefusedAndDoesNotCountInTheDraw) {
  BrickDataManagerImpl table;
  const auto result = VolleyTest::LoadTableFromText(
      table, "<t>\n<brick_data brick_id='1' prob_ratio='2'/>\n<brick_data brick_id='1' prob_ratio='5'/>\n</t>");
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message(), "[Common] DefinitionData/brick_table line 3: brick_id 1 appears twice");
  EXPECT_EQ(table.GetCountOfBrickData(), 1);
  EXPECT_EQ(table.GetBrickDataByBrickID(1)->probRatio(), 2);
  // The refused record's weight of 5 must stay out; a total of 7 would let a draw run past the one
  // stored record.
  EXPECT_EQ(table.totalProb(), 2);
}

TEST(BrickDataManagerImpl, ObjectTemplateIsLookedUpOnRead) {
  Platform::Engine engine(1);
  BrickDataManagerImpl table;
  ASSERT_TRUE(VolleyTest::LoadTableFromText(table,
                                            "<t><brick_data brick_id='1' brick_object_path='Test/BrickTemplateA'/>"
                                            "<brick_data brick_id='2' brick_object_path='Test/NoSuchTemplate'/></t>")
                  .ok());
  const auto* first = table.GetBrickDataByBrickID(1);
  EXPECT_EQ(first->brickObjectPath(), "Test/BrickTemplateA");
  EXPECT_FALSE(first->brickObject().has_value());  // not registered yet
  Platform::Templates::Register("Test/BrickTemplateA", [](Platform::GameObject&) {});
  // The same record pointer now finds the template, so the earlier miss was not remembered and no
  // reload is needed.
  ASSERT_TRUE(first->brickObject().has_value());
  Platform::GameObject* made = first->brickObject()->Instantiate();
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(table.GetBrickDataByBrickID(2)->brickObject().has_value());
}

/*
 * Checks that StageManager mirrors the stage records of a new game and that a Stage derives its
 * new bricks from its level. The fixture loads the records and initialises the managers, after
 * which each test works on the selected stage. The level is kept in the record, so stages can be
 * torn down and built again without losing it.
 */
#include "play_field/stage_manager.h"

#include <gtest/gtest.h>

#include "play_field_fixture.h"

namespace Client::Object {
namespace {

class StageManagerTest : public VolleyTest::PlayFieldTest {
 protected:
  // The base SetUp has to run first, since it creates the records and the managers that
  // InitPlayField initialises.
  void SetUp() override {
    PlayFieldTest::SetUp();
    InitPlayField();
  }
  StageManager& stages() { return *field_.stage_manager; }
};

TEST_F(StageManagerTest, OneStagePerRecordAndTheSelectedOne) {
  ASSERT_EQ(stages().GetCountOfStage(), 1);
  Stage* stage = stages().selectedStage();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage, stages().GetStageAtFirst());
  EXPECT_EQ(stage->stageID(), 1);
  EXPECT_EQ(stage->stageInfo(), records_->stage());
  EXPECT_EQ(stages().GetStageByStageID(2), nullptr);
  EXPECT_EQ(stages().GetStageByIndex(1), nullptr);
  stages().SelectStageInfo(2);
  EXPECT_EQ(stages().selectedStage(), stage) << "an id without a stage keeps the selection";
}

TEST_F(StageManagerTest, LevelUpRaisesTheRecordsLevel) {
  Stage* stage = stages().selectedStage();
  EXPECT_EQ(stage->level(), 0);
  EXPECT_EQ(stage->LevelUp(), 1);
  EXPECT_EQ(records_->stage()->level(), 1);
  // UnInit drops the Stage objects, so the `stage` pointer must not be used past this point; the
  // new one is fetched again below.
  stages().UnInit();
  EXPECT_EQ(stages().selectedStage(), nullptr);
  stages().Init();
  EXPECT_EQ(stages().selectedStage()->level(), 1) << "the level lives in the record";
}

TEST_F(StageManagerTest, TheNewRowFollowsTheLevel) {
  Stage* stage = stages().selectedStage();
  stage->LevelUp();
  for (int round = 0; round < 100; ++round) {
    // The row is random, hence 100 rounds. At level 1 no entry may be a ball brick, and hit points
    // are the level or twice it, so 1 or 2.
    const auto row = stage->GetBrickDataListForCreate();
    ASSERT_EQ(row.size(), 7u);
    for (const auto* entry : row) EXPECT_TRUE(!entry || entry->brickType() != Data::Definition::BrickType::Ball);
    const int hp = stage->GetBrickHp();
    EXPECT_TRUE(hp == 1 || hp == 2) << hp;
  }
}

TEST_F(StageManagerTest, FromLevelTwoEveryRowHasABallBrick) {
  Stage* stage = stages().selectedStage();
  stage->LevelUp();
  stage->LevelUp();
  for (int round = 0; round < 100; ++round) {
    int ball_bricks = 0;
    // Adds 1 for a ball brick and 0 otherwise; a null entry is a free cell and stops at the first
    // operand.
    for (const auto* entry : stage->GetBrickDataListForCreate())
      ball_bricks += entry && entry->brickType() == Data::Definition::BrickType::Ball;
    EXPECT_EQ(ball_bricks, 1);
  }
}

}  // namespace
}  // namespace Client::Object

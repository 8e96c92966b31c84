/*
 * Checks the brick rates a stage derives from its level, and the registry that holds one entry for
 * each stage of the tables. The entries outlive a game: creating one selects the first stage, and
 * ending it sets the levels back and clears the selection. A loaded text may leave out a stage,
 * which then keeps its level.
 */
#include "records/game/stage_info_manager_impl.h"

#include <gtest/gtest.h>

#include "records/records_fixture.h"

namespace {

using namespace Client::Info;
using Client::Info::Game::StageInfoImpl;

TEST(StageInfoImpl, BrickRatesFollowTheLevel) {
  const struct {
    int level;
    float normal, twice, coin;
  } cases[] = {
      {0, 0.5f, 0.1f, 1.f},          {50, 0.662f, 0.206122f, 0.69375f}, {100, 0.788f, 0.295918f, 0.475f},
      {200, 0.932f, 0.426531f, 0.3f}, {250, 0.95f, 0.467347f, 0.34375f}, {350, 0.878f, 0.5f, 0.69375f},
      {500, 0.5f, 0.426531f, 1.875f}, {700, -0.508f, 0.1f, 4.675f},
  };
  // The expected rates lie on parabolas: the normal rate peaks at 0.95 at level 250, the double
  // rate at 0.5 at level 350, and the coin rate is lowest, 0.3, at level 200. For level 50 the
  // normal rate is 0.95 - 0.45 * (200 / 250)^2 = 0.662. They are not clamped to 0..1: level 700
  // gives -0.508 and 4.675.
  StageInfoImpl stage;
  for (const auto& c : cases) {
    stage.SetLevel(c.level);
    EXPECT_NEAR(stage.GetNormalBrickRate(), c.normal, 1e-5) << c.level;
    EXPECT_NEAR(stage.GetNormalBrickDoubleRate(), c.twice, 1e-5) << c.level;
    EXPECT_NEAR(stage.GetCoinBrickRate(), c.coin, 1e-5) << c.level;
  }
  stage.SetLevel(0);
  // LevelUp adds to the level and returns the result: 0 + 1 = 1, then 1 + 4 = 5.
  EXPECT_EQ(stage.LevelUp(1), 1);
  EXPECT_EQ(stage.LevelUp(4), 5);
}

using StageInfoManagerImplTest = VolleyTest::RecordsTest;

TEST_F(StageInfoManagerImplTest, OneEntryPerStageThatOutlivesTheGame) {
  StartRecords();
  auto& stages = *GameInfo<Game::StageInfoManager>::instance;
  ASSERT_EQ(stages.GetCountOfStageInfo(), 2);
  EXPECT_EQ(stages.GetStageInfoByIndex(1)->stageID(), 2);
  EXPECT_EQ(stages.selectedStageInfo(), nullptr);
  games_->CreateGame();
  EXPECT_EQ(stages.selectedStageInfo(), stages.GetStageInfoAtFirst());
  stages.GetStageInfoByStageID(2)->LevelUp(9);
  games_->DestoryGame();
  EXPECT_EQ(stages.GetCountOfStageInfo(), 2);
  // The level 9 reached during the game is back at 0, although the entry itself stays.
  EXPECT_EQ(stages.GetStageInfoByStageID(2)->level(), 0);
  EXPECT_EQ(stages.selectedStageInfo(), nullptr);
  // Init again (as ResetInfo would) does not repeat the stages.
  games_->Init();
  EXPECT_EQ(stages.GetCountOfStageInfo(), 2);
}

TEST_F(StageInfoManagerImplTest, StageMissingFromTheTextKeepsItsLevel) {
  StartRecords();
  auto& stages = *GameInfo<Game::StageInfoManager>::instance;
  // Stage 8 is not among the two stages of the tables, and the load succeeds all the same.
  ASSERT_TRUE(games_->LoadFromJsonText(R"({"Stage":{"stage_id_2":{"stage_id":2,"level":30},"stage_id_8":{"level":1},)"
                                       R"("selected_stage_id":2}})"));
  EXPECT_EQ(stages.GetStageInfoByStageID(1)->level(), 0);
  EXPECT_EQ(stages.GetStageInfoByStageID(2)->level(), 30);
  EXPECT_EQ(stages.selectedStageInfo()->stageID(), 2);
}

}  // namespace

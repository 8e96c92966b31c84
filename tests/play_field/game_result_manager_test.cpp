/*
 * Checks how GameResultManager hands out, finds and removes GameResult objects. GoogleTest builds
 * a new fixture for each test, so each starts with its own engine, one manager and ids counting
 * from 1. CreateGameResult also selects what it creates, and the lookups answer null when nothing
 * matches. Removing results leaves the id counter alone, so an old id does not come back.
 */
#include "play_field/game_result_manager.h"

#include <gtest/gtest.h>

namespace Client::Object {
namespace {

class GameResultManagerTest : public ::testing::Test {
 protected:
  Platform::Engine engine_{1};
  // Must stay declared after engine_: members are initialised in declaration order, and this
  // reference is taken from an object the engine has just created.
  GameResultManager& manager_ = engine_.CreateGameObject("GameResultManager").AddComponent<GameResultManager>();
};

TEST_F(GameResultManagerTest, AwakeSetsTheInstance) { EXPECT_EQ(GameResultManager::instance, &manager_); }

TEST_F(GameResultManagerTest, IdsStartAtOneAndKeepCountingAfterDestroyAll) {
  EXPECT_EQ(manager_.CreateGameResult()->uniqueID(), 1);
  EXPECT_EQ(manager_.CreateGameResult()->uniqueID(), 2);
  manager_.DestroyGameResultAll();
  EXPECT_EQ(manager_.GetCountOfGameResult(), 0);
  EXPECT_EQ(manager_.selectedGameResult(), nullptr);
  GameResult* next = manager_.CreateGameResult();
  // Ids 1 and 2 are gone by now, but the counter goes on to 3 instead of reusing them.
  EXPECT_EQ(next->uniqueID(), 3);
  EXPECT_EQ(manager_.selectedGameResult(), next);
}

TEST_F(GameResultManagerTest, DestroyingTheSelectedResultLeavesNoSelection) {
  GameResult* first = manager_.CreateGameResult();
  GameResult* second = manager_.CreateGameResult();
  EXPECT_EQ(manager_.selectedGameResult(), second);

  manager_.DestoryGameResult(first->uniqueID());
  EXPECT_EQ(manager_.selectedGameResult(), second) << "another result keeps the selection";
  EXPECT_EQ(manager_.GetCountOfGameResult(), 1);
  EXPECT_EQ(manager_.GetGameResultByUniqueID(1), nullptr);

  // Id 2 belongs to `second`, the last result left and the selected one, so the selection must
  // become null rather than dangle.
  manager_.DestoryGameResult(2);
  EXPECT_EQ(manager_.selectedGameResult(), nullptr);
  EXPECT_EQ(manager_.GetCountOfGameResult(), 0);

  manager_.DestoryGameResult(42);  // an id without a result changes nothing
  EXPECT_EQ(manager_.GetCountOfGameResult(), 0);
}

TEST_F(GameResultManagerTest, LookupsOutsideTheListAnswerNone) {
  manager_.CreateGameResult();
  EXPECT_NE(manager_.GetGameResultByIndex(0), nullptr);
  EXPECT_EQ(manager_.GetGameResultByIndex(1), nullptr);
  EXPECT_EQ(manager_.GetGameResultByIndex(-1), nullptr);
  // Ids start at 1, so 0 matches no result.
  EXPECT_EQ(manager_.GetGameResultByUniqueID(0), nullptr);
}

TEST_F(GameResultManagerTest, TheSettersStoreTheOutcome) {
  GameResult* result = manager_.CreateGameResult();
  result->SetScore(57);
  result->SetBestScore(57);
  result->SetLastGameData(R"({"Actor":{}})");
  EXPECT_EQ(result->score(), 57);
  EXPECT_EQ(result->bestScore(), 57);
  EXPECT_EQ(result->lastGameData(), R"({"Actor":{}})");
}

TEST_F(GameResultManagerTest, UnInitEmptiesButIdsGoOn) {
  manager_.CreateGameResult();
  manager_.UnInit();
  EXPECT_EQ(manager_.GetCountOfGameResult(), 0);
  EXPECT_EQ(manager_.CreateGameResult()->uniqueID(), 2);
}

}  // namespace
}  // namespace Client::Object

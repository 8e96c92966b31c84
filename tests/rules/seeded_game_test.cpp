// Whole seeded games from the first row to the loss, played by the bot through the pointer
// alone (the title page's play button, an aim on the play page's input area every turn,
// the give-up button, the result page's replay button). After every drop: the level and
// the score are equal and have grown by one; a normal brick in the bottom row has ended the
// game and nothing else has; and every few turns the saved game is resumed to show that it
// loads back into the same field. At the loss, the result holds the score, the best score
// and the snapshot of the lost game.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "app/autoplay.h"
#include "play_field/brick.h"
#include "records/user/avatar_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user_info.h"
#include "rules/game_world.h"
#include "scene_flow/game/fsm_type.h"

namespace {

using Client::Data::Definition::BrickType;
using Client::Rule::GameRuleType;
using Client::Scene::Game::FSMType;
using VolleyTest::GameWorld;

// What a resumed game must have kept.
struct Field {
  std::vector<std::tuple<int, int, int, int, int>> bricks;  // uid, brick id, x, y, hp
  int balls = 0;
  int score = 0;
  int level = 0;
  float launch_x = 0;
};

// The launch x is saved as a text of seven significant digits, so it comes back to within
// a hair of itself.
void ExpectSameField(const Field& resumed, const Field& before, int level) {
  EXPECT_EQ(resumed.bricks, before.bricks) << "at level " << level;
  EXPECT_EQ(resumed.balls, before.balls) << "at level " << level;
  EXPECT_EQ(resumed.score, before.score) << "at level " << level;
  EXPECT_EQ(resumed.level, before.level) << "at level " << level;
  EXPECT_NEAR(resumed.launch_x, before.launch_x, 1e-5f) << "at level " << level;
}

Field Capture(const GameWorld& world) {
  Field field;
  for (int i = 0; i < world.bricks().GetCountOfBrick(); ++i) {
    const Client::Object::Brick* b = world.bricks().GetBrickByIndex(i);
    field.bricks.emplace_back(b->brickUID(), b->brickID(), b->tilePosX(), b->tilePosY(), b->hp());
  }
  std::sort(field.bricks.begin(), field.bricks.end());
  field.balls = world.balls().GetCountOfBall();
  field.score = world.score();
  field.level = world.level();
  field.launch_x = world.actor()->launchPos().x;
  return field;
}

int BestScore() {
  return Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance->selectedAvatarInfo()->bestScore();
}

class SeededGame : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(SeededGame, PlaysFromTheFirstRowToTheLossKeepingEveryRule) {
  GameWorld world(GetParam());
  world.StartFlow();
  Client::App::Autoplay bot;
  bot.SetOutput(nullptr);
  std::string error;
  ASSERT_TRUE(bot.Attach(world.engine(), 1, GetParam(), &error)) << error;

  int checked_level = 0;
  int drops = 0, resumes = 0, special_bottom = 0;
  bool lost = false;
  for (int frame = 0; frame < 3'000'000 && !lost; ++frame) {
    world.Frame();
    ASSERT_TRUE(bot.AfterFrame(world.engine()) || bot.done()) << bot.error();
    if (!world.fsm().IsCurrState(FSMType::Play)) continue;
    const bool aiming = world.IsRule(GameRuleType::Input), over = world.IsRule(GameRuleType::Result);
    if ((!aiming && !over) || world.level() == checked_level) continue;

    // A drop has just ended.
    ++drops;
    ASSERT_EQ(world.level(), checked_level + 1) << "one level per drop";
    ASSERT_EQ(world.score(), world.level());
    checked_level = world.level();
    const bool normal_at_bottom = world.bricks().HasBrickOfTilePosY(9, BrickType::Normal);
    ASSERT_EQ(normal_at_bottom, over) << "at level " << checked_level;
    if (over) {
      lost = true;
      break;
    }
    special_bottom += world.bricks().HasBrickOfTilePosY(9, BrickType::Coin) ||
                      world.bricks().HasBrickOfTilePosY(9, BrickType::Ball);
    // The turn is saved as the field stands.
    ASSERT_EQ(world.slot().gameInfoText(), Client::Info::GameInfoManager::instance->SaveToJsonText());
    if (drops % 4 == 0) {
      const Field before = Capture(world);
      const std::string saved = world.slot().gameInfoText();
      world.fsm().SetNextState(FSMType::Lobby);
      world.Frame();
      world.fsm().SetNextState(FSMType::Play);
      world.Frame();
      ASSERT_TRUE(world.IsRule(GameRuleType::Input));
      ExpectSameField(Capture(world), before, checked_level);
      if (HasFailure()) return;
      ASSERT_EQ(Client::Info::GameInfoManager::instance->SaveToJsonText(), saved);
      ++resumes;
    }
  }
  ASSERT_TRUE(lost) << "the game never ended";
  EXPECT_GE(resumes, 1);
  const auto* result = Client::Object::GameResultManager::instance->selectedGameResult();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->score(), checked_level);
  EXPECT_EQ(result->bestScore(), BestScore());
  EXPECT_GE(result->bestScore(), result->score());
  EXPECT_EQ(result->lastGameData(), Client::Info::GameInfoManager::instance->SaveToJsonText());
  // The slot no longer holds a game: the loss cleared it.
  EXPECT_TRUE(world.slot().gameInfoText().empty());
  RecordProperty("levels", checked_level);
  RecordProperty("special_bricks_in_bottom_row", special_bottom);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeededGame, ::testing::Values(1u, 2u, 3u));

}  // namespace

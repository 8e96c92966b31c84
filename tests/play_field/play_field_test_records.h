/*
 * Builds the data side of a play field test on one "Main" object: definition tables, user records
 * and game records. The constructor does all the work, and the static helpers then read the
 * selected records through Client::Object::Records, so a TestRecords has to be constructed before
 * they are called.
 */
#pragma once
// The main scene's registries as start-up leaves them for a new game: the shipped balance
// tables loaded, a new player's user records, and the game records of a new game.
#include <gtest/gtest.h>

#include "definition/definition_data_manager.h"
#include "platform/engine.h"
#include "play_field/play_field_records.h"
#include "records/game_info_manager.h"
#include "records/user_info_manager.h"

namespace VolleyTest {

class TestRecords {
 public:
  // The order matters: the tables are loaded before the default user settings and the new game are
  // created.
  explicit TestRecords(Platform::Engine& engine) {
    Platform::GameObject& main = engine.CreateGameObject("Main");
    tables = &main.AddComponent<Client::Data::DefinitionDataManager>();
    users = &main.AddComponent<Client::Info::UserInfoManager>();
    games = &main.AddComponent<Client::Info::GameInfoManager>();
    tables->Init();
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed load is
    // reported and set-up carries on.
    EXPECT_TRUE(tables->Load()) << tables->loadError();
    users->Init();
    games->Init();
    users->DefaultSetting();
    games->CreateGame();
  }

  static Client::Info::Game::ActorInfo* actor() { return Client::Object::Records::Actors()->selectedInfo(); }
  static Client::Info::Game::StageInfo* stage() { return Client::Object::Records::Stages()->selectedStageInfo(); }
  static Client::Info::User::AvatarInfo* avatar() {
    return Client::Object::Records::UserAvatars()->selectedAvatarInfo();
  }
  static int brickCount() { return Client::Object::Records::Bricks()->GetCountOfBrickInfo(); }
  static int ballCount() { return Client::Object::Records::Balls()->GetCountOfBallInfo(); }
  // The ball is collected first, so that the user has a record of it to select.
  static void SelectUserBall(int ball_id) {
    Client::Object::Records::UserBalls()->CollectBallInfo(ball_id);
    Client::Object::Records::UserBalls()->SelectBallInfo(ball_id);
  }

  // Non-owning pointers to components of "Main"; they are valid only as long as the engine that
  // holds that object.
  Client::Data::DefinitionDataManager* tables = nullptr;
  Client::Info::UserInfoManager* users = nullptr;
  Client::Info::GameInfoManager* games = nullptr;
};

}  // namespace VolleyTest

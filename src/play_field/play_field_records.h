#pragma once
// Where the play field finds the records it keeps its lasting state in: the game progress
// records of the game in progress and the user's records. None while a family is not set up.
#include "definition/avatar_data_manager.h"
#include "definition/ball_data_manager.h"
#include "definition/brick_data_manager.h"
#include "definition/definition_data.h"
#include "records/game/actor_info_manager.h"
#include "records/game/ball_info_manager.h"
#include "records/game/brick_info_manager.h"
#include "records/game/stage_info_manager.h"
#include "records/game_info.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"

namespace Client::Object::Records {

inline Info::Game::ActorInfoManager* Actors() { return Info::GameInfo<Info::Game::ActorInfoManager>::instance; }
inline Info::Game::BallInfoManager* Balls() { return Info::GameInfo<Info::Game::BallInfoManager>::instance; }
inline Info::Game::BrickInfoManager* Bricks() { return Info::GameInfo<Info::Game::BrickInfoManager>::instance; }
inline Info::Game::StageInfoManager* Stages() { return Info::GameInfo<Info::Game::StageInfoManager>::instance; }
inline Info::User::AvatarInfoManager* UserAvatars() { return Info::UserInfo<Info::User::AvatarInfoManager>::instance; }
inline Info::User::BallInfoManager* UserBalls() { return Info::UserInfo<Info::User::BallInfoManager>::instance; }

inline const Data::Definition::BrickDataManager* BrickTable() {
  return Data::DefinitionData<Data::Definition::BrickDataManager>::instance;
}
inline const Data::Definition::BallDataManager* BallTable() {
  return Data::DefinitionData<Data::Definition::BallDataManager>::instance;
}
inline const Data::Definition::AvatarDataManager* AvatarTable() {
  return Data::DefinitionData<Data::Definition::AvatarDataManager>::instance;
}

}  // namespace Client::Object::Records

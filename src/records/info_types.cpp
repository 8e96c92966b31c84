/*
 * Maps each record type to the member name under which its object is written to the saved text and
 * looked up again. Changing a string makes existing texts appear to lack that record.
 */
#include "records/game_info.h"
#include "records/game_option_info.h"
#include "records/user_info.h"

namespace Client::Info {

std::string_view GameInfoTypeName(GameInfoType type) {
  switch (type) {
    case GameInfoType::Actor: return "Actor";
    case GameInfoType::Ball: return "Ball";
    case GameInfoType::Brick: return "Brick";
    case GameInfoType::Stage: return "Stage";
  }
  // Reached only by a value outside the enumerators; a new type needs its own case.
  return "Unknown";
}

std::string_view UserInfoTypeName(UserInfoType type) {
  switch (type) {
    case UserInfoType::Avatar: return "Avatar";
    case UserInfoType::Currency: return "Currency";
    case UserInfoType::Ball: return "Ball";
  }
  return "Unknown";
}

std::string_view GameOptionTypeName(GameOptionType type) {
  switch (type) {
    case GameOptionType::Base: return "Base";
    case GameOptionType::Localization: return "Localization";
    case GameOptionType::NoAds: return "NoAds";
  }
  return "Unknown";
}

}  // namespace Client::Info

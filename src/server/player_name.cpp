/*
 * Hands each name straight to the platform's check, adding no rule.
 */
#include "server/player_name.h"

#include "platform/services/player_name.h"

namespace Server {

std::string CheckName(std::string_view given, std::string* reason) {
  return Platform::Services::CheckPlayerName(given, reason);
}

}  // namespace Server

#pragma once
// A shown name: the game's own rule (platform/services/player_name.h), so that what the
// options page lets through is exactly what the server stores.
#include <string>
#include <string_view>

namespace Server {

// The name to store, or "" with `reason` set when it is refused.
std::string CheckName(std::string_view given, std::string* reason);

}  // namespace Server

#pragma once
// The game's own replay playback, run as a referee on a replay from outside. Once per process.
#include <string_view>

#include "server/verdict.h"

namespace Server {

ChildVerdict Referee(std::string_view text);

}  // namespace Server

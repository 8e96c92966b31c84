#pragma once
// The game's referee (replay/replay_verify.h) in the shape the child process reports. Once per
// process.
#include <string_view>

#include "server/verdict.h"

namespace Server {

ChildVerdict Referee(std::string_view text);

}  // namespace Server

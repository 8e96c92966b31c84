#pragma once
// A replay played again as a referee: from a new game's first throw, every input one the
// game can make, every turn as recorded, under this build's rules. The world board runs it
// on every score it is sent; `volley --headless --replay FILE --verify` runs it too.
#include <cstdint>
#include <string>
#include <string_view>

namespace Client::Replay {

struct Verdict {
  bool verified = false;          // played from a new game's first throw, every input one the game can make,
                                  // every turn as recorded, under this build's rules
  std::string reason;             // empty when verified; else one line, e.g. "turn 5: an aim the launcher cannot make",
                                  // "recorded with other rules: ...", "a different field after the throw at turn 5"
  std::string result_line;        // the game's result JSON line (as --autoplay prints it), when verified
  std::uint64_t seed = 0;         // the seed the first stretch started from
  std::uint64_t first_draws = 0;  // the random source's raw draws at that start (0: a game begun on a fresh seed)
  int score = 0;
  int level = 0;
  int turns = 0;
  std::uint64_t frames = 0;
};

// Plays a replay file's text headless in this process, as a referee, within a time proportional to its
// size; never throws on bad input. Once per process (the game's objects are process-wide): the server
// runs each verification in a child process of its own.
Verdict VerifyReplayText(std::string_view text);

}  // namespace Client::Replay

#pragma once
// The rules a replay was recorded under: the game's version, a rules version raised by hand
// whenever a rule of play changes in the code, and a fingerprint of everything else that
// decides play: the balance tables (their records, not their comments or layout) and the
// settings that change play. A replay verifies only under the rules it was recorded with.
#include <cstdint>
#include <string>

namespace Client::Replay {

// Raise this when a change in the code makes any game play differently (and record the kept
// replays in tests/replay/kept/ again).
inline constexpr int kRulesVersion = 1;

struct Rules {
  std::string game_version;  // for the reader; not compared
  int version = 0;
  std::uint64_t fingerprint = 0;
  bool operator==(const Rules&) const = default;
};

// This build's rules, on the balance tables it finds as the game does (computed once).
const Rules& CurrentRules();
// The fingerprint of the tables and settings under the given assets root.
std::uint64_t RulesFingerprint();

// "" when `recorded` are this build's rules; else why not, for "recorded with other rules: ...".
std::string OtherRules(const Rules& recorded);

}  // namespace Client::Replay

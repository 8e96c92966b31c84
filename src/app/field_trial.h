#pragma once
// A throw tried on a copy of the running game. The copy is a child process forked at the
// moment the bot is about to aim: it holds the whole game as it stands (field, physics
// world, records, random state), so the throw runs through the very play-field, rules and
// physics code the real throw will, frame for frame, and comes out exactly as the real one
// would. The child plays the throw to the end of the turn, reports the field it left and
// exits without writing anything: its settings store is swapped for one in memory before
// its first frame, and it never returns to the game loop, whose hooks write files.
//
// POSIX only (fork); elsewhere Available() answers false.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace Platform {
class Engine;
}

namespace Client::App {

struct TrialOutcome {
  bool lost = false;          // the turn ended the game
  int rows_left = 0;          // free rows between the lowest normal brick and the bottom row
  int normal_bricks = 0;
  std::int64_t normal_hp = 0;  // hit points left on normal bricks
  std::int64_t danger = 0;     // hit points weighted by how low their bricks stand
  int balls = 0;
  int coins = 0;
  bool operator==(const TrialOutcome&) const = default;
};

// True in a child made by TryThrow (code with side effects outside the process checks it).
bool InTrialCopy();
bool TrialsAvailable();

// The throw the bot makes, as its pointer makes it: a press at `press_at`, a move to
// `aim_at` one frame later and the release there one frame after that (screen pixels). The
// game must be waiting for an aim. None when the copy could not be made or did not finish
// the turn within `max_frames`.
std::optional<TrialOutcome> TryThrow(Platform::Engine& engine, Platform::Vec2 press_at, Platform::Vec2 aim_at,
                                     std::uint64_t max_frames);

// When the copies of TryThrows start. Whatever the order, every aim gets its copy and its
// outcome: the order only decides how long the last copies run on alone.
struct TrialSchedule {
  // In: the frames each aim's copy is expected to play (the last turn's, say). The longest
  // start first, so that the copies tend to end together. Empty: in the order of the aims.
  std::vector<std::uint64_t> expected_frames;
  // Out: the frames each aim's copy played after its release (0 where none came back).
  std::vector<std::uint64_t> frames_played;
};

// Several throws from the same moment, each on its own copy, at most `parallel` copies at a
// time; the outcomes come in the order of the aims, whichever copy finishes first.
std::vector<std::optional<TrialOutcome>> TryThrows(Platform::Engine& engine, Platform::Vec2 press_at,
                                                   const std::vector<Platform::Vec2>& aims, std::uint64_t max_frames,
                                                   int parallel, TrialSchedule* schedule = nullptr);

// Waits for the copies of the last TryThrows. They go in their own time once their turn's
// last copy has answered (the next TryThrows waits for those already gone); this is for the
// end of a game, when every copy must have been waited for.
void ReapTrialCopies();

// The field as it stands (the measure a trial reports).
TrialOutcome MeasureField(bool lost);

}  // namespace Client::App

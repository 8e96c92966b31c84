#pragma once
// A recorded game as a small text file, one record per line:
//
//   volley-replay 2
//   rules GAME_VERSION RULES_VERSION FINGERPRINT   (version 2: replay_rules.h)
//   run GAME SEED
//   stretch new|resume|continue SEED DRAWS BALL COINS BEST TURNS FRAMES
//   snapshot GAME_TEXT                 (resume only: the saved game it went on from)
//   turn THINK BY AIM_X AIM_Y DRAWS SCALE FRAMES HASH [AT:SCALE ...]
//   lost RESULT_LINE
//   continue yes|no
//   result {"game":1,"seed":7,"turns":41,...}
//   check HASH
//
// A stretch is one run of play: a new game, a saved game taken up again in a later run of
// the game, or the game continued after its loss. Its line holds where the random source
// stood when it began (seed and raw draws), the player's ball skin, coins and best score
// then, and the turns and frames counted so far. A turn holds the frames spent aiming
// before the launch, the launch direction, the random draws taken before the launch frame,
// the time scale at the launch and every change of it during the volley (frames after the
// launch frame), then the frames of play counted when the turn was over and a hash of the
// game text the turn left (0 when the turn lost the game). `result` is the game's JSON line
// as `--autoplay` prints it; `check` is a hash of every line above it, so that a damaged or
// edited file is known before it is played.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "replay/replay_rules.h"

namespace Client::Replay {

// Version 1 files (no rules line) are still read; they play in the viewer but do not verify.
inline constexpr int kFormatVersion = 2;
inline constexpr std::string_view kMagic = "volley-replay";

struct TimeScaleChange {
  std::uint64_t frame = 0;  // frames after the launch frame
  float scale = 1;
  bool operator==(const TimeScaleChange&) const = default;
};

enum class LaunchBy { Pointer, Key };

struct Turn {
  std::uint64_t think = 0;
  LaunchBy by = LaunchBy::Pointer;
  float aim_x = 0;
  float aim_y = 0;
  std::uint64_t draws = 0;
  float scale = 1;
  std::vector<TimeScaleChange> changes;
  std::uint64_t frames = 0;
  std::uint64_t hash = 0;
  bool operator==(const Turn&) const = default;
};

enum class StretchKind { New, Resume, Continue };

struct Stretch {
  StretchKind kind = StretchKind::New;
  std::uint64_t seed = 0;
  std::uint64_t draws = 0;
  int ball_id = 0;
  int coins = 0;
  int best = 0;
  int turns_before = 0;
  std::uint64_t frames_before = 0;
  std::string snapshot;  // resume only
  std::vector<Turn> turns;
  bool lost = false;
  std::string loss_result;  // the result line as the game stood at the loss
  bool decided = false;    // after a loss: the continue was taken or refused
  bool continued = false;  // ... and taken
  bool operator==(const Stretch&) const = default;
};

struct ReplayData {
  int version = kFormatVersion;
  Rules rules;  // version 2: the rules it was recorded under
  int game = 1;
  std::uint64_t seed = 0;
  std::vector<Stretch> stretches;
  std::string result;  // empty while the game goes on
  bool operator==(const ReplayData&) const = default;

  int turnCount() const;
};

// A game text as a snapshot line holds it (its line breaks made spaces).
std::string SnapshotLine(std::string text);

// FNV-1a, 64 bits: a fingerprint of a game text or of the file's lines.
std::uint64_t Hash(std::string_view text);

// The file's text. A finished replay (its result known) ends with the check line.
std::string Write(const ReplayData& replay);
// None, with a one-line reason in `error`, for a text that is not a replay of a known
// version, is cut short or damaged, or fails its check.
std::optional<ReplayData> Parse(std::string_view text, std::string* error);
// A replay still being recorded (no result and no check line yet) read back.
std::optional<ReplayData> ParseUnfinished(std::string_view text, std::string* error);

std::optional<std::string> ReadFile(const std::string& path, std::string* error);

}  // namespace Client::Replay

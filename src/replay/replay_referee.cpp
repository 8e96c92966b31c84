/*
 * Checks a replay's numbers without running the game, walking stretches and turns in order with
 * running totals of turns and frames. The first broken rule ends the walk with its message, and an
 * empty string means none was found. The walk holds no state between calls.
 */
#include "replay/replay_referee.h"

#include <cmath>

#include "platform/math.h"
#include "rules/input_state.h"
#include "rules/launch_ball_state.h"

namespace Client::Replay {

bool AimTheLauncherMakes(float x, float y) {
  // Values that are not finite go first: a NaN would slip through the length test below, as its
  // comparison is false.
  if (!std::isfinite(x) || !std::isfinite(y) || y <= 0) return false;
  const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
  // A y a hair above 1 can pass this test, so fmin below keeps acos within its domain.
  if (std::fabs(length - 1.0) > 1e-5) return false;
  // The launcher's own test, with its hair of slack.
  const float angle = std::acos(std::fmin(1.f, y)) * Platform::kRad2Deg;
  return angle <= Rule::InputState::kMaxAimAngleDegrees + 1e-4f;
}

bool TimeScaleTheGameSets(float scale) {
  return scale == 0.f || scale == 1.f || scale == Rule::LaunchBallState::kFastTimeScale;
}

std::string RefereeLines(const ReplayData& replay) {
  if (replay.turnCount() > kMostTurns) return "more turns than a game can hold";
  int turns = 0;
  std::uint64_t frames = 0;
  for (std::size_t k = 0; k < replay.stretches.size(); ++k) {
    const Stretch& stretch = replay.stretches[k];
    const std::string which = "stretch " + std::to_string(k + 1) + ": ";
    // After a first stretch of 3 turns ending at frame 900, the second must state exactly 3 and
    // 900.
    if (stretch.turns_before != turns || stretch.frames_before != frames)
      return which + "turns or frames that do not go on from the stretch before";
    if (stretch.draws > kMostStartDraws) return which + "a random source further along than a run takes it";
    if (stretch.coins < 0 || stretch.coins > kMostCoinsOrScore || stretch.best < 0 || stretch.best > kMostCoinsOrScore)
      return which + "coins or a best score no player has";
    for (const Turn& turn : stretch.turns) {
      ++turns;
      const std::string at = "turn " + std::to_string(turns) + ": ";
      if (!AimTheLauncherMakes(turn.aim_x, turn.aim_y)) return at + "an aim the launcher cannot make";
      // A throw cannot start paused, though a later change may set the scale to 0.
      if (turn.scale == 0.f || !TimeScaleTheGameSets(turn.scale)) return at + "a time scale the game does not set";
      if (turn.think > kMostThinkFrames) return at + "longer aiming than the game waits for";
      std::uint64_t last_change = 0;
      for (std::size_t i = 0; i < turn.changes.size(); ++i) {
        const TimeScaleChange& change = turn.changes[i];
        if (!TimeScaleTheGameSets(change.scale)) return at + "a time scale the game does not set";
        if (change.frame > kMostTurnFrames) return at + "a change of speed later than a volley may run";
        // Frames must strictly rise; the first change may be at frame 0, the launch frame itself.
        if (i > 0 && change.frame <= last_change) return at + "changes of speed out of order";
        last_change = change.frame;
      }
      // The lower bound is tested first, so the unsigned subtraction cannot wrap. From frame 900
      // with 60 frames of aiming, the count must lie between 960 and 144900.
      if (turn.frames < frames + turn.think || turn.frames - frames > kMostThinkFrames + kMostTurnFrames)
        return at + "a count of frames the turn cannot take";
      frames = turn.frames;
    }
    // An unfinished replay has no result yet, so its loss may still be undecided.
    if (stretch.lost && !stretch.decided && !replay.result.empty())
      return "turn " + std::to_string(turns) + ": a loss without the choice on the continue page";
    if (stretch.continued && k + 1 == replay.stretches.size())
      return "turn " + std::to_string(turns) + ": a continue taken with no play after it";
  }
  return {};
}

}  // namespace Client::Replay

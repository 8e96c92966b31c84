#pragma once
// What a replay's lines must hold before a frame of it is played: every input one the game
// can make, and every count within what a game can reach, so that playing any file ends
// within a time proportional to its size. The checks that need the game itself (the random
// source's count at each throw, what a stretch starts from) are the player's.
#include <cstdint>
#include <string>

#include "replay/replay_file.h"

namespace Client::Replay {

// The largest replay file read: a game to level 200 takes about 20 kilobytes.
inline constexpr std::size_t kLargestReplay = 4u << 20;
inline constexpr int kMostTurns = 100000;
// Frames a player may aim before a throw, and frames a volley may run (paused or not):
// twenty minutes each.
inline constexpr std::uint64_t kMostThinkFrames = 60 * 60 * 20;
inline constexpr std::uint64_t kMostTurnFrames = 60 * 60 * 20;
// The random source's draws a stretch may start at: a run of some 20,000 games. Playback
// skips them one by one, so this bounds the time a start takes.
inline constexpr std::uint64_t kMostStartDraws = std::uint64_t{1} << 24;
inline constexpr int kMostCoinsOrScore = 1000000000;

// True for a launch direction the launcher builds: a unit vector (within rounding) that
// points up, at most 85 degrees off straight up.
bool AimTheLauncherMakes(float x, float y);
// Normal, fast or paused.
bool TimeScaleTheGameSets(float scale);

// Empty when the lines hold; else the first rule broken, naming its turn ("turn 5: an aim the
// launcher cannot make") or stretch.
std::string RefereeLines(const ReplayData& replay);

}  // namespace Client::Replay

#pragma once
// The replays folder, <data dir>/replays: the game being played ("playing.txt", rewritten
// after every turn, so a game quit and taken up later goes on in the same file) and the
// finished games, "replay-<local time>-<n>.txt", n counting up from 000001 and never given
// twice. The best game and the last ten are kept; older ones are removed as a new one comes in.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace Client::Replay {

inline constexpr int kKeptLatest = 10;
inline constexpr const char* kPlayingFile = "playing.txt";

std::filesystem::path ReplayFolder(const std::filesystem::path& data_dir);

// Writes `text` to the file through a temporary one, so a reader never sees half of it; a
// write that fails leaves neither the temporary file nor a changed file behind. Makes the
// replays folder when it is missing (not the data folder above it).
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string* error,
                Platform::FileSync sync = Platform::FileSync::Renamed);

// Stores a finished replay under a new name (stamp: the local time, as in 20261223-014501)
// and removes what the keep rule no longer keeps. Answers the file, or none with `error`.
std::optional<std::filesystem::path> StoreFinished(const std::filesystem::path& folder, const std::string& text,
                                                   const std::string& stamp, std::string* error);

// The finished replays in the folder in the order they finished.
std::vector<std::filesystem::path> FinishedReplays(const std::filesystem::path& folder);
// The score of a finished replay's result line; none when it has none to read.
std::optional<int> ResultScore(const std::filesystem::path& file);
// Removes every finished replay but the latest kKeptLatest and the best one (the highest
// score; the earliest of equal ones).
void Prune(const std::filesystem::path& folder);

}  // namespace Client::Replay

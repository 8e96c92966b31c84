#pragma once
// The title of the window a replay plays in, so that it is told apart from the game's own
// window: "Volley replay: score 128, 2027-01-01 03:06".
#include <filesystem>
#include <string>

namespace Client::App {

// `result` is the replay's result line (its "score"); the date comes from the kept file's
// name (replay-YYYYMMDD-HHMMSS-NNN.txt). Either part missing is left out.
std::string ReplayWindowTitle(const std::string& result, const std::filesystem::path& file);

}  // namespace Client::App

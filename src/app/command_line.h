#pragma once
// The options of the volley executable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Client::App {

struct CommandLine {
  bool help = false;
  bool version = false;  // --version or -v
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::filesystem::path data_dir;
  std::optional<std::uint64_t> seed;
  std::filesystem::path screenshot;
  int autoplay = 0;  // games for the bot to play; 0: a person plays
  bool strong_bot = false;  // --bot strong (the default is --bot simple)
  bool today = false;       // --today: the bot's games are the day's field (PLAY TODAY)
  std::filesystem::path replay;  // a recorded game to play back
  std::optional<std::string> server;  // --server URL: the ranking server ("" or "off": none)
  bool verify = false;  // --verify: referee the replay (headless only)
  std::string lang;     // --lang CODE: the language of the texts ("" follows the environment)
  std::string error;  // set when the options do not parse
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();
// "volley <version>\n", the version of the project that was built.
const char* VersionText();

}  // namespace Client::App

#include "server/referee.h"

#if __has_include("replay/replay_verify.h")
#include "replay/replay_verify.h"

namespace Server {

ChildVerdict Referee(std::string_view text) {
  const Client::Replay::Verdict found = Client::Replay::VerifyReplayText(text);
  ChildVerdict verdict;
  verdict.verified = found.verified;
  verdict.reason = found.reason;
  verdict.result_line = found.result_line;
  verdict.seed = found.seed;
  verdict.first_draws = found.first_draws;
  verdict.score = found.score;
  verdict.level = found.level;
  verdict.turns = found.turns;
  verdict.frames = found.frames;
  return verdict;
}

}  // namespace Server

#else
// Until the hardened referee is part of the game: the replay player as `volley --headless
// --replay` runs it.
#include <nlohmann/json.hpp>

#include "platform/application.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "scenes/scene_registration.h"

namespace Server {

ChildVerdict Referee(std::string_view text) {
  ChildVerdict verdict;
  std::string error;
  std::optional<Client::Replay::ReplayData> data = Client::Replay::Parse(text, &error);
  if (!data) {
    verdict.reason = error;
    return verdict;
  }
  if (data->stretches.empty() || data->result.empty()) {
    verdict.reason = "the replay holds no finished game";
    return verdict;
  }
  verdict.seed = data->stretches.front().seed;
  verdict.first_draws = data->stretches.front().draws;
  Client::Replay::Player player;
  player.Load(std::move(*data));
  Platform::RunOptions options;
  options.headless = true;
  options.memory_store = true;
  options.on_engine = [](Platform::Engine&) { Client::Scenes::RegisterAll(); };
  options.on_started = [&](Platform::Engine& engine, std::string*) {
    player.Attach(engine);
    return true;
  };
  options.after_frame = [&](Platform::Engine& engine) { return player.AfterFrame(engine); };
  if (Platform::RunApplication(options) != 0) {
    verdict.reason = "the game did not start";
    return verdict;
  }
  if (player.failed()) {
    verdict.reason = player.error();
    return verdict;
  }
  if (!player.done()) {
    verdict.reason = "the replay stopped before its end";
    return verdict;
  }
  const nlohmann::json result = nlohmann::json::parse(player.resultLine(), nullptr, false);
  if (!result.is_object()) {
    verdict.reason = "the game's result line is not JSON";
    return verdict;
  }
  verdict.verified = true;
  verdict.result_line = player.resultLine();
  verdict.score = result.value("score", 0);
  verdict.level = result.value("level", 0);
  verdict.turns = result.value("turns", 0);
  verdict.frames = result.value("frames", std::uint64_t{0});
  return verdict;
}

}  // namespace Server
#endif

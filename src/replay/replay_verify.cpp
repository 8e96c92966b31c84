/*
 * Plays a replay's text through a real headless run of the game and turns the outcome into a
 * Verdict. Verify loads the text into a Player and refuses what cannot be verified before the game
 * is started. RunApplication then drives the player through the callbacks in its options, and the
 * state the player is left in decides the answer. VerifyReplayText wraps this and turns an
 * exception into a refusal too.
 */
#include "replay/replay_verify.h"

#include <exception>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/json_text.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "scenes/scene_registration.h"

namespace Client::Replay {
namespace {

// The figures of a result line the verdict carries; false when one is missing.
bool ReadFigures(const std::string& line, Verdict* verdict) {
  const auto document = Platform::JsonDocument::Read(line);
  if (!document || !document->root().isObject()) return false;
  const Platform::JsonNode json = document->root();
  auto figure = [&](const char* key, int* out) {
    const auto value = json.Find(key).AsInt();
    if (value) *out = *value;
    return value.has_value();
  };
  const auto frames = json.Find("frames").AsUint64();
  if (frames) verdict->frames = *frames;
  // The chain stops at the first missing figure and leaves those already read in the verdict, so a
  // caller must drop the verdict on false.
  return figure("score", &verdict->score) && figure("level", &verdict->level) && figure("turns", &verdict->turns) &&
         frames.has_value();
}

Verdict Refused(std::string reason) {
  Verdict verdict;
  verdict.reason = std::move(reason);
  return verdict;
}

Verdict Verify(std::string_view text) {
  Player player;
  std::string error;
  if (!player.LoadText(text, &error)) return Refused(error);
  const ReplayData& replay = player.replay();
  if (replay.version < 2)
    return Refused("recorded before replays named their rules (format version 1): it can be watched, not verified");
  const Stretch& first = replay.stretches.front();
  if (first.kind != StretchKind::New)
    return Refused("not a game verified from its first throw: the replay starts from a saved game");

  Platform::RunOptions options;
  options.headless = true;
  options.memory_store = true;  // settings in memory, nothing written
  options.seed = first.seed;
  options.on_engine = [](Platform::Engine&) { Scenes::RegisterAll(); };
  // The callbacks hold the player by reference, so it has to outlive the run; it does, as
  // RunApplication gives its status only when the run is over.
  options.on_started = [&](Platform::Engine& engine, std::string*) {
    player.Attach(engine);
    return true;
  };
  options.after_frame = [&](Platform::Engine& engine) { return player.AfterFrame(engine); };
  const int status = Platform::RunApplication(options);
  // The player's own error comes first because it says most exactly what went wrong. A run that
  // ends with status 0 and no error may still have stopped early, hence the check of done().
  if (player.failed()) return Refused(player.error());
  if (status != 0) return Refused("the game could not be started to play the replay");
  if (!player.done()) return Refused("the replay stopped before its end");

  Verdict verdict;
  verdict.result_line = player.resultLine();
  verdict.seed = first.seed;
  verdict.first_draws = first.draws;
  if (!ReadFigures(verdict.result_line, &verdict)) return Refused("the replay's result line lacks a figure");
  verdict.verified = true;
  return verdict;
}

}  // namespace

Verdict VerifyReplayText(std::string_view text) {
  try {
    return Verify(text);
  } catch (const std::exception& e) {
    return Refused(std::string("the replay could not be played: ") + e.what());
  } catch (...) {
    return Refused("the replay could not be played");
  }
}

}  // namespace Client::Replay

// volley: the game's executable.
#include <cstdio>
#include <algorithm>
#include <random>
#include <thread>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "platform/application.h"
#include "scenes/scene_registration.h"

int main(int argc, char** argv) {
  const auto line = Client::App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::fprintf(stderr, "volley: %s\n%s", line.error.c_str(), Client::App::UsageText());
    return 2;
  }
  if (line.help) {
    std::fputs(Client::App::UsageText(), stdout);
    return 0;
  }
  Client::Scenes::RegisterAll();
  Platform::RunOptions options;
  options.headless = line.headless;
  options.frames = line.frames;
  options.data_dir = line.data_dir;
  options.seed = line.seed ? *line.seed : std::random_device{}();
  options.screenshot = line.screenshot;
  Client::App::Autoplay bot;
  if (line.strong_bot) {
    bot.SetBot(Client::App::Autoplay::Bot::Strong);
    // Its trials run side by side on a few cores; what it chooses does not depend on it.
    bot.SetTrialCopies(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)));
  }

  if (!line.replay.empty()) {
    Client::Replay::Player player;
    std::string error;
    if (!player.Load(line.replay.string(), &error)) {
      std::fprintf(stderr, "volley: %s: %s\n", line.replay.string().c_str(), error.c_str());
      return 1;
    }
    // Playback stores nothing: no data folder, no recording of its own.
    options.memory_store = true;
    options.on_started = [&](Platform::Engine& engine, std::string*) {
      player.Attach(engine);
      return true;
    };
    // In the window the picture stays on the end of the game until the watcher leaves.
    options.after_frame = [&](Platform::Engine& engine) {
      return player.AfterFrame(engine) || (!line.headless && player.done());
    };
    if (!line.headless) options.frames_to_run = [&](Platform::Engine& engine) { return player.FramesToRun(engine); };
    const int status = Platform::RunApplication(options);
    if (status != 0) return status;
    if (player.failed()) {
      std::fprintf(stderr, "volley: %s: %s\n", line.replay.string().c_str(), player.error().c_str());
      return 1;
    }
    if (line.headless) {
      if (!player.done()) {
        std::fprintf(stderr, "volley: %s: the replay stopped before its end\n", line.replay.string().c_str());
        return 1;
      }
      std::printf("%s\n", player.resultLine().c_str());
    }
    return 0;
  }

  Client::Replay::Recorder recorder(line.data_dir);
  options.on_started = [&](Platform::Engine& engine, std::string* error) {
    recorder.Attach(engine);
    return line.autoplay == 0 || bot.Attach(engine, line.autoplay, options.seed, error);
  };
  options.after_frame = [&](Platform::Engine& engine) {
    recorder.AfterFrame(engine);
    return line.autoplay == 0 || bot.AfterFrame(engine);
  };
  const int status = Platform::RunApplication(options);
  recorder.Close();
  if (status == 0 && bot.failed()) {
    std::fprintf(stderr, "volley: the bot got stuck: %s\n", bot.error().c_str());
    return 1;
  }
  return status;
}

// volley: the game's executable.
#include <cstdio>
#include <random>

#include "app/autoplay.h"
#include "app/command_line.h"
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
  Platform::RunOptions options;
  options.on_engine = [](Platform::Engine&) { Client::Scenes::RegisterAll(); };
  options.headless = line.headless;
  options.frames = line.frames;
  options.data_dir = line.data_dir;
  options.seed = line.seed ? *line.seed : std::random_device{}();
  options.screenshot = line.screenshot;
  Client::App::Autoplay bot;
  if (line.autoplay > 0) {
    options.on_started = [&](Platform::Engine& engine, std::string* error) {
      return bot.Attach(engine, line.autoplay, options.seed, error);
    };
    options.after_frame = [&](Platform::Engine& engine) { return bot.AfterFrame(engine); };
  }
  const int status = Platform::RunApplication(options);
  if (status == 0 && bot.failed()) {
    std::fprintf(stderr, "volley: the bot got stuck: %s\n", bot.error().c_str());
    return 1;
  }
  return status;
}

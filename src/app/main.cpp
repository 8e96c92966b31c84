// volley: the game's executable.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <algorithm>
#include <functional>
#include <random>
#include <thread>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/language_choice.h"
#include "app/ranked_autoplay.h"
#include "app/ranked_play.h"
#include "app/replay_window_title.h"
#include "replay/ranking_watch.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "replay/replay_store.h"
#include "replay/replay_verify.h"
#include "replay/replay_viewer.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "scenes/scene_registration.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace {

// A desktop session ends a game with a signal (a logout sends SIGHUP, a shutdown SIGTERM,
// Ctrl-C SIGINT). The handler only notes it: the loop ends after the frame in flight and
// the game quits as if the player had closed the window, saving everything. A second
// signal of the same kind ends the process at once.
volatile std::sig_atomic_t quit_signal = 0;

extern "C" void NoteQuitSignal(int signal) { quit_signal = signal; }

// A headless playback has nothing to save: a signal ends it at once, even inside a frame
// (a hostile file could make one long), with the status of a process killed by it.
extern "C" void EndAtOnce(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallEndAtOnceSignals() {
  struct sigaction action {};
  action.sa_handler = EndAtOnce;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void InstallQuitSignals() {
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// The ranking server of the run: --server, else $VOLLEY_SERVER, else settings.json's
// "ranking_server"; empty: offline.
std::string RankingServer(const Client::App::CommandLine& line) {
  if (line.server) return *line.server;
  if (const char* env = std::getenv("VOLLEY_SERVER")) return env;
  return Platform::Services::settings().rankingServer;
}

// A headless run in a browser page that talks to a ranking server goes on the page's loop
// (see RunThen). Only the browser build asks: the desktop's run starts as it always has.
bool RunsOnPageLoop(const Client::App::CommandLine& line) {
#ifdef __EMSCRIPTEN__
  return !RankingServer(line).empty();
#else
  (void)line;
  return false;
#endif
}

// Runs the game, then `ending` with its status; returns what `ending` returns. A window in a
// browser page runs on the page's animation frames: this call then never returns, the
// locals of main stay as they are, and the page learns the status from an explicit exit.
// So does a headless run that talks to a ranking server (`on_page_loop`): the page's fetch
// answers only between the page's frames.
int RunThen(const Platform::RunOptions& options, const std::function<int(int status)>& ending,
            bool on_page_loop = false) {
#ifdef __EMSCRIPTEN__
  if (!options.headless || on_page_loop) {
    Platform::RunApplicationInBrowser(options, [ending](int status) { emscripten_force_exit(ending(status)); });
    return 0;
  }
#else
  (void)on_page_loop;
#endif
  return ending(Platform::RunApplication(options));
}

}  // namespace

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
  if (line.version) {
    std::fputs(Client::App::VersionText(), stdout);
    return 0;
  }
  if (line.server && !line.server->empty() && !Platform::Services::RankingHttp::IsServerAddress(*line.server)) {
    std::fprintf(stderr, "volley: --server needs an address as http://host:port or https://host, not \"%s\"\n",
                 line.server->c_str());
    return 2;
  }
  std::string refusal, warning;
  if (!Client::App::ChooseLanguage(line.lang, &refusal, &warning)) {
    std::fprintf(stderr, "volley: %s\n", refusal.c_str());
    return 2;
  }
  if (!warning.empty()) std::fprintf(stderr, "volley: %s\n", warning.c_str());
  if (line.data_dir.empty()) {
    std::fprintf(stderr,
                 "volley: no data folder: HOME is not set to an absolute path; give one with --data-dir DIR\n");
    return 1;
  }
  // Before the window opens: SDL leaves handlers it finds in place.
  if (line.headless && !line.replay.empty()) InstallEndAtOnceSignals();
  else InstallQuitSignals();
  if (line.verify) {
    std::string error;
    const auto text = Client::Replay::ReadFile(line.replay.string(), &error);
    Client::Replay::Verdict verdict;
    if (text) verdict = Client::Replay::VerifyReplayText(*text);
    else verdict.reason = error;
    if (!verdict.verified) {
      std::fprintf(stderr, "volley: %s: %s\n", line.replay.string().c_str(), verdict.reason.c_str());
      return 1;
    }
    std::printf("%s\n", verdict.result_line.c_str());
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
  bot.SetPlayToday(line.today);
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
    options.window_title = Client::App::ReplayWindowTitle(player.replay().result, line.replay);
    // Playback stores nothing: no data folder, no recording of its own.
    options.memory_store = true;
    if (!line.headless) {
      // Watched in the window until the watcher closes it.
      Client::Replay::Viewer viewer(player.replay());
      options.on_started = [&](Platform::Engine& engine, std::string*) {
        viewer.Attach(engine);
        return true;
      };
      options.after_frame = [&](Platform::Engine& engine) { return quit_signal == 0 && viewer.AfterFrame(engine); };
      options.frames_to_run = [&](Platform::Engine& engine) {
        if (quit_signal != 0) engine.RequestQuit();
        return viewer.FramesToRun(engine);
      };
      return RunThen(options, [&](int status) {
        if (status != 0) return status;
        if (viewer.player().failed()) {
          std::fprintf(stderr, "volley: %s: %s\n", line.replay.string().c_str(), viewer.player().error().c_str());
          return 1;
        }
        return 0;
      });
    }
    options.on_started = [&](Platform::Engine& engine, std::string*) {
      player.Attach(engine);
      return true;
    };
    options.after_frame = [&](Platform::Engine& engine) {
      if (quit_signal != 0) return false;
      return player.AfterFrame(engine);
    };
    return RunThen(options, [&](int status) {
      if (status != 0) return status;
      if (player.failed()) {
        std::fprintf(stderr, "volley: %s: %s\n", line.replay.string().c_str(), player.error().c_str());
        return 1;
      }
      if (!player.done()) {
        std::fprintf(stderr, "volley: %s: the replay stopped before its end\n", line.replay.string().c_str());
        return 1;
      }
      std::printf("%s\n", player.resultLine().c_str());
      return 0;
    });
  }

  Client::Replay::Recorder recorder(line.data_dir);
  Client::Replay::RankingWatch watch(Client::Replay::ReplayFolder(line.data_dir));
  std::unique_ptr<Client::App::RankedPlay> ranked;
  std::unique_ptr<Client::App::RankedAutoplay> ranked_bot;
  options.on_started = [&](Platform::Engine& engine, std::string* error) {
    recorder.Attach(engine);
    // Once the store is open: the sign-in and the game in play are kept there.
    if (const std::string server = RankingServer(line); !server.empty()) {
      if (Platform::Services::RankingHttp::IsServerAddress(server)) {
        ranked = std::make_unique<Client::App::RankedPlay>(server, line.data_dir);
        if (line.autoplay > 0) {
          ranked_bot = std::make_unique<Client::App::RankedAutoplay>(bot, std::cout);
          ranked_bot->Attach(*ranked);
        }
      } else {
        Platform::Log::Warning("[Ranking] \"" + server + "\" is no server address (http://host:port); the game stays "
                               "offline");
      }
    }
    return line.autoplay == 0 || bot.Attach(engine, line.autoplay, options.seed, error);
  };
  options.after_frame = [&](Platform::Engine& engine) {
    recorder.AfterFrame(engine);
    if (ranked_bot) ranked_bot->Collect();
    if (ranked) ranked->AfterFrame(recorder.lastStored());
    watch.AfterFrame();
    if (quit_signal != 0) return false;
    if (line.autoplay == 0) return true;
    if (ranked_bot && !ranked_bot->BotMayGo()) return true;
    const bool more = bot.AfterFrame(engine);
    return ranked_bot ? !bot.failed() && ranked_bot->AfterFrame(more) : more;
  };
  return RunThen(options, [&](int status) {
    recorder.Close();
    // A lost game the quit has ended still goes to the queue (sent by the next run).
    if (ranked) ranked->AfterFrame(recorder.lastStored());
    ranked_bot.reset();
    ranked.reset();
    if (status == 0 && bot.failed()) {
      std::fprintf(stderr, "volley: the bot got stuck: %s\n", bot.error().c_str());
      return 1;
    }
    return status;
  }, RunsOnPageLoop(line));
}

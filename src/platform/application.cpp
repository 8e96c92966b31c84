#include "platform/application.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/draw_system.h"
#include "platform/render/screenshot.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/ui_input_system.h"
#include "platform/log.h"
#include "platform/sdl_window_backend.h"
#include "platform/stored_settings.h"

namespace Platform {
namespace {

struct ApplicationState {
  int target_frame_rate = 60;
  bool headless = true;
  std::optional<std::string> startup_failure;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

// The engine's subsystems, in the order the loop calls them within each step.
}  // namespace

// The pointer reaches the UI the same way in the window and headless; only a window draws.
void InstallEngineSystems(Engine& engine, Backend& backend) {
  const bool headless = backend.headless();
  engine.AddSystem<PhysicsWorld>(Vec2{0, -9.81f});
  engine.AddSystem<UiInputSystem>(engine);
  TweenSystem::Of(engine);
  engine.AddSystem<AudioSystem>(engine, headless ? AudioSystem::Output::Silent : AudioSystem::Output::Device);
  if (auto* window = dynamic_cast<SdlWindowBackend*>(&backend)) engine.AddSystem<DrawSystem>(engine, window->renderer());
}

namespace {

void PrintFailure(const std::string& message) { std::fprintf(stderr, "volley: %s\n", message.c_str()); }

}  // namespace

int Application::targetFrameRate() { return State().target_frame_rate; }
void Application::SetTargetFrameRate(int fps) { State().target_frame_rate = fps; }
bool Application::isHeadless() { return State().headless; }

void Application::Quit() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

namespace {

std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

bool OnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Hands the address to xdg-open as one argument, never through a shell. The opener runs
// detached (a grandchild, so no zombie is left); a pipe closed on exec tells whether it
// started.
bool SpawnXdgOpen(const std::string& url) {
  if (!OnPath("xdg-open")) {
    Log::Warning("Cannot open " + url + ": there is no xdg-open to hand it to");
    return false;
  }
  int report[2];
  if (pipe(report) != 0) return false;
  fcntl(report[0], F_SETFD, FD_CLOEXEC);
  fcntl(report[1], F_SETFD, FD_CLOEXEC);
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    close(report[0]);
    const pid_t opener = fork();
    if (opener == 0) execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    if (opener <= 0) {
      const int error = errno;
      [[maybe_unused]] const auto written = write(report[1], &error, sizeof error);
      _exit(127);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  waitpid(child, &status, 0);
  int error = 0;
  const ssize_t got = read(report[0], &error, sizeof error);
  close(report[0]);
  if (got > 0) {
    Log::Warning("Cannot open " + url + ": xdg-open would not start (" + std::strerror(error) + ")");
    return false;
  }
  return true;
}

}  // namespace

void Application::SetUrlOpener(std::function<bool(const std::string& url)> opener) { UrlOpener() = std::move(opener); }

bool Application::OpenURL(const std::string& url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  if (!web || url.find_first_of("\n\r") != std::string::npos) {
    Log::Warning("Refused to open an address that is not a web page: " + url);
    return false;
  }
  if (const auto& opener = UrlOpener()) return opener(url);
  if (State().headless) {
    Log::Info("Open URL " + url);
    return true;
  }
  return SpawnXdgOpen(url);
}

void FailStartup(std::string message) {
  if (!State().startup_failure) State().startup_failure = std::move(message);
  if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

std::optional<std::string> StartupFailure() { return State().startup_failure; }

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::filesystem::path(xdg) / "volley";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".local" / "share" / "volley";
  return {};
}

int RunApplication(const RunOptions& options) {
  State() = ApplicationState{};
  State().headless = options.headless;

  std::unique_ptr<Backend> backend;
  if (options.headless) {
    backend = std::make_unique<HeadlessBackend>();
  } else {
    std::string error;
    backend = SdlWindowBackend::Create(options.window_width, options.window_height, &error, options.window_title);
    if (!backend) {
      PrintFailure(error);
      return 1;
    }
  }

  std::string error;
  bool in_use = false;
  auto settings =
      options.memory_store ? StoredSettings::InMemory() : StoredSettings::Open(options.data_dir, &error, &in_use);
  if (!settings) {
    const std::string message =
        in_use ? error : "cannot use the data folder " + options.data_dir.string() + ": " + error;
    PrintFailure(message);
    // A player who started the game from a menu sees no terminal.
    if (auto* window = dynamic_cast<SdlWindowBackend*>(backend.get()))
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Volley cannot start", message.c_str(), window->window());
    return 1;
  }
  StoredSettings::SetCurrent(settings.get());

  int status = 0;
  {
    Engine engine(options.seed);
    InstallEngineSystems(engine, *backend);
    if (options.on_engine) options.on_engine(engine);
    if (options.headless) {
      engine.screen().width = 720;
      engine.screen().height = 1280;
    } else {
      backend->PollEvents(engine);
    }
    if (!engine.scenes().LoadSceneNow(options.first_scene, LoadSceneMode::Single)) {
      PrintFailure("the scene \"" + options.first_scene + "\" is missing");
      status = 1;
    } else if (options.on_started && !options.on_started(engine, &error)) {
      PrintFailure(error);
      status = 1;
    }

    auto failed = [&] {
      const auto failure = StartupFailure();
      if (!failure) return false;
      PrintFailure(*failure);
      status = 1;
      return true;
    };
    std::uint64_t frames = 0;
    // Real time the window has not run as game frames yet. Whole frames of one length make
    // the game's course independent of the display's pace: a throw comes out the same
    // here as headless, which a recorded game needs to play back exactly.
    float behind = 0;
    constexpr int kMostFramesAtOnce = 4;  // past that the game slows down rather than jump
    while (status == 0 && !failed()) {
      const float seconds = backend->BeginFrame(State().target_frame_rate);
      backend->PollEvents(engine);
      if (engine.quitRequested()) break;
      int to_run = 1;
      if (options.frames_to_run) {
        to_run = std::max(0, options.frames_to_run(engine));
      } else if (!options.headless) {
        behind += seconds;
        to_run = std::min(kMostFramesAtOnce, static_cast<int>((behind + kGameFrameSeconds * 0.25f) / kGameFrameSeconds));
        behind = std::clamp(behind - static_cast<float>(to_run) * kGameFrameSeconds, -kGameFrameSeconds * 0.25f,
                            kGameFrameSeconds);
      }
      bool last = false;
      bool broken = false;
      for (int i = 0; i < to_run && !last; ++i) {
        engine.Frame(kGameFrameSeconds);
        if (failed()) {
          broken = true;
          break;
        }
        ++frames;
        last = (options.frames && frames >= *options.frames) || engine.quitRequested() ||
               (options.after_frame && !options.after_frame(engine));
      }
      if (broken) break;
      if (to_run == 0) {
        engine.Redraw();
        last = engine.quitRequested();
      }
      if (!options.screenshot.empty() && (backend->screenshotRequested() || last)) {
        if (!backend->SaveScreenshot(options.screenshot, &error)) Log::Error("Screenshot failed: " + error);
      }
      backend->Present();
      if (last) break;
    }
    // A start-up failure stops before anything is saved; every other end is a quit.
    if (status == 0) engine.NotifyQuit();
  }
  // The last save: whatever the quit left pending is committed now, and the store is
  // closed into its one file. Progress that could not be stored makes the run a failure.
  if (status == 0 && !settings->Close()) {
    PrintFailure("the game could not be saved at quit: " + settings->saveProblem());
    status = 1;
  }
  StoredSettings::SetCurrent(nullptr);
  return status;
}

}  // namespace Platform

#include "platform/application.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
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

// The system's message box does not wrap: its text is broken into short lines, after a
// space or a slash (a long folder name goes over several).
std::string BrokenIntoLines(const std::string& text, std::size_t columns = 48) {
  std::string lines;
  std::size_t line_start = 0, last_break = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    lines += text[i];
    if (text[i] == ' ' || text[i] == '/') last_break = lines.size();
    if (lines.size() - line_start < columns) continue;
    const std::size_t at = last_break != std::string::npos && last_break > line_start ? last_break : lines.size();
    if (at > 0 && lines[at - 1] == ' ') {
      lines[at - 1] = '\n';
      line_start = at;
    } else {
      lines.insert(at, 1, '\n');
      line_start = at + 1;
    }
    last_break = std::string::npos;
  }
  return lines;
}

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

namespace {

// One run of the game: Start sets up the backend, the stored settings and the engine; Step
// is one pass of the loop (the window's events, the whole game frames real time calls for,
// the picture); Finish quits and stores. The desktop steps it in a loop of its own; a page
// steps it once for each picture the browser shows.
class ApplicationRun {
 public:
  explicit ApplicationRun(RunOptions options) : options_(std::move(options)) {}

  // False when the run is over before its first frame (status() says how).
  bool Start();
  // False when the run has ended.
  bool Step();
  // The process exit status.
  int Finish();

 private:
  bool Failed();

  const RunOptions options_;
  std::unique_ptr<Backend> backend_;
  std::unique_ptr<StoredSettings> settings_;
  std::unique_ptr<Engine> engine_;
  int status_ = 0;
  std::uint64_t frames_ = 0;
  // Real time the window has not run as game frames yet. Whole frames of one length make
  // the game's course independent of the display's pace: a throw comes out the same
  // here as headless, which a recorded game needs to play back exactly.
  float behind_ = 0;
};

bool ApplicationRun::Start() {
  State() = ApplicationState{};
  State().headless = options_.headless;

  std::string error;
  if (options_.headless) {
    backend_ = std::make_unique<HeadlessBackend>();
  } else {
    backend_ = SdlWindowBackend::Create(options_.window_width, options_.window_height, &error, options_.window_title);
    if (!backend_) {
      PrintFailure(error);
      status_ = 1;
      return false;
    }
  }

  bool in_use = false;
  settings_ =
      options_.memory_store ? StoredSettings::InMemory() : StoredSettings::Open(options_.data_dir, &error, &in_use);
  if (!settings_) {
    const std::string message =
        in_use ? error : "cannot use the data folder " + options_.data_dir.string() + ": " + error;
    PrintFailure(message);
    // A player who started the game from a menu sees no terminal.
    if (auto* window = dynamic_cast<SdlWindowBackend*>(backend_.get())) {
      // Nothing is open to save: a quit signal ends the process while the box waits.
      for (const int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, SIG_DFL);
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Volley cannot start", BrokenIntoLines(message).c_str(),
                               window->window());
    }
    status_ = 1;
    return false;
  }
  StoredSettings::SetCurrent(settings_.get());

  engine_ = std::make_unique<Engine>(options_.seed);
  Engine& engine = *engine_;
  InstallEngineSystems(engine, *backend_);
  if (options_.on_engine) options_.on_engine(engine);
  if (options_.headless) {
    engine.screen().width = 720;
    engine.screen().height = 1280;
  } else {
    backend_->PollEvents(engine);
  }
  if (!engine.scenes().LoadSceneNow(options_.first_scene, LoadSceneMode::Single)) {
    PrintFailure("the scene \"" + options_.first_scene + "\" is missing");
    status_ = 1;
  } else if (options_.on_started && !options_.on_started(engine, &error)) {
    PrintFailure(error);
    status_ = 1;
  }
  return status_ == 0 && !Failed();
}

bool ApplicationRun::Failed() {
  const auto failure = StartupFailure();
  if (!failure) return false;
  PrintFailure(*failure);
  status_ = 1;
  return true;
}

bool ApplicationRun::Step() {
  constexpr int kMostFramesAtOnce = 4;  // past that the game slows down rather than jump
  Engine& engine = *engine_;
  const float seconds = backend_->BeginFrame(State().target_frame_rate);
  backend_->PollEvents(engine);
  if (engine.quitRequested()) return false;
  int to_run = 1;
  if (options_.frames_to_run) {
    to_run = std::max(0, options_.frames_to_run(engine));
  } else if (!options_.headless) {
    behind_ += seconds;
    to_run = std::min(kMostFramesAtOnce, static_cast<int>((behind_ + kGameFrameSeconds * 0.25f) / kGameFrameSeconds));
    behind_ = std::clamp(behind_ - static_cast<float>(to_run) * kGameFrameSeconds, -kGameFrameSeconds * 0.25f,
                         kGameFrameSeconds);
  }
  bool last = false;
  for (int i = 0; i < to_run && !last; ++i) {
    engine.Frame(kGameFrameSeconds);
    if (Failed()) return false;
    ++frames_;
    last = (options_.frames && frames_ >= *options_.frames) || engine.quitRequested() ||
           (options_.after_frame && !options_.after_frame(engine));
  }
  if (to_run == 0) {
    engine.Redraw();
    last = engine.quitRequested();
  }
  if (!options_.screenshot.empty() && (backend_->screenshotRequested() || last)) {
    // The picture is read back from the renderer: one not rendered this frame is.
    if (!engine.screen().redrawn) {
      engine.screen().redrawNeeded = true;
      engine.Redraw();
    }
    std::string error;
    if (!backend_->SaveScreenshot(options_.screenshot, &error)) Log::Error("Screenshot failed: " + error);
  }
  backend_->Present();
  return !last && !Failed();
}

int ApplicationRun::Finish() {
  if (engine_) {
    // A start-up failure stops before anything is saved; every other end is a quit.
    if (status_ == 0) engine_->NotifyQuit();
    engine_.reset();
  }
  // Outside a run the application counts as headless again (nothing opens a window or a
  // browser), also after a run in a window.
  State().headless = true;
  if (!settings_) return status_;
  // The last save: whatever the quit left pending is committed now, and the store is
  // closed into its one file. Progress that could not be stored makes the run a failure.
  if (status_ == 0 && !settings_->Close()) {
    PrintFailure("the game could not be saved at quit: " + settings_->saveProblem());
    status_ = 1;
  }
  StoredSettings::SetCurrent(nullptr);
  return status_;
}

}  // namespace

int RunApplication(const RunOptions& options) {
  ApplicationRun run(options);
  if (run.Start())
    while (run.Step()) {
    }
  return run.Finish();
}

#ifdef __EMSCRIPTEN__
namespace {

struct BrowserRun {
  ApplicationRun run;
  std::function<void(int status)> finished;
  bool headless = false;
};

// A headless run on the page's loop runs as many game frames as fit in this share of each
// of the browser's frames, then lets the page take its events (answers of the network).
constexpr double kHeadlessSliceMs = 10;

void EndBrowserRun(BrowserRun* browser) {
  const int status = browser->run.Finish();
  auto finished = std::move(browser->finished);
  delete browser;
  finished(status);
}

void StepBrowserRun(void* data) {
  auto* browser = static_cast<BrowserRun*>(data);
  const double start = emscripten_get_now();
  bool going = browser->run.Step();
  while (going && browser->headless && emscripten_get_now() - start < kHeadlessSliceMs) going = browser->run.Step();
  if (going) return;
  emscripten_cancel_main_loop();
  EndBrowserRun(browser);
}

}  // namespace

void RunApplicationInBrowser(const RunOptions& options, std::function<void(int status)> finished) {
  auto* browser = new BrowserRun{ApplicationRun(options), std::move(finished), options.headless};
  if (!browser->run.Start()) return EndBrowserRun(browser);
  // 0: on the browser's animation frames, the display's pace. The last 1 leaves the caller
  // here and now, its stack kept as it is, and hands the page back to the browser.
  emscripten_set_main_loop_arg(StepBrowserRun, browser, 0, 1);
}
#endif

}  // namespace Platform

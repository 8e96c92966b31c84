#pragma once
// The application as game code sees it (frame rate, quit, open a URL), and the runner that
// owns the engine, the backend and the stored settings for one run of the game.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

class Engine;

class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static bool isHeadless();
  // Ends the run after this frame, the way closing the window does.
  static void Quit();
  // Opens an http(s) address in the desktop's browser; anything else is refused. False,
  // with a warning, when it cannot be handed over: not a web address, no xdg-open on the
  // PATH, or xdg-open would not start.
  static bool OpenURL(const std::string& url);
  // Replaces how an accepted address is opened (none: the desktop's way). Tests use it.
  static void SetUrlOpener(std::function<bool(const std::string& url)> opener);
};

struct RunOptions {
  bool headless = false;
  std::optional<std::uint64_t> frames;  // quit after this many frames
  std::filesystem::path data_dir;
  std::uint64_t seed = 0;
  std::filesystem::path screenshot;     // written after the last frame / on F12
  std::string first_scene = "Main";
  int window_width = 540;
  int window_height = 960;
  std::string window_title = "Volley";
  // Called once the engine and its systems exist, before the first scene loads: registers
  // what the engine builds from (scenes, templates, pages).
  std::function<void(Engine&)> on_engine;
  // Called once the first scene has been built and before the first frame (the bot and the
  // benchmarks attach here); may return false to stop with `error`.
  std::function<bool(Engine&, std::string* error)> on_started;
  // Called after each frame; returning false ends the run (a quit as the player's).
  std::function<bool(Engine&)> after_frame;
  // The settings store lives in memory only: the data folder is not opened (a replay
  // being played back stores nothing).
  bool memory_store = false;
  // In the window, called once per shown picture after the window's events: how many game
  // frames of 1/60 s to run before showing the next one (0 holds the picture). Unset, the
  // game keeps pace with real time.
  std::function<int(Engine&)> frames_to_run;
};

// The length of one game frame. The window runs whole game frames of this length too (as
// many as real time calls for), so a game plays the same in the window as headless.
inline constexpr float kGameFrameSeconds = 1.f / 60.f;

class Backend;

// Adds the engine's subsystems (physics, UI pointer input, tweens, audio, and drawing when
// the backend is a window) in the order the loop calls them. The runner does this; tests
// that build the game's scenes themselves do it too.
void InstallEngineSystems(Engine& engine, Backend& backend);

// Runs the game until it quits. Returns the process exit status: 0 after a normal quit,
// 1 after a start-up failure or when the last save at quit failed (a one-line reason is
// printed on standard error; a window also shows it in a message box when the data folder
// cannot be used).
int RunApplication(const RunOptions& options);

#ifdef __EMSCRIPTEN__
// The same run in a browser page, one pass of the loop for each picture the browser shows
// (its animation frames). Never returns to the caller while the game runs: the caller's
// stack is kept as it is, and `finished` is called with the exit status at the end. A
// headless run goes as fast as it can, yet hands the page back after a few milliseconds of
// each frame (for the answers of a ranking server).
void RunApplicationInBrowser(const RunOptions& options, std::function<void(int status)> finished);
#endif

// A start-up check failed: the runner prints `message` and exits with status 1. Game code
// calls this from start-up (a broken balance table, a missing asset) instead of crashing.
void FailStartup(std::string message);
std::optional<std::string> StartupFailure();

// The default data folder: $XDG_DATA_HOME/volley when that is an absolute path (a relative
// one is ignored, as the XDG base directory rules say), else $HOME/.local/share/volley;
// empty when neither gives one.
std::filesystem::path DefaultDataDir();

}  // namespace Platform

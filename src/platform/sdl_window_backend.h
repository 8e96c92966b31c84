#pragma once
// The real window: SDL2 video, its renderer, events and frame pacing. Besides the pointer
// it turns the keyboard and game controllers into the game's keys (input.h), toggles
// fullscreen itself (F11, Alt+Enter; kept in the stored settings under "window_fullscreen"
// and restored at the next start), and is the desktop's vibrator: a short rumble of the
// controller in use, or, without one, a short shake of the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/vibration.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;
union SDL_Event;

namespace Platform {

class SdlWindowBackend final : public Backend, public VibratorService {
 public:
  static constexpr const char* kFullscreenKey = "window_fullscreen";
  // A stick leaning less than this is at rest.
  static constexpr float kStickDeadZone = 0.2f;

  // None, with the reason, when there is no display to open a window on.
  static std::unique_ptr<SdlWindowBackend> Create(int width, int height, std::string* error,
                                                  const std::string& title = "Volley");
  // Over a window and renderer made elsewhere, which it does not destroy (window tests).
  static std::unique_ptr<SdlWindowBackend> Adopt(SDL_Window* window, SDL_Renderer* renderer);
  ~SdlWindowBackend() override;

  bool headless() const override { return false; }
  void PollEvents(Engine& engine) override;
  float BeginFrame(int target_fps) override;
  void Present() override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override;
  bool screenshotRequested() override;

  // One event, as PollEvents hands each to the engine.
  void HandleEvent(const SDL_Event& event, Engine& engine);

  bool fullscreen() const { return fullscreen_; }
  // Switches and keeps the choice in the current stored settings. Without a window manager
  // (X11) the backend itself moves and sizes the window to cover the display.
  void SetFullscreen(bool on);
  bool focused() const { return !paused_; }
  std::size_t controllerCount() const { return controllers_.size(); }
  // The window is being shaken (a vibration without a controller).
  bool shaking() const { return shake_frames_left_ > 0; }

  // ---- VibratorService
  bool HasVibrator() override { return true; }
  void Vibrate(std::int64_t milliseconds) override;
  void Vibrate(std::span<const std::int64_t> pattern, int repeat) override;
  void Cancel() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SdlWindowBackend() = default;
  void UpdateScreenSize(Engine& engine);
  void SetPaused(Engine& engine, bool paused);
  void RestoreFullscreenChoice();
  void LeaveFullscreen();
  void OpenControllers();
  void StepShake();
  // The system's text input on while a text field holds the keyboard, off otherwise.
  void SyncTextInput(Engine& engine);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool owns_window_ = true;
  std::uint64_t last_counter_ = 0;
  bool paused_ = false;
  bool screenshot_requested_ = false;
  bool pointer_down_ = false;
  // SDL turns text input on by itself on a desktop: taken as on, so the first frame turns it off.
  bool text_input_on_ = true;
  bool screen_saver_disabled_ = false;
  bool fullscreen_ = false;
  bool fullscreen_restored_ = false;
  bool covering_display_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;  // where the window was before it covered the display
  bool controllers_ready_ = false;
  std::vector<_SDL_GameController*> controllers_;
  // Whether a new picture was rendered; the page is told how many game frames have run.
  Engine* engine_ = nullptr;
  _SDL_GameController* last_controller_ = nullptr;
  int shake_frames_left_ = 0;
  int shake_x_ = 0, shake_y_ = 0;
  VibratorService* previous_vibrator_ = nullptr;
};

}  // namespace Platform

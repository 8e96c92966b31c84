#pragma once
// The real window: SDL2 video, its renderer, events and frame pacing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend.h"

struct SDL_Window;
struct SDL_Renderer;

namespace Platform {

class SdlWindowBackend final : public Backend {
 public:
  // None, with the reason, when there is no display to open a window on.
  static std::unique_ptr<SdlWindowBackend> Create(int width, int height, std::string* error);
  ~SdlWindowBackend() override;

  bool headless() const override { return false; }
  void PollEvents(Engine& engine) override;
  float BeginFrame(int target_fps) override;
  void Present() override;
  bool SaveScreenshot(const std::filesystem::path& file, std::string* error) override;
  bool screenshotRequested() override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SdlWindowBackend() = default;
  void UpdateScreenSize(Engine& engine);
  void SetPaused(Engine& engine, bool paused);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::uint64_t last_counter_ = 0;
  bool paused_ = false;
  bool screenshot_requested_ = false;
  bool pointer_down_ = false;
  bool screen_saver_disabled_ = false;
};

}  // namespace Platform

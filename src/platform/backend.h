#pragma once
// Where frames come from and go: a window (SDL2) or nothing at all (headless).
#include <filesystem>
#include <string>

namespace Platform {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;
  virtual bool headless() const = 0;
  // Loop step 1: window events become queued input, pause/resume and quit requests.
  virtual void PollEvents(Engine& engine) = 0;
  // Real seconds of the coming frame (headless: always 1/60).
  virtual float BeginFrame(int target_fps) = 0;
  // After the frame was drawn.
  virtual void Present() {}
  virtual bool SaveScreenshot([[maybe_unused]] const std::filesystem::path& file, std::string* error) {
    if (error) *error = "there is no window to take a screenshot of";
    return false;
  }
  // Set when the player asked for a screenshot (key F12) this frame.
  virtual bool screenshotRequested() { return false; }
};

class HeadlessBackend final : public Backend {
 public:
  bool headless() const override { return true; }
  void PollEvents(Engine&) override {}
  float BeginFrame(int) override { return 1.f / 60.f; }
};

}  // namespace Platform

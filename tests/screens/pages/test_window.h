#pragma once
// One hidden 540x960 SDL window with its renderer for all the pages' window tests of a run:
// under the X display that `make test` provides (else the offscreen driver). Opening and
// closing the display for every test now and then finds it refusing a connection for a
// moment, so the window is made once, with a few tries, and kept until the run ends.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace PageTesting {

class TestWindow {
 public:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;

  static TestWindow& Shared() {
    static TestWindow window;
    return window;
  }

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }

  // The renderer cleared, as a test that draws expects to find it.
  SDL_Renderer* Fresh() const {
    if (renderer_) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
    }
    return renderer_;
  }

  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

 private:
  TestWindow() {
    const char* driver = std::getenv("DISPLAY") ? "x11" : "offscreen";
    if (const char* forced = std::getenv("SDL_VIDEODRIVER")) driver = forced;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    for (int attempt = 0; attempt < 5 && !renderer_; ++attempt) {
      if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (!video_ && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = SDL_GetError();
        continue;
      }
      video_ = true;
      if (!window_)
        window_ = SDL_CreateWindow("volley pages test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth,
                                   kHeight, SDL_WINDOW_HIDDEN);
      if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
      if (!renderer_) error_ = SDL_GetError();
    }
  }
  ~TestWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace PageTesting

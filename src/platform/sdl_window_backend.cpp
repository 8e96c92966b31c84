#include "platform/sdl_window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/screenshot.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "platform/web/web_page.h"
#endif

namespace Platform {

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(int width, int height, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (error) *error = std::string("no display to open a window on (") + SDL_GetError() + "); run with --headless";
    return nullptr;
  }
  // With no display SDL falls back to drawing offscreen; a player asked for a window, so
  // that only counts when it was asked for by name (tests and benchmarks do).
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    if (error) *error = "no display to open a window on; run with --headless";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // one touch acts as the pointer
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  auto backend = std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend());
  backend->window_ = SDL_CreateWindow("Volley", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    if (error) *error = std::string("no display to open a window on (") + SDL_GetError() + "); run with --headless";
    return nullptr;
  }
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!backend->renderer_) backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!backend->renderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  backend->screen_saver_disabled_ = SDL_IsScreenSaverEnabled() == SDL_FALSE;
  backend->last_counter_ = SDL_GetPerformanceCounter();
  return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlWindowBackend::UpdateScreenSize(Engine& engine) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    engine.screen().width = w;
    engine.screen().height = h;
  }
}

void SdlWindowBackend::SetPaused(Engine& engine, bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  engine.NotifyPause(paused);
}

void SdlWindowBackend::PollEvents(Engine& engine) {
  UpdateScreenSize(engine);
  // The game asks for a screen that never sleeps; any other value is the system's choice.
  const bool never_sleep = engine.screen().sleepTimeout == Screen::kNeverSleep;
  if (never_sleep != screen_saver_disabled_) {
    screen_saver_disabled_ = never_sleep;
    if (never_sleep)
      SDL_DisableScreenSaver();
    else
      SDL_EnableScreenSaver();
  }
  int window_w = 1, window_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  const float sx = static_cast<float>(engine.screen().width) / static_cast<float>(std::max(window_w, 1));
  const float sy = static_cast<float>(engine.screen().height) / static_cast<float>(std::max(window_h, 1));
  // Window coordinates have y down from the top; the game's screen has y up from the bottom.
  auto to_screen = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(engine.screen().height) - static_cast<float>(y) * sy};
  };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        engine.RequestQuit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(engine, true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(engine, false);
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(engine, true);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:  // a browser page shown again
            SetPaused(engine, false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize(engine);
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          pointer_down_ = true;
          engine.input().Queue({PointerPhase::Down, to_screen(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          pointer_down_ = false;
          engine.input().Queue({PointerPhase::Up, to_screen(event.button.x, event.button.y)});
        }
        break;
      case SDL_MOUSEMOTION:
        engine.input().Queue({PointerPhase::Move, to_screen(event.motion.x, event.motion.y)});
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_F12) screenshot_requested_ = true;
        if (event.key.repeat == 0) {
          if (event.key.keysym.sym == SDLK_ESCAPE) engine.input().QueueKey(KeyCode::Escape);
          if (event.key.keysym.sym == SDLK_SPACE) engine.input().QueueKey(KeyCode::Space);
          if (event.key.keysym.sym == SDLK_f) engine.input().QueueKey(KeyCode::F);
        }
        break;
      default:
        break;
    }
  }
}

float SdlWindowBackend::BeginFrame(int target_fps) {
  // Vsync paces most displays; the sleep caps the rate where it does not.
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  if (target_fps > 0) {
    const double frame = 1.0 / target_fps;
    for (;;) {
      const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_counter_) / frequency;
      if (elapsed >= frame - 0.0005) break;
      const double left_ms = (frame - elapsed) * 1000.0;
      SDL_Delay(left_ms > 2 ? static_cast<Uint32>(left_ms - 1) : 0);
    }
  }
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float seconds = static_cast<float>(static_cast<double>(now - last_counter_) / frequency);
  last_counter_ = now;
  return seconds;
}

void SdlWindowBackend::Present() {
  SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
  // A page shows the canvas and hands over input only when the game gives the browser its
  // turn: once a frame, however long the frame took.
  volley_web_frame_shown();
  emscripten_sleep(0);
#endif
}

bool SdlWindowBackend::screenshotRequested() { return std::exchange(screenshot_requested_, false); }

bool SdlWindowBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  return Platform::SaveScreenshot(renderer_, file, error);
}

}  // namespace Platform

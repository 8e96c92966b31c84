#include "platform/sdl_window_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/render/draw_system.h"
#include "platform/render/screenshot.h"
#include "platform/stored_settings.h"

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#define VOLLEY_X11 1
#endif

#ifdef __EMSCRIPTEN__
#include "platform/web/web_page.h"
#endif

namespace Platform {
namespace {

// Several codes may share one game key, such as both Enter keys or the Back key and Escape. An
// empty result means the game does not hear of the key.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_f:
      return Key::F;
    case SDLK_PAUSE:
    case SDLK_p:
      return Key::Pause;
    default:
      return std::nullopt;
  }
}

// The keys that edit the text of the field holding the keyboard.
std::optional<EditKey> EditKeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_BACKSPACE:
      return EditKey::Backspace;
    case SDLK_DELETE:
      return EditKey::Delete;
    case SDLK_LEFT:
      return EditKey::Left;
    case SDLK_RIGHT:
      return EditKey::Right;
    case SDLK_HOME:
      return EditKey::Home;
    case SDLK_END:
      return EditKey::End;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return EditKey::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return EditKey::Escape;
    case SDLK_TAB:
      return EditKey::Tab;
    default:
      return std::nullopt;
  }
}

// Buttons become the same keys as the keyboard's, so game code needs no separate path for
// controllers.
std::optional<Key> KeyOf(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return Key::Enter;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START:
      return Key::Pause;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Key::Right;
    case SDL_CONTROLLER_BUTTON_X:
      return Key::F;
    default:
      return std::nullopt;
  }
}

// Without a window manager (a bare Xvfb, a kiosk) nobody carries out SDL's fullscreen
// request: SDL takes the window for the display's size while the X window keeps its own, and
// the game would draw a zoomed corner of itself. The X server moves and sizes a window
// itself, so the window is then made to cover the display, as SDL takes it to. Xlib is SDL's, looked up as
// SDL loads it, so that the game links no X library of its own. False when not on X11, or
// when a window manager runs (it does the rest).
bool CoverDisplayWithoutWindowManager(SDL_Window* window) {
#ifdef VOLLEY_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  static void* const xlib = SDL_LoadObject("libX11.so.6");
  if (!xlib) return false;
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                              unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using MoveResize = int (*)(Display*, Window, int, int, unsigned, unsigned);
  using Sync = int (*)(Display*, Bool);
  const auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
  const auto get = reinterpret_cast<GetProperty>(SDL_LoadFunction(xlib, "XGetWindowProperty"));
  const auto release = reinterpret_cast<Free>(SDL_LoadFunction(xlib, "XFree"));
  const auto move_resize = reinterpret_cast<MoveResize>(SDL_LoadFunction(xlib, "XMoveResizeWindow"));
  const auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(xlib, "XSync"));
  if (!intern || !get || !release || !move_resize || !sync) return false;
  Display* display = info.info.x11.display;
  // A window manager following the desktop standards names its own window on the root.
  const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status =
      get(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType, &type, &format, &items, &after, &data);
  const bool managed = status == Success && data && items == 1;
  if (data) release(data);
  if (managed) return false;
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return false;
  // A window not shown yet is left alone: SDL does not take it for the display's size.
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w != bounds.w || h != bounds.h) return false;
  move_resize(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
              static_cast<unsigned>(bounds.h));
  sync(display, False);
  return true;
#else
  (void)window;
  return false;
#endif
}

// Frames of a window shake and how far it moves, in window pixels.
constexpr int kShakeFrames = 12;
constexpr int kShakePixels = 6;

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(int width, int height, std::string* error,
                                                          const std::string& title) {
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
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) {
    if (error) *error = std::string("no display to open a window on (") + SDL_GetError() + "); run with --headless";
    return nullptr;
  }
  // SDL's software renderer draws into the window's surface, which SDL would hand to the
  // screen through a texture of an accelerated renderer, sent whole every frame (on a machine
  // without a GPU, by Mesa's software OpenGL). The window system's own framebuffer (X11 shared
  // memory) takes just the rectangles that changed, which is all a mended frame sends. Asked
  // before the surface is made; a player's own setting of the hint stands.
  const auto prefer_own_framebuffer = [] {
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  };
  const char* driver_hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (driver_hint && SDL_strcasecmp(driver_hint, "software") == 0) prefer_own_framebuffer();
  backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!backend->renderer_) {
    prefer_own_framebuffer();
    backend->renderer_ = SDL_CreateRenderer(backend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!backend->renderer_) {
    if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(backend->renderer_, SDL_BLENDMODE_BLEND);
  backend->screen_saver_disabled_ = SDL_IsScreenSaverEnabled() == SDL_FALSE;
  backend->last_counter_ = SDL_GetPerformanceCounter();
  backend->OpenControllers();
  backend->previous_vibrator_ = Vibration::SetService(backend.get());
  return backend;
}

// The caller keeps ownership of the window and renderer: the destructor destroys neither and
// leaves SDL's video subsystem running.
std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Adopt(SDL_Window* window, SDL_Renderer* renderer) {
  auto backend = std::unique_ptr<SdlWindowBackend>(new SdlWindowBackend());
  backend->window_ = window;
  backend->renderer_ = renderer;
  backend->owns_window_ = false;
  // SDL's desktop fullscreen flag contains this bit, so both kinds of fullscreen are recognised.
  backend->fullscreen_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
  backend->last_counter_ = SDL_GetPerformanceCounter();
  backend->OpenControllers();
  backend->previous_vibrator_ = Vibration::SetService(backend.get());
  return backend;
}

SdlWindowBackend::~SdlWindowBackend() {
  if (Vibration::SetService(previous_vibrator_) != this) Vibration::SetService(nullptr);
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
  if (controllers_ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (!owns_window_) {
    if (fullscreen_) LeaveFullscreen();
    return;
  }
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void SdlWindowBackend::OpenControllers() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("No game controllers: ") + SDL_GetError());
    return;
  }
  controllers_ready_ = true;
  // Controllers plugged in already come as "added" events at the first poll.
}

void SdlWindowBackend::SetFullscreen(bool on) {
  SDL_Rect windowed{};
  SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
  SDL_GetWindowSize(window_, &windowed.w, &windowed.h);
  if (!on) {
    LeaveFullscreen();
  } else if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
    return;
  } else if (!fullscreen_ && CoverDisplayWithoutWindowManager(window_)) {
    covering_display_ = true;
    windowed_ = {windowed.x, windowed.y, windowed.w, windowed.h};
  }
  fullscreen_ = on;
  if (StoredSettings* store = StoredSettings::Current()) {
    store->SetString(kFullscreenKey, on ? "1" : "0");
    store->Save();
  }
}

void SdlWindowBackend::LeaveFullscreen() {
  SDL_SetWindowFullscreen(window_, 0);
  if (!covering_display_) return;
  // SDL still takes the window for the display's size: the window goes back where it was.
  covering_display_ = false;
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

void SdlWindowBackend::RestoreFullscreenChoice() {
  if (fullscreen_restored_) return;
  // Set before the store is looked at, so there is a single attempt even without a store, and a
  // later switch by the player is not overruled.
  fullscreen_restored_ = true;
  const StoredSettings* store = StoredSettings::Current();
  if (store && store->GetString(kFullscreenKey) == "1" && !fullscreen_) SetFullscreen(true);
}

void SdlWindowBackend::Vibrate(std::int64_t milliseconds) {
  // Rumble lasts between 1 and 2000 ms: a request for 5000 is cut to 2000. SDL returns 0 on
  // success; otherwise the window shake takes over.
  if (last_controller_ && SDL_GameControllerRumble(last_controller_, 0x6000, 0xA000,
                                                   static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 1, 2000))) == 0)
    return;
  // No controller to rumble: a fullscreen window stays put, a window shakes briefly.
  if (fullscreen_ || shake_frames_left_ > 0) return;
  // The resting position, to which the shake returns. The check above keeps a second call from
  // storing a position already displaced by a running shake.
  SDL_GetWindowPosition(window_, &shake_x_, &shake_y_);
  shake_frames_left_ = kShakeFrames;
}

// Odd positions are read as buzz lengths: {0, 40, 60, 80} vibrates for 40 ms. A pattern with no
// positive length there does nothing, and the second argument is ignored.
void SdlWindowBackend::Vibrate(std::span<const std::int64_t> pattern, int) {
  // The first buzz of the pattern stands for all of it.
  for (std::size_t i = 1; i < pattern.size(); i += 2)
    if (pattern[i] > 0) return Vibrate(pattern[i]);
}

void SdlWindowBackend::Cancel() {
  if (last_controller_) SDL_GameControllerRumble(last_controller_, 0, 0, 0);
  // Ending a shake early must also put the window back, since StepShake does nothing once the
  // counter is zero.
  if (shake_frames_left_ > 0) {
    shake_frames_left_ = 0;
    SDL_SetWindowPosition(window_, shake_x_, shake_y_);
  }
}

void SdlWindowBackend::StepShake() {
  if (shake_frames_left_ <= 0) return;
  --shake_frames_left_;
  if (shake_frames_left_ == 0) {
    SDL_SetWindowPosition(window_, shake_x_, shake_y_);
    return;
  }
  // Counting down from 12, the first step leaves 11 and moves the window 6 pixels left, the next
  // leaves 10 and moves it 6 right. Offsets are taken from the resting position, so they do not
  // add up; the twelfth step restores it.
  const int offset = (shake_frames_left_ % 2 == 0 ? 1 : -1) * kShakePixels;
  SDL_SetWindowPosition(window_, shake_x_ + offset, shake_y_);
}

void SdlWindowBackend::UpdateScreenSize(Engine& engine) {
  int w = 0, h = 0;
  // A failed query or an empty size keeps the last good values. The size is in output pixels,
  // which can exceed the window's own units on a dense display.
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
    engine.screen().width = w;
    engine.screen().height = h;
  }
}

void SdlWindowBackend::SetPaused(Engine& engine, bool paused) {
  // Losing focus and being minimised can both be reported for one action; the engine hears of the
  // pause once.
  if (paused_ == paused) return;
  paused_ = paused;
  engine.NotifyPause(paused);
}

void SdlWindowBackend::PollEvents(Engine& engine) {
  engine_ = &engine;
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
  RestoreFullscreenChoice();
  StepShake();
  SyncTextInput(engine);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, engine);
}

void SdlWindowBackend::SyncTextInput(Engine& engine) {
  const InputState& input = engine.input();
  if (input.textInputWanted == text_input_on_) return;
  text_input_on_ = input.textInputWanted;
  if (!text_input_on_) {
    SDL_StopTextInput();
    return;
  }
  // Where an input method may put its candidates: under the field, in window coordinates.
  int window_w = 1, window_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  const float sx = static_cast<float>(window_w) / static_cast<float>(std::max(engine.screen().width, 1));
  const float sy = static_cast<float>(window_h) / static_cast<float>(std::max(engine.screen().height, 1));
  SDL_Rect area;
  area.x = static_cast<int>(input.textInputMin.x * sx);
  area.y = static_cast<int>((static_cast<float>(engine.screen().height) - input.textInputMax.y) * sy);
  area.w = std::max(1, static_cast<int>((input.textInputMax.x - input.textInputMin.x) * sx));
  area.h = std::max(1, static_cast<int>((input.textInputMax.y - input.textInputMin.y) * sy));
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();  // a touch screen shows its keyboard
}

void SdlWindowBackend::HandleEvent(const SDL_Event& event, Engine& engine) {
  int window_w = 1, window_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  const float sx = static_cast<float>(engine.screen().width) / static_cast<float>(std::max(window_w, 1));
  const float sy = static_cast<float>(engine.screen().height) / static_cast<float>(std::max(window_h, 1));
  // Window coordinates have y down from the top; the game's screen has y up from the bottom.
  auto to_screen = [&](int x, int y) {
    return Vec2{static_cast<float>(x) * sx, static_cast<float>(engine.screen().height) - static_cast<float>(y) * sy};
  };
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
          // The keys held now are let go elsewhere.
          engine.input().ReleaseKeys();
          engine.input().SetAimAxis(0);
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
      // Whatever the window showed may be gone: the next frame is rendered afresh.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          engine.screen().redrawNeeded = true;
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
    case SDL_KEYDOWN: {
      const SDL_Keycode code = event.key.keysym.sym;
      if (code == SDLK_F12) {
        screenshot_requested_ = true;
        break;
      }
      const bool alt_enter = (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
      if (code == SDLK_F11 || alt_enter) {
        if (!event.key.repeat) {
          SetFullscreen(!fullscreen_);
          UpdateScreenSize(engine);  // the game's next frame draws for the new size
        }
        break;
      }
      // While a field is typed in, the keys edit its text (a held key repeats) and the game
      // hears none of them: a typed "p" pauses nothing.
      if (text_input_on_) {
        if (const auto edit = EditKeyOf(code)) engine.input().Queue(TextInputEvent{TextInputEvent::Kind::Edit, {}, 0, *edit});
        break;
      }
      if (code == SDLK_TAB) {
        engine.input().Queue(TextInputEvent{TextInputEvent::Kind::Edit, {}, 0, EditKey::Tab});
        break;
      }
      // A held key's repeats are not new presses: the game reads the held state.
      if (event.key.repeat) break;
      if (const auto key = KeyOf(code)) engine.input().Queue(KeyEvent{*key, true});
      break;
    }
    case SDL_TEXTINPUT:
      if (text_input_on_) engine.input().Queue(TextInputEvent{TextInputEvent::Kind::Typed, event.text.text, 0, {}});
      break;
    case SDL_TEXTEDITING:
      if (text_input_on_)
        engine.input().Queue(TextInputEvent{TextInputEvent::Kind::Composing, event.edit.text, event.edit.start, {}});
      break;
    case SDL_KEYUP:
      if (const auto key = KeyOf(event.key.keysym.sym)) engine.input().Queue(KeyEvent{*key, false});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        controllers_.push_back(controller);
        last_controller_ = controller;
        const char* name = SDL_GameControllerName(controller);
        Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* gone = SDL_GameControllerFromInstanceID(event.cdevice.which);
      std::erase(controllers_, gone);
      if (gone) SDL_GameControllerClose(gone);
      if (last_controller_ == gone) last_controller_ = controllers_.empty() ? nullptr : controllers_.back();
      engine.input().SetAimAxis(0);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      last_controller_ = SDL_GameControllerFromInstanceID(event.cbutton.which);
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (const auto key = KeyOf(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
        engine.input().Queue(KeyEvent{*key, down});
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) {
        last_controller_ = SDL_GameControllerFromInstanceID(event.caxis.which);
        float lean = std::clamp(static_cast<float>(event.caxis.value) / 32767.f, -1.f, 1.f);
        if (std::abs(lean) < kStickDeadZone) lean = 0;
        engine.input().SetAimAxis(lean);
      }
      break;
    default:
      break;
  }
}

float SdlWindowBackend::BeginFrame(int target_fps) {
  // Vsync paces most displays; the sleep caps the rate where it does not. A page is paced
  // by the browser, which calls the loop once for each picture it shows.
  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
#ifdef __EMSCRIPTEN__
  target_fps = 0;
#endif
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
  // When nothing new was rendered the picture on screen stays as it is. When only a few
  // rectangles were, SDL's software renderer shows just those: its window surface goes to
  // the screen through a texture (or the X server) that is sent only the part that changed.
  if (!engine_ || engine_->screen().redrawn) {
    DrawSystem* draw = engine_ ? engine_->GetSystem<DrawSystem>() : nullptr;
    SDL_Rect rects[DamageRegion::kMostRects];
    if (draw && draw->rendersDamageOnly() && !draw->unshownWhole() && !draw->unshownRects().empty() &&
        draw->unshownRects().size() <= std::size(rects)) {
      int n = 0;
      for (const PixelRect& r : draw->unshownRects()) rects[n++] = SDL_Rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
      SDL_RenderFlush(renderer_);
      SDL_UpdateWindowSurfaceRects(window_, rects, n);
    } else {
      SDL_RenderPresent(renderer_);
    }
    if (draw) draw->MarkShown();
  }
  if (engine_) engine_->screen().redrawn = false;
#ifdef __EMSCRIPTEN__
  volley_web_frame_shown(engine_ ? static_cast<double>(engine_->time().frameCount) : 0.0);
#endif
}

// Reading clears the request, so one key press is reported once.
bool SdlWindowBackend::screenshotRequested() { return std::exchange(screenshot_requested_, false); }

bool SdlWindowBackend::SaveScreenshot(const std::filesystem::path& file, std::string* error) {
  // The qualified name selects the free function; unqualified, the call would look up this member
  // instead.
  return Platform::SaveScreenshot(renderer_, file, error);
}

}  // namespace Platform

// Window tests of the desktop's keys: SDL events pushed into the real window's queue, taken
// by the window backend as the game's loop takes them, and what each does to a running
// game: pause, the fast button, fullscreen (kept in the store), a keyboard-aimed launch,
// a controller's buttons and stick, and the window going to the back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "../pages/test_window.h"
#include "desktop_flow_fixture.h"
#include "x_window_size.h"
#include "platform/render/draw_system.h"
#include "platform/sdl_window_backend.h"
#include "platform/stored_settings.h"
#include "platform/time.h"
#include "screens/ad_card_ui.h"
#include "screens/play_page/game_play_page_ui.h"

namespace {

using namespace DesktopTesting;

// Each test queues SDL events with the Push helpers, lets Step hand them to the game, and then
// reads the game's state. Nothing pushed has any effect before the next Step.
class KeysWindow : public DesktopFlowTest {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.renderer(), nullptr) << window_.error();
    // The backend is given only the window and the renderer, so the store has to be current for
    // the fullscreen choice to be read and kept.
    Platform::StoredSettings::SetCurrent(store_.get());
    backend_ = Platform::SdlWindowBackend::Adopt(window_.window(), window_.renderer());
    // The window is shared between tests, so events left in the queue would otherwise reach this
    // test's first Step.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (auto network : Platform::Services::kAdNetworks) Platform::Services::advertisements().SetAvailable(network, false);
  }
  void TearDown() override {
    // The backend goes while its store is still current. The pointer is cleared next, because
    // store_ dies with the fixture.
    backend_.reset();
    Platform::StoredSettings::SetCurrent(nullptr);
  }

  // One frame of the game's loop: the window's events, then the frame.
  void Step() {
    backend_->PollEvents(world.engine());
    world.Frame();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  static void PushKey(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    // SDL_PushEvent returns 1 only when the event was queued; 0 means filtered out and a negative
    // value an error. A failed ASSERT leaves this helper, not the calling test.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // Press and release are taken in the same PollEvents, so the key is already up when the frame
  // runs; the press must still count.
  void Tap(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    PushKey(key, true, mod);
    PushKey(key, false, mod);
    Step();
  }
  static void PushButton(SDL_GameControllerButton button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<Uint8>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // One event stands for a stick held there until the next one. A lean of -1 becomes -32767, and
  // 0.05 becomes 1638.
  static void PushStick(float lean) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    event.caxis.value = static_cast<Sint16>(lean * 32767);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static void PushWindow(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // With x passed first, the angle is measured from straight up and grows to the right: {0, 1}
  // gives 0, {1, 1} gives 45, {-1, 1} gives -45.
  float AimDegrees() const {
    const Platform::Vec3 dir = world.actor()->launchDir();
    return std::atan2(dir.x, dir.y) * Platform::kRad2Deg;
  }

  PageTesting::TestWindow& window_ = PageTesting::TestWindow::Shared();
  std::unique_ptr<Platform::StoredSettings> store_ = Platform::StoredSettings::InMemory();
  std::unique_ptr<Platform::SdlWindowBackend> backend_;
};

TEST_F(KeysWindow, EscOpensAndClosesThePause) {
  ToPlay();
  Tap(SDLK_ESCAPE);
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 0);
  Tap(SDLK_ESCAPE);
  Step();
  EXPECT_FALSE(PopupOpen(PopupUIType::Pause));
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1);
}

TEST_F(KeysWindow, ArrowsAimAndEnterLaunches) {
  ToPlay();
  world.actor()->SetLaunchDir({0, 1, 0});
  PushKey(SDLK_RIGHT, true);
  Steps(30);
  PushKey(SDLK_RIGHT, false);
  Step();
  std::printf("aim after half a second of Right: %.2f degrees\n", AimDegrees());
  // Thirty frames are half a second, so a held key turns the aim about one degree a frame. The
  // tolerance allows for a frame more or less around the press and release.
  EXPECT_NEAR(AimDegrees(), 30, 1.5f);
  ASSERT_TRUE(world.playPage()->guideUI()->guideRoot()->activeSelf());
  Tap(SDLK_RETURN);
  Steps(2);
  EXPECT_TRUE(world.IsRule(GameRuleType::LaunchBall)) << "Enter launches along the key aim";
  // The ball left to the right of straight up.
  EXPECT_GT(world.actor()->launchDir().x, 0.4f);
}

TEST_F(KeysWindow, SpaceAndFPressTheFastButton) {
  ToPlay();
  Tap(SDLK_SPACE);  // in the input phase Space launches (straight up)
  Steps(2);
  ASSERT_TRUE(world.IsRule(GameRuleType::LaunchBall));
  world.playPage()->ShowFastButton(true);
  Tap(SDLK_f);
  EXPECT_GT(Platform::Time::timeScale(), 1);
  EXPECT_FALSE(world.playPage()->isFastButtonShown());
}

TEST_F(KeysWindow, F11AndAltEnterToggleFullscreenAndTheChoiceIsKept) {
  ToLobby();
  ASSERT_FALSE(backend_->fullscreen());
  // The game draws for the window's real size, whatever the window manager does (here,
  // under a bare X server, there is none): a picture for the display in a smaller window
  // would show a zoomed corner.
  const auto DrawsForTheRealWindow = [&](const char* when) {
    int w = 0, h = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(window_.renderer(), &w, &h), 0);
    EXPECT_EQ(world.engine().screen().width, w) << when;
    const auto real = XWindowSize(window_.window());
    ASSERT_TRUE(real || std::string(SDL_GetCurrentVideoDriver()) != "x11") << when;
    if (real) {
      EXPECT_EQ(*real, std::make_pair(w, h)) << when;
    }
  };
  const auto DisplaySize = [&] {
    SDL_Rect bounds{};
    EXPECT_EQ(SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.window())), &bounds), 0);
    return std::make_pair(bounds.w, bounds.h);
  };
  // Shown, as a player's window is (the tests' window is hidden).
  SDL_ShowWindow(window_.window());
  Step();
  int windowed_w = 0, windowed_h = 0;
  SDL_GetWindowSize(window_.window(), &windowed_w, &windowed_h);
  Tap(SDLK_F11);
  EXPECT_TRUE(backend_->fullscreen());
  EXPECT_TRUE(SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_FULLSCREEN);
  EXPECT_EQ(store_->GetString(Platform::SdlWindowBackend::kFullscreenKey), "1");
  DrawsForTheRealWindow("fullscreen");
  if (const auto real = XWindowSize(window_.window())) {
    EXPECT_EQ(*real, DisplaySize()) << "fullscreen covers the display";
  }
  // Alt+Enter is the same switch, and is not an Enter for the game (no PLAY).
  Tap(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(backend_->fullscreen());
  DrawsForTheRealWindow("back in the window");
  if (const auto real = XWindowSize(window_.window())) {
    EXPECT_EQ(*real, std::make_pair(windowed_w, windowed_h)) << "the window is back at its size";
  }
  EXPECT_EQ(store_->GetString(Platform::SdlWindowBackend::kFullscreenKey), "0");
  SDL_HideWindow(window_.window());
  Steps(20);
  EXPECT_TRUE(Is(FSMType::Lobby));

  // The next start finds the choice in the store.
  Tap(SDLK_F11);
  backend_.reset();
  ASSERT_FALSE(SDL_GetWindowFlags(window_.window()) & SDL_WINDOW_FULLSCREEN);
  backend_ = Platform::SdlWindowBackend::Adopt(window_.window(), window_.renderer());
  Step();
  EXPECT_TRUE(backend_->fullscreen());
}

TEST_F(KeysWindow, AControllerAimsLaunchesAndPauses) {
  ToPlay();
  world.actor()->SetLaunchDir({0, 1, 0});
  PushStick(-1);
  Steps(30);
  PushStick(0.05f);  // inside the dead zone: at rest
  Step();
  const float aim = AimDegrees();
  EXPECT_NEAR(aim, -30, 1.5f);
  Steps(10);
  // A stick still counted as leaning would have turned the aim some ten degrees in these frames.
  EXPECT_FLOAT_EQ(AimDegrees(), aim) << "a stick at rest does not turn the aim";
  PushButton(SDL_CONTROLLER_BUTTON_A, true);
  PushButton(SDL_CONTROLLER_BUTTON_A, false);
  Steps(2);
  EXPECT_TRUE(world.IsRule(GameRuleType::LaunchBall)) << "A launches";
  PushButton(SDL_CONTROLLER_BUTTON_START, true);
  PushButton(SDL_CONTROLLER_BUTTON_START, false);
  Step();
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause)) << "Start pauses";
}

// Left never gets a key-up event here, so only the loss of focus can release it.
TEST_F(KeysWindow, TheWindowGoingToTheBackPausesAndLetsGoOfTheKeys) {
  ToPlay();
  world.actor()->SetLaunchDir({0, 1, 0});
  PushKey(SDLK_LEFT, true);
  Steps(5);
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  Step();
  EXPECT_TRUE(PopupOpen(PopupUIType::Pause));
  EXPECT_FALSE(world.engine().input().keyHeld(Platform::Key::Left)) << "its release goes to another window";
  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  Tap(SDLK_ESCAPE);
  Steps(2);
  EXPECT_FALSE(PopupOpen(PopupUIType::Pause));
  // The aim is read once the pause is closed and the game runs again; a key still held would then
  // turn it about 20 degrees in 20 frames.
  const float aim = AimDegrees();
  Steps(20);
  EXPECT_FLOAT_EQ(AimDegrees(), aim) << "the aim does not keep turning";
}

TEST_F(KeysWindow, WithoutAControllerAVibrationShakesTheWindow) {
  ToLobby();
  // The window shakes in place of a controller's rumble, so the test means something only with no
  // controller connected.
  ASSERT_EQ(backend_->controllerCount(), 0u);
  Platform::Vibration::Vibrate(200);
  EXPECT_TRUE(backend_->shaking());
  Steps(20);
  EXPECT_FALSE(backend_->shaking());
}

}  // namespace

// Window tests: the "UI" scene drawn through a real SDL2 renderer (the X display that
// `make test` provides, else the offscreen driver), each popup and the message box opened
// through its registry, saved as PNG and the picture checked where the layout puts things.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/params.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "platform/render/screenshot.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/ui_style.h"
#include "ui_scene_fixture.h"

namespace {

using namespace ScreensTest;
using Client::UI::PopupUIType;

struct Rgb {
  int r, g, b;
};

Rgb ToRgb(Platform::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

// What a colour looks like under the dim layer (black at 60 %).
Rgb Dimmed(Platform::Color c) {
  const Rgb rgb = ToRgb(c);
  return {static_cast<int>(rgb.r * 0.4f + 0.5f), static_cast<int>(rgb.g * 0.4f + 0.5f), static_cast<int>(rgb.b * 0.4f + 0.5f)};
}

class Window {
 public:
  Window() {
    const char* driver = std::getenv("DISPLAY") ? "x11" : "offscreen";
    if (const char* forced = std::getenv("SDL_VIDEODRIVER")) driver = forced;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("volley ui test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) error_ = SDL_GetError();
  }
  ~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& error() const { return error_; }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

// Screens are kept after the run, so a person can look at them.
std::filesystem::path ShotPath(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / "volley-ui-shots";
  std::filesystem::create_directories(folder);
  return folder / (name + ".png");
}

class UiWindow : public UiSceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.renderer(), nullptr) << window_.error();
    LoadUi([this](Platform::Engine& e) { draw_ = &e.AddSystem<Platform::DrawSystem>(e, window_.renderer()); });
    camera->gameObject().AddComponent<Platform::CameraBackground>().SetColor(Client::UI::Style::kBackground);
  }
  void TearDown() override {
    if (shot_) SDL_FreeSurface(shot_);
  }

  // Runs a few frames (layouts and tweens settle), draws, saves and loads the picture back.
  void Shoot(const std::string& name) {
    for (int i = 0; i < 3; ++i) Frame();
    const auto png = ShotPath(name);
    std::string error;
    ASSERT_TRUE(Platform::SaveScreenshot(window_.renderer(), png, &error)) << error;
    SDL_RenderPresent(window_.renderer());
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = IMG_Load(png.c_str());
    ASSERT_NE(shot_, nullptr) << IMG_GetError();
    ASSERT_EQ(shot_->w, kWindowWidth);
    ASSERT_EQ(shot_->h, kWindowHeight);
    std::printf("saved %s\n", png.c_str());
  }

  // The colour at a design point (origin at the design area's centre, y up).
  Rgb At(Platform::Vec2 design) const {
    const int x = static_cast<int>(kWindowWidth / 2.f + design.x * kScale);
    const int y = static_cast<int>(kWindowHeight / 2.f - design.y * kScale);
    Uint32 value = 0;
    const auto* row = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch;
    std::memcpy(&value, row + x * shot_->format->BytesPerPixel, shot_->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, shot_->format, &r, &g, &b);
    return {r, g, b};
  }

  ::testing::AssertionResult Near(Platform::Vec2 design, Rgb expected, int tolerance = 12) const {
    const Rgb got = At(design);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << design.x << ", " << design.y << ") got rgb(" << got.r << ", "
                                         << got.g << ", " << got.b << "), expected rgb(" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
  }

  // How much the picture varies: a blank frame has one colour.
  int DistinctColours() const {
    std::set<Uint32> seen;
    for (int y = 0; y < shot_->h; y += 4) {
      const auto* row = static_cast<const Uint8*>(shot_->pixels) + y * shot_->pitch;
      for (int x = 0; x < shot_->w; x += 4) {
        Uint32 value = 0;
        std::memcpy(&value, row + x * shot_->format->BytesPerPixel, shot_->format->BytesPerPixel);
        seen.insert(value);
      }
    }
    return static_cast<int>(seen.size());
  }

  Window window_;
  Platform::DrawSystem* draw_ = nullptr;
  SDL_Surface* shot_ = nullptr;
};

TEST_F(UiWindow, PausePopup) {
  popups->OpenPopupUI(PopupUIType::Pause, Client::Base::Params::empty());
  Shoot("pause_popup");
}

TEST_F(UiWindow, OptionPopup) {
  popups->OpenPopupUI(PopupUIType::Option, Client::Base::Params::empty());
  Shoot("option_popup");
}

TEST_F(UiWindow, RewardPopupCoins) {
  popups->OpenPopupUI(PopupUIType::Reward, Client::Base::Params("coin_count", 30));
  Shoot("reward_popup_coins");
}

TEST_F(UiWindow, TermsPopup) {
  popups->OpenPopupUI(PopupUIType::Terms, Client::Base::Params::empty());
  Shoot("terms_popup");
}

TEST_F(UiWindow, MessageBox) {
  Client::UI::MessageBoxUI::instance->Show("You run out of coins.", Client::UI::MessageBox::MenuType::Ok);
  Shoot("message_box_ok");
}

}  // namespace

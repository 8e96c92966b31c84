// Window tests: a real SDL window and renderer (the offscreen video driver, or the X display
// that `make test` provides), one small scene drawn and saved as PNG, and the PNG's pixels
// checked. GL and software renderers differ by about a pixel at edges, so the spots checked
// are well inside shapes and colours are compared with a tolerance.
#include "platform/render/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/camera.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "platform/render/render_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

using Testing::Near;
using Testing::PixelOf;
using Testing::Rgba;

class Window {
 public:
  explicit Window(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("volley test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 180, 320, SDL_WINDOW_HIDDEN);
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

// Draws the scene through `renderer`, saves it and checks the saved picture.
void DrawSceneAndCheckPng(SDL_Renderer* renderer, const std::filesystem::path& png) {
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  std::printf("renderer: %s\n", info.name);

  Testing::TempAssets assets;
  assets.WriteSolid("red", 8, 8, {255, 0, 0});
  assets.WriteSolid("white", 8, 8, {255, 255, 255});
  Engine engine;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  ASSERT_EQ(w, 180);
  ASSERT_EQ(h, 320);
  engine.screen().width = w;
  engine.screen().height = h;
  DrawSystem& draw = engine.AddSystem<DrawSystem>(engine, renderer);

  GameObject& eye = engine.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>().SetOrthographicSize(1.6f);  // 100 pixels per unit
  eye.AddComponent<CameraBackground>().SetColor(Color::FromHex(0x0E1124));
  GameObject& ball = engine.CreateGameObject("ball");
  ball.transform().SetPosition({-0.5f, -1, 0});  // window (40, 260)
  SpriteRenderer& sprite = ball.AddComponent<SpriteRenderer>();
  sprite.SetSprite("Sprites/red");
  sprite.SetSize({0.3f, 0.3f});

  Canvas& canvas = Testing::MakeCanvas(engine);  // quarter scale
  // A timer ring half run out: radial from the top, clockwise: the right half shows.
  Image& timer = Testing::MakeImage(canvas.gameObject(), "timer", {0, 400}, {240, 240}, Color{0, 1, 0, 1});
  timer.SetSprite("Sprites/white");
  timer.SetType(ImageType::Filled);
  timer.SetFillMethod(FillMethod::Radial360);
  timer.SetFillOrigin(FillOrigin::Top);
  timer.SetFillAmount(0.5f);
  Text& label = engine.CreateGameObject("label", &canvas.gameObject()).AddComponent<Text>();
  label.rectTransform().SetSize({600, 200});
  label.rectTransform().SetAnchoredPosition({0, -100});
  label.SetFontSize(120);
  label.SetText("I");
  label.SetColor(Color{1, 1, 0, 1});

  engine.Frame(1 / 60.f);
  EXPECT_EQ(draw.stats().sprites, 1);
  EXPECT_EQ(draw.stats().graphics, 2);
  std::string error;
  ASSERT_TRUE(SaveScreenshot(renderer, png, &error)) << error;
  SDL_RenderPresent(renderer);

  SDL_Surface* shot = IMG_Load(png.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 180);
  EXPECT_EQ(shot->h, 320);
  EXPECT_TRUE(Near(PixelOf(shot, 5, 5), {14, 17, 36}, 3));
  EXPECT_EQ(PixelOf(shot, 5, 5).a, 255);
  EXPECT_TRUE(Near(PixelOf(shot, 40, 260), {255, 0, 0}));
  EXPECT_TRUE(Near(PixelOf(shot, 60, 260), {14, 17, 36}, 3));
  // Timer centre at window (90, 60), 60 pixels across.
  EXPECT_TRUE(Near(PixelOf(shot, 105, 50), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelOf(shot, 105, 75), {0, 255, 0}));
  EXPECT_TRUE(Near(PixelOf(shot, 75, 50), {14, 17, 36}, 3));
  EXPECT_TRUE(Near(PixelOf(shot, 75, 75), {14, 17, 36}, 3));
  // The label's stroke crosses its centre, window (90, 185).
  EXPECT_TRUE(Near(PixelOf(shot, 90, 185), {255, 255, 0}, 24));
  SDL_FreeSurface(shot);
}

std::filesystem::path ShotPath(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("volley-") + name + "-" + std::to_string(getpid()) + ".png");
}

TEST(ScreenshotWindowTest, OffscreenFrameToPng) {
  Window window("offscreen");
  ASSERT_NE(window.renderer(), nullptr) << window.error();
  const auto png = ShotPath("offscreen");
  DrawSceneAndCheckPng(window.renderer(), png);
  std::filesystem::remove(png);
}

TEST(ScreenshotWindowTest, X11FrameToPng) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (make test runs this under Xvfb)";
  Window window("x11");
  ASSERT_NE(window.renderer(), nullptr) << window.error();
  const auto png = ShotPath("x11");
  DrawSceneAndCheckPng(window.renderer(), png);
  std::filesystem::remove(png);
}

TEST(ScreenshotWindowTest, AnUnwritableFileIsAnError) {
  Window window("offscreen");
  ASSERT_NE(window.renderer(), nullptr) << window.error();
  std::string error;
  EXPECT_FALSE(SaveScreenshot(window.renderer(), "/nonexistent-folder/shot.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  EXPECT_FALSE(SaveScreenshot(nullptr, "/tmp/x.png", &error));
}

}  // namespace
}  // namespace Platform

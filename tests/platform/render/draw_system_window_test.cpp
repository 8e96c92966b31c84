// Which renderers mend a changed frame: SDL's software renderer keeps the window's pixels
// between presents and renders only where the frame changed; an accelerated one (OpenGL
// under the private X server, Mesa's llvmpipe) swaps buffers, and draws every changed frame
// whole. Both render nothing for a frame like the one shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/camera.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "platform/render/render_test_support.h"
#include "platform/render/sprite_renderer.h"

namespace Platform {
namespace {

// One renderer to run the window test against. The name doubles as the suffix of the test's name,
// where GoogleTest takes only letters, digits and underscores.
struct RendererCase {
  const char* name;
  Uint32 flags;
  bool mends;
};

const RendererCase kRenderers[] = {
    {"software", SDL_RENDERER_SOFTWARE, true},
    {"accelerated", SDL_RENDERER_ACCELERATED, false},
};

class DrawSystemWindow : public ::testing::TestWithParam<RendererCase> {
 protected:
  // May stop after any step. GoogleTest still calls TearDown after a skip or a fatal failure here,
  // so the members record how far the setup got.
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (make test runs this under Xvfb)";
    // SDL picks its video driver while the subsystem starts, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    video_ = true;
    window_ =
        SDL_CreateWindow("volley test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 180, 320, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, GetParam().flags);
    if (!renderer_) GTEST_SKIP() << "no " << GetParam().name << " renderer here: " << SDL_GetError();
  }
  void TearDown() override {
    // The renderer goes before its window, and both before the video subsystem. The engine, a
    // local of the test body, is already gone by then.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST_P(DrawSystemWindow, MendsAChangedFrameOnlyWhereTheRendererKeepsItsPixels) {
  Testing::TempAssets assets;
  assets.WriteSolid("red", 8, 8, {255, 0, 0});
  Engine engine;
  engine.screen().width = 180;
  engine.screen().height = 320;
  DrawSystem& draw = engine.AddSystem<DrawSystem>(engine, renderer_);
  EXPECT_EQ(draw.rendersDamageOnly(), GetParam().mends);

  GameObject& eye = engine.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  // Half the view's height: 3.2 units over 320 pixels make 100 pixels per unit, so the 0.1 sprite
  // below covers 10 pixels.
  eye.AddComponent<Camera>().SetOrthographicSize(1.6f);
  eye.AddComponent<CameraBackground>().SetColor(Color::FromHex(0x0E1124));
  GameObject& ball = engine.CreateGameObject("ball");
  auto& sprite = ball.AddComponent<SpriteRenderer>();
  sprite.SetSprite("Sprites/red");
  sprite.SetSize({0.1f, 0.1f});
  engine.Frame(1 / 60.f);
  // The first frame has no earlier one to mend, so both renderers draw it whole.
  EXPECT_TRUE(draw.stats().renderedWhole);

  // 20 pixels right and 10 up: the old and new squares do not overlap, and the rest of the picture
  // stays the same.
  ball.transform().SetPosition({0.2f, 0.1f, 0});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(draw.stats().renderedWhole, !GetParam().mends);

  // Cleared by hand, so that a set flag afterwards can only come from the third frame.
  engine.screen().redrawn = false;
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(engine.screen().redrawn) << "a frame like the one shown is not rendered";
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawSystemWindow, ::testing::ValuesIn(kRenderers),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace Platform

#include "platform/render/damage_region.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "platform/render/render_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

// ---- the region: every rectangle handed in stays covered, whatever merges

struct RegionCase {
  const char* name;
  std::vector<PixelRect> added;
  std::vector<PixelRect> expected;  // empty: only the general promises are checked
};

std::vector<PixelRect> Scattered() {
  std::vector<PixelRect> rects;
  for (int i = 0; i < 30; ++i) rects.push_back({(i % 5) * 100, (i / 5) * 150, (i % 5) * 100 + 6, (i / 5) * 150 + 6});
  return rects;
}

const RegionCase kRegionCases[] = {
    {"far apart stay apart", {{0, 0, 10, 10}, {500, 900, 510, 910}}, {{0, 0, 10, 10}, {500, 900, 510, 910}}},
    {"overlapping become one", {{0, 0, 50, 50}, {40, 40, 90, 90}}, {{0, 0, 90, 90}}},
    {"close become one", {{0, 0, 40, 40}, {45, 0, 85, 40}}, {{0, 0, 85, 40}}},
    // The first two stay apart until the third joins one of them; the last spans all.
    {"a merge that makes an overlap",
     {{0, 0, 30, 30}, {200, 0, 230, 30}, {100, 0, 110, 30}, {0, 25, 230, 40}},
     {{0, 0, 230, 40}}},
    {"inside one already is nothing", {{0, 0, 100, 100}, {10, 10, 20, 20}}, {{0, 0, 100, 100}}},
    {"off the picture is clamped or dropped", {{-20, -20, 10, 10}, {600, 0, 700, 10}, {5, 5, 5, 9}}, {{0, 0, 10, 10}}},
    {"many scattered keep a few", Scattered(), {}},
};

class DamageRegionCases : public ::testing::TestWithParam<RegionCase> {};

TEST_P(DamageRegionCases, CoversEveryRectangleWithAFewThatDoNotOverlap) {
  const RegionCase& c = GetParam();
  DamageRegion region;
  region.Reset(540, 960);
  for (const PixelRect& r : c.added) region.Add(r);
  if (!c.expected.empty()) {
    EXPECT_EQ(region.rects(), c.expected);
  }
  EXPECT_LE(region.rects().size(), DamageRegion::kMostRects);
  for (const PixelRect& added : c.added) {
    const PixelRect on_picture = added.Clamped(540, 960);
    if (on_picture.empty()) continue;
    bool covered = false;
    for (const PixelRect& r : region.rects()) covered = covered || r.Contains(on_picture);
    EXPECT_TRUE(covered) << added.x0 << "," << added.y0 << " to " << added.x1 << "," << added.y1;
  }
  for (std::size_t i = 0; i < region.rects().size(); ++i)
    for (std::size_t j = i + 1; j < region.rects().size(); ++j)
      EXPECT_FALSE(region.rects()[i].Intersects(region.rects()[j])) << i << " and " << j;
}

INSTANTIATE_TEST_SUITE_P(Merges, DamageRegionCases, ::testing::ValuesIn(kRegionCases), [](const auto& param_info) {
  std::string name = param_info.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// ---- drawing only the damage gives the picture a whole rendering gives

using Testing::Rgba;

// A 180 x 320 picture (the canvas at a quarter of its design size, 100 world pixels a unit)
// laid out like a page of the game: in the world a stretched board; on the canvas a plain
// bar, a large stretched panel and a label; over them a ball in the world and a faint ball on
// the canvas that move every frame, across the board and the panel.
class DamagedDrawing : public ::testing::Test {
 protected:
  DamagedDrawing() : target(180, 320), draw(target.Attach(engine)) {
    assets.WriteSolid("white_pixel", 4, 4, {255, 255, 255});
    assets.WriteGradient("gradient", 37, 23);
    assets.WriteSolid("red", 10, 10, {255, 0, 0});
    GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().SetOrthographicSize(1.6f);
    eye.AddComponent<CameraBackground>().SetColor(Color::FromHex(0x141E28));
    // Mirrored and flipped back, the board's quad reaches SDL's software renderer as a plain
    // rectangle, which it draws as a stretched copy of the picture (px 40..140 x 65..105).
    GameObject& board = engine.CreateGameObject("board");
    board.transform().SetPosition({0, 0.75f, 0});
    board.transform().SetLocalScale({-1, 1, 1});
    auto& board_sprite = board.AddComponent<SpriteRenderer>();
    board_sprite.SetSprite("Sprites/gradient");
    board_sprite.SetSize({1.0f, 0.4f});
    board_sprite.SetFlipX(true);
    ball_sprite = &engine.CreateGameObject("world ball").AddComponent<SpriteRenderer>();
    ball_sprite->SetSprite("Sprites/red");
    ball_sprite->SetSize({0.12f, 0.12f});
    ball_sprite->SetSortingOrder(1);

    Canvas& canvas = Testing::MakeCanvas(engine);
    Image& bar = Testing::MakeImage(canvas.gameObject(), "bar", {0, -560}, {720, 160}, Color::FromHex(0x1B2340));
    bar.SetSprite("Sprites/white_pixel");
    Image& panel = Testing::MakeImage(canvas.gameObject(), "panel", {0, -100}, {400, 600});  // px 40..140 x 110..260
    panel.SetSprite("Sprites/gradient");
    label = &engine.CreateGameObject("label", &canvas.gameObject()).AddComponent<Text>();
    label->rectTransform().SetSize({600, 120});
    label->rectTransform().SetAnchoredPosition({0, -540});
    label->SetFontSize(72);
    label->SetText("VOLLEY 0");
    ball = &Testing::MakeImage(canvas.gameObject(), "canvas ball", {}, {48, 48}, Color{1, 1, 1, 0.3f});
    ball->SetSprite("Sprites/gradient");
    Move(0);
  }

  std::vector<std::uint32_t> Pixels() const {
    SDL_RenderFlush(target.renderer());
    SDL_Surface* s = target.surface();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(s->w * s->h));
    for (int y = 0; y < s->h; ++y)
      std::memcpy(pixels.data() + y * s->w, static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                  static_cast<std::size_t>(s->w) * 4);
    return pixels;
  }

  // The picture on the target against a whole rendering of the same frame, pixel for pixel.
  ::testing::AssertionResult SameAsWhole() {
    const std::vector<std::uint32_t> mended = Pixels();
    engine.screen().redrawNeeded = true;
    engine.Redraw();
    const std::vector<std::uint32_t> whole = Pixels();
    std::size_t differ = 0, first = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
      if (mended[i] != whole[i] && differ++ == 0) first = i;
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ, the first at (" << first % 180 << ", "
                                         << first / 180 << "): " << std::hex << mended[first] << " against "
                                         << whole[first];
  }

  void Move(int frame) {
    ball->rectTransform().SetAnchoredPosition({-250 + 9.37f * frame, 300 - 6.11f * frame});
    ball_sprite->transform().SetPosition({0.75f - 0.03f * frame, 0.35f + 0.012f * frame, 0});
  }

  Testing::TempAssets assets;
  Testing::SoftwareTarget target;
  Engine engine;
  DrawSystem& draw;
  SpriteRenderer* ball_sprite = nullptr;
  Image* ball = nullptr;
  Text* label = nullptr;
};

TEST_F(DamagedDrawing, MovingBallsOverAStretchedPictureLeaveThePictureAWholeRenderingGives) {
  ASSERT_TRUE(draw.rendersDamageOnly());
  engine.Frame(1 / 60.f);
  int mended = 0;
  for (int frame = 1; frame <= 48; ++frame) {
    Move(frame);
    if (frame % 12 == 0) label->SetText("VOLLEY " + std::to_string(frame % 10));
    engine.Frame(1 / 60.f);
    if (!draw.stats().renderedWhole) ++mended;
    // Several mended frames in a row before each comparison: a trail would pile up.
    if (frame % 6 == 0) {
      ASSERT_TRUE(SameAsWhole()) << "frame " << frame;
    }
  }
  EXPECT_GT(mended, 30);
}

TEST_F(DamagedDrawing, OnlyTheBallsSurroundingsAreRenderedAndAStillFrameNotAtAll) {
  engine.Frame(1 / 60.f);
  Move(1);
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(draw.stats().renderedWhole);
  // The two balls' old and new places (each about 14 pixels square with a pixel of margin),
  // away from the board and the panel: two small rectangles.
  EXPECT_EQ(draw.stats().damagedRects, 2);
  EXPECT_LT(draw.stats().damagedPixels, 2 * 20 * 24);

  engine.screen().redrawn = false;
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(engine.screen().redrawn) << "a frame like the one shown is not rendered";

  // What the meshes do not say (here the camera's background) changes the whole picture.
  Camera::main()->GetComponent<CameraBackground>()->SetColor(Color::FromHex(0x202020));
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(engine.screen().redrawn);
  EXPECT_TRUE(draw.stats().renderedWhole);
}

TEST_F(DamagedDrawing, SwitchedOffEveryChangedFrameIsRenderedWhole) {
  draw.SetRenderDamageOnly(false);
  engine.Frame(1 / 60.f);
  Move(1);
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(draw.stats().renderedWhole);
}

}  // namespace
}  // namespace Platform

/*
 * Draws small scenes through DrawSystem and reads single pixels back to check position, order,
 * tint, fill and what gets skipped. The fixture sets up pictures, target, engine and camera; a
 * test then adds sprites or canvas images, runs engine.Frame() and only afterwards reads pixels
 * and stats. World y goes up while pixel rows go down, so a sprite's centre lies at row 160 - 100
 * * y. The last test runs the same components on an engine that has no draw system.
 */
#include "platform/render/draw_system.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/camera.h"
#include "platform/render/camera_background.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/render/render_test_support.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

using Testing::Near;
using Testing::Rgba;

// Must match the 0x141E28 given to CameraBackground in the fixture: 0x14 = 20, 0x1E = 30, 0x28 =
// 40.
constexpr Rgba kBackground{20, 30, 40};
constexpr Rgba kRed{255, 0, 0};
constexpr Rgba kBlue{0, 0, 255};
constexpr Rgba kWhite{255, 255, 255};

// A 180 x 320 screen seen by a camera of half-height 1.6: 100 screen pixels per world unit,
// the world's origin at pixel (90, 160); the canvas is the design area at a quarter scale.
class DrawSystemTest : public ::testing::Test {
 protected:
  // Attach() sets the engine's screen size and adds the draw system, so target and engine have to
  // be built before `draw`; the member order below sees to that.
  DrawSystemTest() : target(180, 320), draw(target.Attach(engine)) {
    assets.WriteSolid("red", 10, 10, kRed);
    assets.WriteSolid("blue", 10, 10, kBlue);
    assets.WriteSolid("white", 4, 4, kWhite);
    assets.WriteHalves("halves", 20, 10, kRed, kBlue);
    GameObject& eye = engine.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<Camera>();
    camera->SetOrthographicSize(1.6f);
    eye.AddComponent<CameraBackground>().SetColor(Color::FromHex(0x141E28));
  }

  // `picture` names both the object and the file under Sprites/. A size of (0, 0) leaves the size
  // to the picture, and sprites with equal `order` stack in the order they were added.
  SpriteRenderer& AddSprite(const std::string& picture, Vec3 position, Vec2 size, int order = 0) {
    GameObject& object = engine.CreateGameObject(picture);
    object.transform().SetPosition(position);
    SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite("Sprites/" + picture);
    sprite.SetSize(size);
    sprite.SetSortingOrder(order);
    return sprite;
  }

  // The order of these members matters. They are destroyed from the bottom up: the engine with its
  // draw system goes first, then the renderer in `target`, and last the assets, which clear the
  // texture cache and delete the folder.
  Testing::TempAssets assets;
  Testing::SoftwareTarget target;
  Engine engine;
  DrawSystem& draw;
  Camera* camera = nullptr;
};

TEST_F(DrawSystemTest, ClearsToTheCameraBackground) {
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(5, 5), kBackground, 1));
  // Opposite corners, to show that the clear reaches across the whole target.
  EXPECT_TRUE(Near(target.Pixel(175, 315), kBackground, 1));
}

TEST_F(DrawSystemTest, DrawsSpritesAtTheirWorldPositionWithYUp) {
  AddSprite("red", {0.5f, 1, 0}, {0.2f, 0.2f});  // pixels 130..150 x 40..60
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(140, 50), kRed));
  EXPECT_TRUE(Near(target.Pixel(140, 270), kBackground));  // not mirrored to y = -1
  EXPECT_TRUE(Near(target.Pixel(125, 50), kBackground));
  EXPECT_EQ(draw.stats().sprites, 1);
}

TEST_F(DrawSystemTest, SizeComesFromThePictureAtOneHundredPixelsPerUnit) {
  SpriteRenderer& sprite = AddSprite("red", {0, 0, 0}, {0, 0});  // 10 px → 0.1 units → 10 screen px
  EXPECT_FLOAT_EQ(sprite.drawSize().x, 0.1f);
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(90, 160), kRed));
  // Ten pixels centred on 90 cover 85..95, so 97 lies just outside.
  EXPECT_TRUE(Near(target.Pixel(97, 160), kBackground));
}

TEST_F(DrawSystemTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  AddSprite("blue", {0, 0, 0}, {0.2f, 0.2f}, 5);      // pixels 80..100
  AddSprite("red", {0, 0, 0}, {0.6f, 0.2f}, 1);       // 60..120
  AddSprite("white", {0.3f, 0, 0}, {0.2f, 0.2f}, 1);  // 110..130: same order, created later, on top
  engine.Frame(1 / 60.f);
  // Blue was created first and red covers this pixel too, so creation order alone would have shown
  // red here.
  EXPECT_TRUE(Near(target.Pixel(90, 160), kBlue));
  EXPECT_TRUE(Near(target.Pixel(70, 160), kRed));
  EXPECT_TRUE(Near(target.Pixel(115, 160), kWhite));
}

TEST_F(DrawSystemTest, AppliesRotationScaleFlipAndTint) {
  // A 0.6 x 0.1 bar turned a quarter turn stands upright.
  SpriteRenderer& bar = AddSprite("white", {-0.5f, 0, 0}, {0.6f, 0.1f});
  // Unrotated, the bar would cover x 10..70. Turned about its centre at (40, 160) it covers x
  // 35..45 and rows 130..190, which is why rows 135 and 185 are green and x = 55 is background.
  bar.transform().SetRotation(90);
  bar.SetColor(Color{0, 1, 0, 1});
  // Twice as wide through its parent's scale, mirrored: blue (right half of the picture) on the left.
  GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().SetLocalScale({2, 1, 1});
  parent.transform().SetPosition({0.5f, -1, 0});
  SpriteRenderer& halves = AddSprite("halves", {0, 0, 0}, {0.2f, 0.1f});
  halves.transform().SetParent(&parent.transform());
  // Set after SetParent(), so that it counts from the parent: the sprite sits exactly on (0.5,
  // -1), which is pixel (140, 260).
  halves.transform().SetLocalPosition({0, 0, 0});
  halves.SetFlipX(true);
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(40, 160 - 25), {0, 255, 0}));
  EXPECT_TRUE(Near(target.Pixel(40, 160 + 25), {0, 255, 0}));
  EXPECT_TRUE(Near(target.Pixel(40 + 15, 160), kBackground));
  // The pair spans 0.4 units: pixels 120..160 on row 260.
  EXPECT_TRUE(Near(target.Pixel(125, 260), kBlue));
  EXPECT_TRUE(Near(target.Pixel(155, 260), kRed));
  EXPECT_TRUE(Near(target.Pixel(165, 260), kBackground));
}

TEST_F(DrawSystemTest, SkipsHiddenSpritesAndBlendsTranslucentOnes) {
  // Two ways to hide a sprite, by its component and by its object. Neither one is drawn or counted
  // in stats().
  AddSprite("red", {0, 0, 0}, {0.2f, 0.2f}).SetEnabled(false);
  AddSprite("blue", {-0.5f, 0, 0}, {0.2f, 0.2f}).gameObject().SetActive(false);
  AddSprite("white", {0.5f, 0, 0}, {0.2f, 0.2f}).SetColor({1, 1, 1, 0.5f});
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(90, 160), kBackground));
  EXPECT_TRUE(Near(target.Pixel(40, 160), kBackground));
  // Half white over the background: (255 + 20) / 2 = 137.5, (255 + 30) / 2 = 142.5 and (255 + 40)
  // / 2 = 147.5, with a tolerance that leaves room for rounding.
  EXPECT_TRUE(Near(target.Pixel(140, 160), {138, 143, 148}, 3));
  EXPECT_EQ(draw.stats().sprites, 1);
}

TEST_F(DrawSystemTest, TheCanvasDrawsOverTheWorldAtItsScale) {
  // Sorting order ranks sprites among themselves; even 1000 does not lift one above the canvas.
  AddSprite("red", {0, 0, 0}, {1, 1}, 1000);
  Canvas& canvas = Testing::MakeCanvas(engine);
  // 200 x 200 design pixels at the canvas centre: 50 x 50 screen pixels.
  Testing::MakeImage(canvas.gameObject(), "panel", {0, 0}, {200, 200}, Color{1, 1, 0, 1});
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(90, 160), {255, 255, 0}));
  // The panel covers x 65..115 and the sprite 40..140, so x = 120 shows the sprite beside the
  // panel.
  EXPECT_TRUE(Near(target.Pixel(90 + 30, 160), kRed));
  EXPECT_EQ(draw.stats().graphics, 1);
}

TEST_F(DrawSystemTest, AnImageDrawsItsPictureAndItsFillAmount) {
  Canvas& canvas = Testing::MakeCanvas(engine);
  Image& image = Testing::MakeImage(canvas.gameObject(), "bar", {0, 0}, {400, 200});  // 100 x 50 px
  image.SetSprite("Sprites/halves");
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(50, 160), kRed));
  EXPECT_TRUE(Near(target.Pixel(130, 160), kBlue));

  // The same image changes between two frames, so the second frame has to show the new fill and
  // not what was drawn before.
  image.SetType(ImageType::Filled);
  image.SetFillMethod(FillMethod::Horizontal);
  image.SetFillOrigin(FillOrigin::Left);
  image.SetFillAmount(0.25f);  // screen x 40..65
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(Near(target.Pixel(50, 160), kRed));
  // This pixel was in the red half (40..90) of the full picture, so only the fill amount can have
  // removed it.
  EXPECT_TRUE(Near(target.Pixel(75, 160), kBackground));
  EXPECT_TRUE(Near(target.Pixel(130, 160), kBackground));
}

TEST_F(DrawSystemTest, AMissingPictureIsReportedOnceNotEveryFrame) {
  // Capturing starts before the sprite exists, so an error is counted whether it comes from
  // setting the picture or from drawing it.
  LogCapture log;
  AddSprite("nowhere", {0, 0, 0}, {0.2f, 0.2f});
  for (int i = 0; i < 3; ++i) engine.Frame(1 / 60.f);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.ContainsText("Sprites/nowhere.png"));
  // A sprite whose picture failed to load is not counted as drawn.
  EXPECT_EQ(draw.stats().sprites, 0);
}

TEST_F(DrawSystemTest, WithoutACameraOnlyTheCanvasDraws) {
  camera->gameObject().SetActive(false);
  AddSprite("red", {0, 0, 0}, {1, 1});
  Canvas& canvas = Testing::MakeCanvas(engine);
  // The centre is 400 design pixels up, 100 on screen at quarter scale: row 160 - 100 = 60.
  Testing::MakeImage(canvas.gameObject(), "panel", {0, 400}, {100, 100}, Color{0, 0, 1, 1});
  engine.Frame(1 / 60.f);
  // With no active camera neither its background colour nor the red sprite, which would cover this
  // pixel, appears.
  EXPECT_TRUE(Near(target.Pixel(90, 160), {0, 0, 0}));
  EXPECT_TRUE(Near(target.Pixel(90, 60), kBlue));
}

// Components hold their state without any renderer: a headless run has no draw system.
TEST(DrawSystemHeadlessTest, ComponentsRunWithoutARenderer) {
  Testing::TempAssets assets;
  assets.WriteSolid("red", 8, 8, kRed);
  LogCapture log;
  Engine engine;
  GameObject& eye = engine.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  engine.CreateGameObject("ball").AddComponent<SpriteRenderer>().SetSprite("Sprites/red");
  Canvas& canvas = Testing::MakeCanvas(engine);
  Text& label = canvas.gameObject().engine().CreateGameObject("label", &canvas.gameObject()).AddComponent<Text>();
  Image& timer = Testing::MakeImage(canvas.gameObject(), "timer", {0, 0}, {100, 100});
  for (int i = 0; i < 5; ++i) {
    label.SetText(std::to_string(i));
    // Goes 0, 0.25, 0.5, 0.75, 1, so the last frame leaves the timer full.
    timer.SetFillAmount(i / 4.f);
    engine.Frame(1 / 60.f);
  }
  EXPECT_EQ(label.text(), "4");
  EXPECT_FLOAT_EQ(timer.fillAmount(), 1);
  // Running without a renderer is a normal state, so nothing may be logged about it.
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace Platform

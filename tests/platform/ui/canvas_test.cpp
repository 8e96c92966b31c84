/*
 * Checks how a canvas sizes itself to the window, converts points between screen, world and
 * canvas, and orders itself among other root canvases. The tests set a screen size, make a canvas
 * and compare its size and conversions with values worked out by hand. Canvas points are measured
 * from the centre and screen points from the bottom left corner, with one scale factor between
 * them.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/camera.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

struct ScreenCase {
  int width, height;
};

class CanvasScalingTest : public ::testing::TestWithParam<ScreenCase> {};

// Whatever the window's shape, the whole 720 x 1280 design area stays visible: the canvas is
// at least that large both ways and exactly that large one way.
TEST_P(CanvasScalingTest, KeepsTheDesignAreaVisible) {
  const ScreenCase screen = GetParam();
  Engine engine;
  engine.screen().width = screen.width;
  engine.screen().height = screen.height;
  const Canvas& canvas = Testing::MakeCanvas(engine);
  const Vec2 size = canvas.size();
  std::printf("screen %dx%d -> canvas %.1f x %.1f at %.4f px per unit\n", screen.width, screen.height, size.x,
              size.y, canvas.scaleFactor());
  // The smaller of the two ratios wins. For 1080 x 2340 they are 1.5 and about 1.83, so the canvas
  // is 720 x 1560; for 1920 x 1080 the height gives 0.84375 and a canvas about 2275.6 x 1280.
  EXPECT_GE(size.x, 720 - 1e-3f);
  EXPECT_GE(size.y, 1280 - 1e-3f);
  // Without this a canvas that is too large both ways would pass, showing the design smaller than
  // it needs to be.
  EXPECT_TRUE(std::fabs(size.x - 720) < 1e-3f || std::fabs(size.y - 1280) < 1e-3f);
  EXPECT_NEAR(size.x * canvas.scaleFactor(), screen.width, 1e-2f);
  EXPECT_NEAR(size.y * canvas.scaleFactor(), screen.height, 1e-2f);
  // The design area's corners are on the screen.
  const Vec2 top_right = canvas.CanvasToScreen({360, 640});
  const Vec2 bottom_left = canvas.CanvasToScreen({-360, -640});
  EXPECT_LE(top_right.x, screen.width + 1e-2f);
  EXPECT_LE(top_right.y, screen.height + 1e-2f);
  EXPECT_GE(bottom_left.x, -1e-2f);
  EXPECT_GE(bottom_left.y, -1e-2f);
}

// Covers the design's own shape at three sizes, then taller, wider, square and uneven windows.
INSTANTIATE_TEST_SUITE_P(Shapes, CanvasScalingTest,
                         ::testing::Values(ScreenCase{1080, 1920}, ScreenCase{720, 1280}, ScreenCase{540, 960},
                                           ScreenCase{1080, 2340}, ScreenCase{1440, 1920}, ScreenCase{1920, 1080},
                                           ScreenCase{1000, 1000}, ScreenCase{333, 1201}));

TEST(CanvasTest, MatchWidthOrHeightFollowsOneSideOnly) {
  Engine engine;
  engine.screen().width = 1080;
  engine.screen().height = 2340;
  Canvas& canvas = Testing::MakeCanvas(engine);
  canvas.SetScaleMode(CanvasScaleMode::MatchHeight);
  // The factor is 2340 / 1280, about 1.83, which leaves a width of only about 591.
  EXPECT_FLOAT_EQ(canvas.size().y, 1280);
  EXPECT_LT(canvas.size().x, 720);  // the sides are cut off
  canvas.SetScaleMode(CanvasScaleMode::MatchWidth);
  EXPECT_FLOAT_EQ(canvas.size().x, 720);
  // The factor is 1080 / 720 = 1.5, and 2340 / 1.5 = 1560.
  EXPECT_FLOAT_EQ(canvas.size().y, 1560);
}

TEST(CanvasTest, ConvertsBetweenScreenAndCanvas) {
  Engine engine;  // 1080 x 1920: 1.5 screen pixels per design pixel
  const Canvas& canvas = Testing::MakeCanvas(engine);
  EXPECT_EQ(canvas.ScreenToCanvas({540, 960}), (Vec2{0, 0}));
  EXPECT_EQ(canvas.ScreenToCanvas({0, 0}), (Vec2{-360, -640}));
  EXPECT_EQ(canvas.ScreenToCanvas({1080, 1920}), (Vec2{360, 640}));
  // From the screen's centre: 540 + 100 * 1.5 = 690 and 960 - 200 * 1.5 = 660.
  EXPECT_EQ(canvas.CanvasToScreen({100, -200}), (Vec2{690, 660}));
  EXPECT_EQ(canvas.rectTransform().rect(), (Rect{-360, -640, 720, 1280}));
}

TEST(CanvasTest, ConvertsBetweenWorldAndCanvasThroughTheCamera) {
  Engine engine;
  GameObject& eye = engine.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetOrthographicSize(6.4f);  // 100 design pixels per world unit
  camera.transform().SetPosition({0, 0, -10});
  const Canvas& canvas = Testing::MakeCanvas(engine);
  const Vec3 corner = canvas.WorldToCanvas({-3.6f, -6.4f, 0});
  EXPECT_NEAR(corner.x, -360, 1e-3f);
  EXPECT_NEAR(corner.y, -640, 1e-3f);
  // At 100 per unit, 150 becomes 1.5. The result lies on the plane z = 0, not at the camera's
  // depth of -10.
  const Vec3 world = canvas.CanvasToWorld({150, -50});
  EXPECT_NEAR(world.x, 1.5f, 1e-5f);
  EXPECT_NEAR(world.y, -0.5f, 1e-5f);
  EXPECT_NEAR(world.z, 0, 1e-5f);
  // A camera set on the canvas wins over the main one.
  Camera& other = engine.CreateGameObject("Other").AddComponent<Camera>();
  // Half the size shows half the world on the same canvas, so a unit covers 200 instead of 100.
  other.SetOrthographicSize(3.2f);
  Canvas& second = Testing::MakeCanvas(engine, "Second");
  second.SetWorldCamera(&other);
  EXPECT_NEAR(second.WorldToCanvas({1, 0, 0}).x, 200, 1e-3f);
}

TEST(CanvasTest, RootCanvasesComeInSortingOrderAndNestedOnesAreNotRoots) {
  Engine engine;
  Canvas& top = Testing::MakeCanvas(engine, "Top");
  // Top is created first, so returning the canvases in creation order would fail the checks below.
  top.SetSortingOrder(10);
  Canvas& bottom = Testing::MakeCanvas(engine, "Bottom");
  Canvas& nested = engine.CreateGameObject("Nested", &bottom.gameObject()).AddComponent<Canvas>();
  EXPECT_FALSE(nested.isRootCanvas());
  const auto roots = Canvas::RootCanvases(engine);
  // Guards the two indexed reads that follow.
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], &bottom);
  EXPECT_EQ(roots[1], &top);
}

}  // namespace
}  // namespace Platform

/*
 * Checks how a UIRect turns anchors, pivot, size and anchored position into a place on the canvas,
 * and how it converts points between local, canvas, screen and world coordinates. The canvas is
 * 720 x 1280 with its origin at the centre, so its edges are at x ±360 and y ±640. Setters show
 * their effect at once, but a changed screen or parent size reaches the rectangles through
 * canvas->Layout(), which tests call themselves because no frame runs.
 */
#include "platform/ui/ui_rect.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

// Absolute tolerance, in canvas units, pixels or world units alike; rotation and scaling leave
// small float errors that exact comparison would reject.
constexpr float kEps = 1e-3f;

::testing::AssertionResult Near(Vec2 actual, Vec2 expected) {
  if (std::fabs(actual.x - expected.x) <= kEps && std::fabs(actual.y - expected.y) <= kEps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                       << ", " << expected.y << ")";
}
// Expands to EXPECT_TRUE, so callers can append a message with <<. Braced values need parentheses
// around them, as in (Vec2{16, -16}), because the preprocessor splits arguments at commas inside
// braces.
#define EXPECT_VEC2_NEAR(a, b) EXPECT_TRUE(Near((a), (b)))

class UIRectTest : public ::testing::Test {
 protected:
  UIRectTest() {
    engine.screen().width = 720;
    engine.screen().height = 1280;
    canvas = &Testing::MakeCanvas(engine);
  }
  UIRect& Child(GameObject& parent, const std::string& name) {
    return engine.CreateGameObject(name, &parent).AddComponent<UIRect>();
  }
  Engine engine;
  Canvas* canvas = nullptr;
};

// Size is the anchor span times the parent's size plus size_delta: the top strip is 1 * 720 - 40 =
// 680 wide and 0 * 1280 + 120 = 120 high. Position is the anchor point plus `anchored`: the top
// left case gives (-360 + 20, 640 - 30) = (-340, 610).
struct AnchorCase {
  const char* name;
  Vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
  Vec2 expected_local;  // position in the canvas (the pivot's place)
  Vec2 expected_size;
};

TEST_F(UIRectTest, PlacesByAnchorsPivotAndSize) {
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {10, 20}, {100, 50}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {-340, 610}, {100, 50}},
      {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-8, 8}, {64, 64}, {352, -632}, {64, 64}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 120}, {0, 640}, {680, 120}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {0, 0}, {700, 1260}},
  };
  for (const AnchorCase& c : cases) {
    UIRect& rect = Child(canvas->gameObject(), c.name);
    rect.SetSizeDelta(c.size_delta);
    rect.SetPivot(c.pivot);
    rect.SetAnchors(c.anchor_min, c.anchor_max);
    rect.SetAnchoredPosition(c.anchored);
    EXPECT_VEC2_NEAR(rect.transform().localPosition().xy(), c.expected_local) << c.name;
    EXPECT_VEC2_NEAR(rect.size(), c.expected_size) << c.name;
    // Reading the anchored position back must return what was set, whatever the anchors and pivot.
    EXPECT_VEC2_NEAR(rect.anchoredPosition(), c.anchored) << c.name;
  }
}

TEST_F(UIRectTest, FollowsItsAnchorsWhenTheScreenChangesShape) {
  UIRect& pause = Child(canvas->gameObject(), "pause");
  pause.SetAnchors({0, 1}, {0, 1});
  pause.SetPivot({0, 1});
  pause.SetAnchoredPosition({16, -16});
  engine.screen().width = 720;
  engine.screen().height = 1560;  // a taller phone: the canvas grows to 720 x 1560
  canvas->Layout();
  // The top left corner moves from (-360, 640) to (-360, 780), and the offset (16, -16) is kept.
  EXPECT_VEC2_NEAR(pause.transform().localPosition().xy(), (Vec2{-344, 764}));
  EXPECT_VEC2_NEAR(pause.anchoredPosition(), (Vec2{16, -16}));
}

TEST_F(UIRectTest, ADirectMoveOfTheTransformIsKeptAsTheAnchoredPosition) {
  UIRect& label = Child(canvas->gameObject(), "label");
  label.SetAnchors({0, 1}, {0, 1});
  label.transform().SetLocalPosition({-300, 600, 0});  // as a tween or a follower would
  // Measured from the top left anchor at (-360, 640): -300 + 360 = 60 and 600 - 640 = -40.
  EXPECT_VEC2_NEAR(label.anchoredPosition(), (Vec2{60, -40}));
  // Layout must take over the moved position instead of restoring the one from before.
  canvas->Layout();
  EXPECT_VEC2_NEAR(label.transform().localPosition().xy(), (Vec2{-300, 600}));
  engine.screen().height = 1560;
  canvas->Layout();
  // The upper edge is now at 780, and 780 - 40 = 740.
  EXPECT_VEC2_NEAR(label.transform().localPosition().xy(), (Vec2{-300, 740}));
}

TEST_F(UIRectTest, NestedRectanglesLayOutAgainstTheirParent) {
  UIRect& panel = Child(canvas->gameObject(), "panel");
  panel.SetSize({400, 300});
  panel.SetAnchoredPosition({100, 0});
  UIRect& corner = Child(panel.gameObject(), "corner");
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetSize({20, 20});
  corner.SetAnchoredPosition({0, 0});
  canvas->Layout();
  // Local position is relative to the panel's centre, so the panel's own offset of 100 does not
  // appear: half of 400 and half of 300.
  EXPECT_VEC2_NEAR(corner.transform().localPosition().xy(), (Vec2{200, -150}));
  panel.SetSize({600, 300});
  canvas->Layout();
  EXPECT_VEC2_NEAR(corner.transform().localPosition().xy(), (Vec2{300, -150}));
  // Here the panel's offset does count: 300 + 100 = 400.
  EXPECT_VEC2_NEAR(corner.LocalToCanvas({0, 0}), (Vec2{400, -150}));
}

TEST_F(UIRectTest, ConvertsScreenPointsThroughRotationAndScale) {
  UIRect& panel = Child(canvas->gameObject(), "panel");
  panel.SetSize({200, 100});
  panel.SetAnchoredPosition({100, 50});
  panel.transform().SetLocalRotation(90);
  panel.transform().SetLocalScale({2, 2, 1});
  // Local (10, 0) → turned to (0, 10) → scaled to (0, 20) → moved to canvas (100, 70).
  const Vec2 screen = panel.LocalToScreen({10, 0});
  // Canvas (100, 70) plus the screen centre (360, 640).
  EXPECT_VEC2_NEAR(screen, (Vec2{460, 710}));
  EXPECT_VEC2_NEAR(panel.ScreenToLocal(screen), (Vec2{10, 0}));
  // The panel's centre is at screen (460, 690). Going 190 up, halving for the scale and turning
  // back by 90 degrees gives (95, 0), just inside the half width of 100.
  EXPECT_TRUE(panel.ContainsScreenPoint({460, 690 + 190}));   // local (95, 0) of the 200-wide rect
  EXPECT_FALSE(panel.ContainsScreenPoint({460 + 120, 690}));  // local y -60: outside the 100-high rect
}

TEST_F(UIRectTest, AZeroScaleContainsNothing) {
  UIRect& panel = Child(canvas->gameObject(), "panel");
  panel.transform().SetLocalScale({0, 0, 1});
  // The point is the panel's exact centre, the likeliest place for a false hit when the transform
  // cannot be inverted.
  EXPECT_FALSE(panel.ContainsScreenPoint({360, 640}));
}

TEST_F(UIRectTest, MapsWorldPointsIntoItsOwnCoordinates) {
  UIRect& list = Child(canvas->gameObject(), "labels");
  list.SetAnchoredPosition({50, 0});
  // Without a camera the result is zero rather than an error.
  EXPECT_VEC2_NEAR(list.WorldToLocal({1, 1, 0}), (Vec2{0, 0}));  // no camera yet
  GameObject& eye = engine.CreateGameObject("Main Camera");
  eye.SetTag("MainCamera");
  Camera& camera = eye.AddComponent<Camera>();
  // The orthographic size is half the view's height: 12.8 world units over 1280 pixels.
  camera.SetOrthographicSize(6.4f);  // 100 design pixels per world unit on this screen
  camera.transform().SetPosition({0, 0, -10});
  // World (1, 2) is canvas (100, 200), and the list's own offset of 50 is taken off x.
  EXPECT_VEC2_NEAR(list.WorldToLocal({1, 2, 0}), (Vec2{50, 200}));
  const Vec3 world = list.LocalToWorld({50, 200});
  EXPECT_NEAR(world.x, 1, kEps);
  EXPECT_NEAR(world.y, 2, kEps);
}

TEST_F(UIRectTest, TheCanvasRectangleIsTheScreen) {
  EXPECT_EQ(canvas->rectTransform().rect(), (Rect{-360, -640, 720, 1280}));
  EXPECT_EQ(canvas->rectTransform().canvas(), canvas);
  UIRect& orphan = engine.CreateGameObject("orphan").AddComponent<UIRect>();
  EXPECT_EQ(orphan.canvas(), nullptr);
  // With no canvas there is nothing to convert through, so the result is zero.
  EXPECT_EQ(orphan.ScreenToLocal({100, 100}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace Platform

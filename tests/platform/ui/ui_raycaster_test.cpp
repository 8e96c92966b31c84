/*
 * Checks which graphic lies under a screen point. Hits follow drawing order from the front: later
 * siblings before earlier ones, children before parents, and canvases with a higher sorting order
 * first. Tests place overlapping images around the centre of a 720 x 1280 screen and ask for the
 * top hit or the whole list. The raycaster is called directly, with no input events and no frame
 * in between.
 */
#include "platform/ui/ui_raycaster.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

// A 720 x 1280 screen: canvas units are screen pixels, centred.
class UiRaycasterTest : public ::testing::Test {
 protected:
  UiRaycasterTest() {
    engine.screen().width = 720;
    engine.screen().height = 1280;
    canvas = &Testing::MakeCanvas(engine);
  }
  static Vec2 Screen(Vec2 canvas_point) { return canvas_point + Vec2{360, 640}; }
  // Null when nothing at the point can be hit.
  Graphic* Top(Vec2 canvas_point) const { return UiRaycaster::RaycastTop(engine, Screen(canvas_point)); }

  Engine engine;
  Canvas* canvas = nullptr;
};

TEST_F(UiRaycasterTest, TheLastDrawnWins) {
  Image& page = Testing::MakeImage(canvas->gameObject(), "page", {0, 0}, {720, 1280});
  Image& panel = Testing::MakeImage(canvas->gameObject(), "panel", {0, 0}, {400, 400});
  Image& icon = Testing::MakeImage(panel.gameObject(), "icon", {100, 100}, {50, 50});
  EXPECT_EQ(Top({0, 0}), &panel);
  EXPECT_EQ(Top({100, 100}), &icon);  // a child draws after its parent
  // The panel ends at x 200 and the page at 360, so only the page is left here.
  EXPECT_EQ(Top({300, 0}), &page);
  EXPECT_EQ(Top({0, 0}) == &page, false);
  std::vector<Graphic*> all;
  UiRaycaster::RaycastAll(engine, Screen({100, 100}), all);
  ASSERT_EQ(all.size(), 3u);
  // The list runs from front to back, the reverse of drawing order.
  EXPECT_EQ(all[0], &icon);
  EXPECT_EQ(all[1], &panel);
  EXPECT_EQ(all[2], &page);
}

TEST_F(UiRaycasterTest, AHigherCanvasWinsWhateverItsCreationOrder) {
  Canvas& popups = Testing::MakeCanvas(engine, "Popups");
  popups.SetSortingOrder(5);
  Image& over = Testing::MakeImage(popups.gameObject(), "over", {0, 0}, {100, 100});
  // Made after `over`, so creation order alone would put it on top. Sorting order 5 against 1 has
  // to decide.
  Testing::MakeImage(canvas->gameObject(), "under", {0, 0}, {100, 100});
  canvas->SetSortingOrder(1);
  EXPECT_EQ(Top({0, 0}), &over);
}

TEST_F(UiRaycasterTest, SkipsWhatCannotBeHit) {
  // The one valid target, created first. Each image that follows covers the same square and would
  // win if its reason for being skipped were ignored.
  Image& bottom = Testing::MakeImage(canvas->gameObject(), "bottom", {0, 0}, {200, 200});
  Image& inactive = Testing::MakeImage(canvas->gameObject(), "inactive", {0, 0}, {200, 200});
  inactive.gameObject().SetActive(false);
  Image& disabled = Testing::MakeImage(canvas->gameObject(), "disabled", {0, 0}, {200, 200});
  disabled.SetEnabled(false);
  Image& decoration = Testing::MakeImage(canvas->gameObject(), "decoration", {0, 0}, {200, 200});
  decoration.SetRaycastTarget(false);
  GameObject& hidden_parent = engine.CreateGameObject("hidden", &canvas->gameObject());
  hidden_parent.AddComponent<UIRect>();
  Testing::MakeImage(hidden_parent, "child of hidden", {0, 0}, {200, 200});
  hidden_parent.SetActive(false);
  Image& squashed = Testing::MakeImage(canvas->gameObject(), "squashed", {0, 0}, {200, 200});
  // A scale of zero has no inverse, so a screen point cannot be mapped into this rectangle at all.
  squashed.transform().SetLocalScale({0, 0, 1});  // mid "pop in" tween
  EXPECT_EQ(Top({0, 0}), &bottom);
  // Outside the 200-unit squares, which end at x 100, so even the valid image must not be
  // returned.
  EXPECT_EQ(Top({150, 0}), nullptr);
}

TEST_F(UiRaycasterTest, ATransparentTargetStillTakesThePointer) {
  Testing::MakeImage(canvas->gameObject(), "button", {0, 0}, {200, 100});
  // Fully transparent: being hit depends on the raycast flag, not on the colour.
  Image& backdrop = Testing::MakeImage(canvas->gameObject(), "backdrop", {0, 0}, {720, 1280}, Color::Clear());
  EXPECT_EQ(Top({0, 0}), &backdrop);
}

TEST_F(UiRaycasterTest, HitsFollowRotationAndTheRectangleEdges) {
  Image& bar = Testing::MakeImage(canvas->gameObject(), "bar", {0, 0}, {300, 20});
  bar.transform().SetLocalRotation(90);  // now 20 wide and 300 high
  // Before the turn this point was outside (half height 10) and the next one inside (half width
  // 150), so the pair fails if rotation is ignored.
  EXPECT_EQ(Top({0, 140}), &bar);
  EXPECT_EQ(Top({100, 0}), nullptr);
  // Text labels are targets too unless told otherwise.
  GameObject& label_object = engine.CreateGameObject("label", &canvas->gameObject());
  // No text is set, so the hit comes from the rectangle rather than from drawn glyphs.
  Text& label = label_object.AddComponent<Text>();
  label.rectTransform().SetSize({100, 40});
  label.rectTransform().SetAnchoredPosition({200, 0});
  EXPECT_EQ(Top({200, 0}), &label);
  label.SetRaycastTarget(false);
  EXPECT_EQ(Top({200, 0}), nullptr);
}

}  // namespace
}  // namespace Platform

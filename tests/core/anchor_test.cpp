/*
 * Checks where Anchor puts its object in world units, with each test running on an Engine of its
 * own. AddResolution supplies the shared Resolution that placement reads, AddAnchor configures the
 * anchor in its creation callback, and a frame then does the first placement. After that frame the
 * position changes when a mirror flag is written or CalcAnchorPosition is called; storing an
 * offset or changing the resolution does not move the object. Most expectations go through
 * ExpectNear, which takes a label to tell the cases of a table apart.
 */
#include "core/anchor.h"

#include <gtest/gtest.h>

#include "core/resolution.h"

namespace {

using Client::Base::Anchor;
using Client::Base::AnchorAlignment;
using Client::Base::Resolution;
using Client::Base::ScaleType;
using Platform::Engine;
using Platform::Vec3;

constexpr float kFrame = 1.f / 60.f;

// Pixel values divided by 100 are not exact in float, so each axis is allowed 1e-5 of error.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

// A 720 x 1280 design at 100 pixels per unit on a 1080 x 2340 screen: the visible area is
// 720 x 1560 design pixels.
void AddResolution(Engine& engine) {
  engine.screen().width = 1080;
  engine.screen().height = 2340;
  engine.CreateGameObject("Resolution").AddComponentWith<Resolution>([](Resolution& r) {
    r.SetResulution({720, 1280});
    r.SetAutoScaleType(ScaleType::Visible);
  });
}

// An empty std::function tests false, so callers that leave out configure get an anchor with just
// its alignment set.
Anchor& AddAnchor(Engine& engine, AnchorAlignment alignment, const std::function<void(Anchor&)>& configure = {}) {
  return engine.CreateGameObject("anchored").AddComponentWith<Anchor>([&](Anchor& a) {
    a.SetAnchorType(alignment);
    if (configure) configure(a);
  });
}

// Half of 720 x 1280 at 100 pixels per unit gives the edges 3.6 and 6.4. On the screen 1080 / 720
// = 1.5 screen pixels make a design pixel, so 2340 / 1.5 = 1560 are visible and the vertical edge
// moves to 7.8. The width is the same in both areas, so x does not differ between the columns.
TEST(Anchor, PlacesTheObjectAtThePointOfTheDesignArea) {
  const struct {
    AnchorAlignment alignment;
    Vec3 design, visible;
  } cases[] = {
      {AnchorAlignment::UpperLeft, {-3.6f, 6.4f, 0}, {-3.6f, 7.8f, 0}},
      {AnchorAlignment::UpperCenter, {0, 6.4f, 0}, {0, 7.8f, 0}},
      {AnchorAlignment::UpperRight, {3.6f, 6.4f, 0}, {3.6f, 7.8f, 0}},
      {AnchorAlignment::MiddleLeft, {-3.6f, 0, 0}, {-3.6f, 0, 0}},
      {AnchorAlignment::MiddleCenter, {0, 0, 0}, {0, 0, 0}},
      {AnchorAlignment::MiddleRight, {3.6f, 0, 0}, {3.6f, 0, 0}},
      {AnchorAlignment::LowerLeft, {-3.6f, -6.4f, 0}, {-3.6f, -7.8f, 0}},
      {AnchorAlignment::LowerCenter, {0, -6.4f, 0}, {0, -7.8f, 0}},
      {AnchorAlignment::LowerRight, {3.6f, -6.4f, 0}, {3.6f, -7.8f, 0}},
  };
  for (const auto& c : cases) {
    const std::string name = std::to_string(static_cast<int>(c.alignment));
    Engine engine;
    AddResolution(engine);
    Anchor& design = AddAnchor(engine, c.alignment);
    Anchor& visible = AddAnchor(engine, c.alignment, [](Anchor& a) { a.SetRealResolution(true); });
    engine.Frame(kFrame);
    ExpectNear(design.position(), c.design, "design " + name);
    ExpectNear(visible.position(), c.visible, "visible " + name);
  }
}

// The offset {50, 20, 10} is 0.5, 0.2 and 0.1 units. Mirroring after adding it gives -(-3.6 + 0.5)
// = 3.1, still inside the right edge; mirroring first would give 3.6 + 0.5 = 4.1, outside it.
// Depth is not mirrored.
TEST(Anchor, AddsTheOffsetInDesignPixelsAndMirrorsAfterIt) {
  const struct {
    const char* name;
    bool reverse_x, reverse_y;
    Vec3 expected;
  } cases[] = {
      {"plain", false, false, {-3.6f + 0.5f, -6.4f + 0.2f, 0.1f}},
      {"mirrored in x", true, false, {3.6f - 0.5f, -6.4f + 0.2f, 0.1f}},
      {"mirrored in y", false, true, {-3.6f + 0.5f, 6.4f - 0.2f, 0.1f}},
      {"mirrored in both", true, true, {3.6f - 0.5f, 6.4f - 0.2f, 0.1f}},
  };
  for (const auto& c : cases) {
    Engine engine;
    AddResolution(engine);
    Anchor& anchor = AddAnchor(engine, AnchorAlignment::LowerLeft, [&](Anchor& a) {
      a.SetOffset3D({50, 20, 10});
    });
    engine.Frame(kFrame);
    // Writing either flag places the object again at once.
    anchor.SetReverseX(c.reverse_x);
    // No frame runs between these writes and the check, so setters that merely stored the flag
    // would fail here.
    anchor.SetReverseY(c.reverse_y);
    ExpectNear(anchor.position(), c.expected, c.name);
  }
}

TEST(Anchor, WritingTheOffsetAsAPairClearsItsDepthAndWaitsForTheNextPlacement) {
  Engine engine;
  AddResolution(engine);
  Anchor& anchor = AddAnchor(engine, AnchorAlignment::MiddleCenter, [](Anchor& a) { a.SetOffset3D({0, 0, 30}); });
  engine.Frame(kFrame);
  ExpectNear(anchor.position(), {0, 0, 0.3f}, "from the scene");
  // The pair form resets z to 0, dropping the 30 set above, but the object keeps its old place
  // until CalcAnchorPosition runs.
  anchor.SetOffset({100, -100});
  EXPECT_EQ(anchor.offset3D(), (Vec3{100, -100, 0}));
  ExpectNear(anchor.position(), {0, 0, 0.3f}, "not placed yet");
  anchor.CalcAnchorPosition();
  ExpectNear(anchor.position(), {1, -1, 0}, "placed");
}

TEST(Anchor, PlacesInWorldSpaceUnderAMovedParent) {
  Engine engine;
  AddResolution(engine);
  Platform::GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().SetPosition({10, 10, 0});
  // The parent's position must not shift the result: the local position makes up for it, -3.6 - 10
  // = -13.6 and -6.4 - 10 = -16.4.
  Anchor& anchor = engine.CreateGameObject("anchored", &parent).AddComponentWith<Anchor>(
      [](Anchor& a) { a.SetAnchorType(AnchorAlignment::LowerLeft); });
  engine.Frame(kFrame);
  ExpectNear(anchor.position(), {-3.6f, -6.4f, 0}, "world");
  ExpectNear(anchor.localPosition(), {-13.6f, -16.4f, 0}, "local");
}

TEST(Anchor, DoesNothingWithoutAResolutionAndDoesNotFollowLaterChanges) {
  Engine engine;
  Anchor& anchor = AddAnchor(engine, AnchorAlignment::LowerLeft);
  anchor.SetPosition({1, 2, 3});
  engine.Frame(kFrame);
  // Compared exactly, because without a Resolution nothing may write the position at all.
  EXPECT_EQ(anchor.position(), (Vec3{1, 2, 3}));

  AddResolution(engine);
  anchor.CalcAnchorPosition();
  ExpectNear(anchor.position(), {-3.6f, -6.4f, 0}, "placed");
  // A design 1000 pixels wide has its left edge at -5, so an anchor that followed the change would
  // leave -3.6.
  Resolution::instance()->SetWidth(1000);
  engine.Frame(kFrame);
  ExpectNear(anchor.position(), {-3.6f, -6.4f, 0}, "stays");
}

}  // namespace

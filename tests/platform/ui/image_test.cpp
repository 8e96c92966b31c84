/*
 * Checks the meshes an image builds when filled or sliced, and the size it takes from its picture.
 * The fixture holds one 200 x 200 image at the centre of a canvas; tests change its settings,
 * build a fresh mesh and measure area, bounds, indices or texture coordinates. Settings stay on
 * the image between builds, so later steps in a test rely on what earlier ones set.
 */
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/render_test_support.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

struct Bounds {
  // Starts inside out, so the first point replaces both corners; a mesh without indices leaves it
  // that way.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};

Bounds BoundsOf(const Mesh2D& mesh) {
  Bounds b;
  // Follows the indices rather than the vertex list, so a vertex that no triangle uses cannot
  // widen the result.
  for (const int i : mesh.indices) {
    const Vec2 p = mesh.vertices[static_cast<std::size_t>(i)].position;
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    // The same size as the design area, so a canvas unit is one screen pixel.
    engine.screen().width = 720;
    engine.screen().height = 1280;
    canvas = &Testing::MakeCanvas(engine);
    image = &Testing::MakeImage(canvas->gameObject(), "image", {0, 0}, {200, 200});
  }
  Mesh2D Built() const {
    // A new mesh for each call, so nothing from an earlier build is measured again.
    Mesh2D mesh;
    image->BuildMesh(mesh);
    return mesh;
  }
  Engine engine;
  // Both point at components of the engine above and are valid only as long as it is.
  Canvas* canvas = nullptr;
  Image* image = nullptr;
};

struct FillCase {
  FillMethod method;
  FillOrigin origin;
  float amount;
};

// The part shown is the fill amount of the whole: for the radial fill at multiples of an
// eighth of a turn, where the pie's edge meets a corner or an edge's middle.
TEST_F(ImageTest, FilledCoversTheFillAmount) {
  const FillCase cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0},      {FillMethod::Horizontal, FillOrigin::Left, 0.3f},
      {FillMethod::Horizontal, FillOrigin::Right, 0.75f}, {FillMethod::Vertical, FillOrigin::Bottom, 0.5f},
      {FillMethod::Vertical, FillOrigin::Top, 1},         {FillMethod::Radial360, FillOrigin::Top, 0.125f},
      {FillMethod::Radial360, FillOrigin::Top, 0.25f},    {FillMethod::Radial360, FillOrigin::Bottom, 0.5f},
      {FillMethod::Radial360, FillOrigin::Left, 0.625f},  {FillMethod::Radial360, FillOrigin::Right, 1},
  };
  image->SetType(ImageType::Filled);
  for (const FillCase& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    const Mesh2D mesh = Built();
    std::printf("method %d origin %d amount %.3f -> area %.1f of 40000\n", static_cast<int>(c.method),
                static_cast<int>(c.origin), c.amount, mesh.Area());
    // The whole is 200 x 200. An eighth of a turn from the top is the triangle between centre, top
    // middle and corner: 100 * 100 / 2 = 5000, which is 40000 * 0.125.
    EXPECT_NEAR(mesh.Area(), 40000 * c.amount, 1) << static_cast<int>(c.method) << " " << c.amount;
  }
}

TEST_F(ImageTest, FillsFromItsOrigin) {
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillOrigin(FillOrigin::Right);
  image->SetFillAmount(0.25f);
  Bounds b = BoundsOf(Built());
  // A quarter of 200 is 50, so the strip against the right edge runs from 50 to 100.
  EXPECT_FLOAT_EQ(b.min.x, 50);
  EXPECT_FLOAT_EQ(b.max.x, 100);

  image->SetFillMethod(FillMethod::Vertical);
  image->SetFillOrigin(FillOrigin::Top);
  // The amount of 0.25 still stands from the horizontal fill.
  b = BoundsOf(Built());
  EXPECT_FLOAT_EQ(b.min.y, 50);
  EXPECT_FLOAT_EQ(b.max.y, 100);

  // A quarter turn clockwise from the top is the upper right quarter; counter-clockwise the
  // upper left one.
  image->SetFillMethod(FillMethod::Radial360);
  image->SetFillAmount(0.25f);
  // The origin is still Top, set for the vertical fill.
  b = BoundsOf(Built());
  EXPECT_NEAR(b.min.x, 0, 1e-3f);
  EXPECT_NEAR(b.max.x, 100, 1e-3f);
  EXPECT_NEAR(b.min.y, 0, 1e-3f);
  EXPECT_NEAR(b.max.y, 100, 1e-3f);
  image->SetFillClockwise(false);
  b = BoundsOf(Built());
  EXPECT_NEAR(b.min.x, -100, 1e-3f);
  EXPECT_NEAR(b.max.x, 0, 1e-3f);
}

TEST_F(ImageTest, TheTextureFollowsTheFill) {
  image->SetType(ImageType::Filled);
  image->SetFillMethod(FillMethod::Horizontal);
  image->SetFillOrigin(FillOrigin::Left);
  image->SetFillAmount(0.5f);
  const Mesh2D mesh = Built();
  float max_u = 0;
  for (const MeshVertex& v : mesh.vertices) max_u = std::max(max_u, v.uv.x);
  EXPECT_FLOAT_EQ(max_u, 0.5f);  // the left half of the picture, not all of it squeezed
}

TEST_F(ImageTest, FillAmountIsClamped) {
  image->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  image->SetFillAmount(-0.5f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
}

TEST_F(ImageTest, SlicedKeepsItsBordersAtPixelSize) {
  // Has to hold the picture before SetSprite asks for it; "panel" is then found under Sprites/.
  Testing::TempAssets assets;
  assets.WriteSolid("panel", 64, 64, {255, 255, 255});
  image->SetSprite("Sprites/panel");
  image->SetType(ImageType::Sliced);
  image->SetSliceBorder({16, 16, 16, 16});
  image->rectTransform().SetSize({300, 100});
  Mesh2D mesh = Built();
  // Three by three pieces, each two triangles of three indices.
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  EXPECT_NEAR(mesh.Area(), 300 * 100, 1e-2f);
  // The bottom left corner piece is 16 x 16 and shows the picture's 16-pixel corner.
  const MeshVertex& corner = mesh.vertices[2];
  EXPECT_FLOAT_EQ(corner.position.x, -150 + 16);
  EXPECT_FLOAT_EQ(corner.position.y, -50 + 16);
  // The border takes 16 / 64 = 0.25 of the picture. Across it counts from the left, but v runs
  // down from the top, so the bottom border ends at 1 - 0.25 = 0.75.
  EXPECT_FLOAT_EQ(corner.uv.x, 0.25f);
  EXPECT_FLOAT_EQ(corner.uv.y, 0.75f);

  image->SetFillCenter(false);
  EXPECT_EQ(Built().indices.size(), 8u * 6u);

  // Smaller than its borders: they shrink instead of overlapping.
  image->SetFillCenter(true);
  image->rectTransform().SetSize({20, 20});
  mesh = Built();
  // Two borders of 16 need 32 but only 20 is there. Overlapping pieces would add up to more than
  // 20 * 20 = 400.
  EXPECT_NEAR(mesh.Area(), 400, 1e-2f);
  const Bounds b = BoundsOf(mesh);
  EXPECT_FLOAT_EQ(b.min.x, -10);
  EXPECT_FLOAT_EQ(b.max.x, 10);
}

TEST_F(ImageTest, NativeSizeIsThePicturesPixels) {
  Testing::TempAssets assets;
  assets.WriteSolid("icon", 96, 48, {255, 255, 255});
  image->SetSprite("Sprites/icon");
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform().size(), (Vec2{96, 48}));
}

}  // namespace
}  // namespace Platform

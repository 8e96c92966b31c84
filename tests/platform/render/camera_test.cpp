/*
 * Checks how a camera turns world units into screen pixels and back, how it follows its transform,
 * and which camera Camera::main() picks. Each test builds its own Engine, adds a camera to a new
 * object and compares the results with numbers worked out by hand.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace Platform {
namespace {

TEST(CameraTest, MapsWorldToScreenWithYUp) {
  Engine engine;  // 1080 x 1920
  Camera& camera = engine.CreateGameObject("Main Camera").AddComponent<Camera>();
  camera.SetOrthographicSize(6.4f);  // the design height 1280 at 100 pixels per unit
  // The orthographic size is half the visible height, so 960 / 6.4 = 150 pixels per unit.
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit(), 150);

  // The screen origin is bottom left: (1, -2) goes to 540 + 150 = 690 and 960 - 300 = 660.
  struct Case {
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {{0, 0, 0}, {540, 960, 0}},
      {{3.6f, 6.4f, 0}, {1080, 1920, 0}},
      {{-3.6f, -6.4f, 0}, {0, 0, 0}},
      {{1, -2, 0}, {690, 660, 0}},
  };
  for (const Case& c : cases) {
    const Vec3 screen = camera.WorldToScreenPoint(c.world);
    EXPECT_NEAR(screen.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
    EXPECT_NEAR(screen.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
    const Vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, c.world.x, 1e-4f);
    EXPECT_NEAR(back.y, c.world.y, 1e-4f);
  }
}

TEST(CameraTest, FollowsItsTransformAndGivesDepth) {
  Engine engine;
  Camera& camera = engine.CreateGameObject("Main Camera").AddComponent<Camera>();
  camera.SetOrthographicSize(6.4f);
  camera.transform().SetPosition({1, 2, -10});
  const Vec3 screen = camera.WorldToScreenPoint({1, 2, 0});
  EXPECT_FLOAT_EQ(screen.x, 540);
  EXPECT_FLOAT_EQ(screen.y, 960);
  // Screen z is the distance in front of the camera, 0 - (-10) = 10; the way back needs that depth
  // to land on z = 0.
  EXPECT_FLOAT_EQ(screen.z, 10);
  const Vec3 world = camera.ScreenToWorldPoint({540, 960, 10});
  EXPECT_FLOAT_EQ(world.z, 0);
}

TEST(CameraTest, MainPrefersTheTaggedActiveCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = engine.CreateGameObject("Other").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &other);
  GameObject& tagged = engine.CreateGameObject("Main Camera");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &main);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::main(), &other);
}

TEST(CameraTest, RefusesANonPositiveSize) {
  Engine engine;
  Camera& camera = engine.CreateGameObject("Main Camera").AddComponent<Camera>();
  camera.SetOrthographicSize(0);
  // The refused size leaves the camera at its starting size of 5.
  EXPECT_FLOAT_EQ(camera.orthographicSize(), 5);
}

}  // namespace
}  // namespace Platform

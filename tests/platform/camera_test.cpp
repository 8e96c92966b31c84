// The orthographic camera: which camera is the main one, and the conversions between
// screen pixels, viewport units and world points.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace {

using Platform::Camera;
using Platform::Engine;
using Platform::Vec3;

// Compares each axis by itself, so a failure shows which one is off; the last argument names the
// case.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

Camera& MakeCamera(Engine& engine, const char* name, const char* tag = "MainCamera") {
  Platform::GameObject& object = engine.CreateGameObject(name);
  object.SetTag(tag);
  return object.AddComponent<Camera>();
}

// Inactive objects, disabled cameras and other tags are passed over, and null is the answer when
// none is left.
TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera(engine, "untagged", "Untagged");
  Camera& hidden = MakeCamera(engine, "hidden");
  hidden.gameObject().SetActive(false);
  Camera& disabled = MakeCamera(engine, "disabled");
  disabled.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera(engine, "first");
  MakeCamera(engine, "second");
  EXPECT_EQ(Camera::main(), &first);
  // This camera was made before "first", so it takes over as soon as it is active again: the order
  // of creation counts, not that of activation.
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &hidden);
}

TEST(Camera, ConvertsBetweenScreenViewportAndWorld) {
  Engine engine;  // 1080 x 1920 pixels
  Camera& camera = MakeCamera(engine, "camera");
  // The size is half the visible height; the width follows from the screen, 12.8 * 1080 / 1920 =
  // 7.2.
  camera.SetOrthographicSize(6.4f);  // 12.8 units high, 7.2 wide
  // Off the origin on every axis, so a conversion that forgets the camera's position fails. A
  // depth of 10 from z = -10 lands on world z = 0.
  camera.transform().SetPosition({1, 2, -10});
  struct Case {
    const char* name;
    Vec3 screen;
    Vec3 viewport;
    Vec3 world;
  };
  // In the last case, pixel 270 of 1080 is viewport 0.25, which is (0.25 - 0.5) * 7.2 = -1.8 from
  // the centre; vertically (0.25 - 0.5) * 12.8 = -3.2. Depth 0 stays at the camera's own z.
  const Case cases[] = {
      {"centre", {540, 960, 10}, {0.5f, 0.5f, 10}, {1, 2, 0}},
      {"bottom left", {0, 0, 10}, {0, 0, 10}, {1 - 3.6f, 2 - 6.4f, 0}},
      {"top right", {1080, 1920, 10}, {1, 1, 10}, {1 + 3.6f, 2 + 6.4f, 0}},
      {"a quarter in, at the camera's depth", {270, 480, 0}, {0.25f, 0.25f, 0}, {1 - 1.8f, 2 - 3.2f, -10}},
  };
  // Each row is checked in both directions, so the conversions must also undo each other.
  for (const Case& c : cases) {
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, c.name);
    ExpectNear(camera.ViewportToWorldPoint(c.viewport), c.world, c.name);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, c.name);
    ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, c.name);
  }
  EXPECT_FLOAT_EQ(Camera::aspect(), 1080.f / 1920.f);
}

TEST(Camera, AWiderScreenSeesMoreWidthForTheSameSize) {
  Engine engine;
  engine.screen().width = 1920;
  engine.screen().height = 1080;
  Camera& camera = MakeCamera(engine, "camera");
  camera.SetOrthographicSize(3.6f);
  // Half the height stays 3.6 and half the width grows to 3.6 * 1920 / 1080 = 6.4. The camera was
  // not moved, so the corner is measured from the origin.
  ExpectNear(camera.ScreenToWorldPoint({1920, 1080, 0}), {3.6f * 1920 / 1080, 3.6f, 0}, "top right");
}

}  // namespace

/*
 * Checks how a camera's orthographic size is fitted to a design size on screens of different
 * shapes. Fit builds an engine with a tagged camera and a Resolution component and runs one frame,
 * in which the first fit happens. The tests then change the parameters or the reported screen and
 * compare the resulting size, which is half the visible height in world units. They also cover
 * turning the device, following the window, converting screen positions, and a missing camera or
 * an empty screen.
 */
#include "core/resolution.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/camera.h"
#include "platform/log.h"

namespace {

using Client::Base::Resolution;
using Client::Base::ScaleType;
using Platform::Engine;
using Platform::ScreenOrientation;
using Platform::Vec2;

constexpr float kFrame = 1.f / 60.f;

struct Device {
  int width, height;
};

struct Fitted {
  Platform::Camera* camera;
  Resolution* resolution;
};

// Changes only what the device reports. Whether a Resolution takes notice depends on its own
// settings, which is what several tests below rely on.
void SetScreen(Engine& engine, Device device) {
  engine.screen().width = device.width;
  engine.screen().height = device.height;
}

// A main camera and a Resolution for a 720 x 1280 design at 100 pixels per unit, woken
// and started on `device`.
Fitted Fit(Engine& engine, Device device, ScaleType type, bool auto_rotation = false) {
  SetScreen(engine, device);
  Platform::GameObject& camera_object = engine.CreateGameObject("Main Camera");
  // The camera is not handed to the Resolution; it is found through this tag.
  camera_object.SetTag("MainCamera");
  Platform::Camera& camera = camera_object.AddComponent<Platform::Camera>();
  // The parameters are set in the callback so that the first fit already uses them.
  Resolution& resolution = engine.CreateGameObject("Resolution").AddComponentWith<Resolution>([&](Resolution& r) {
    r.SetResulution({720, 1280});
    r.SetPixelsPerUnit(100);
    r.SetAutoScaleType(type);
    r.SetAutoRotation(auto_rotation);
  });
  engine.Frame(kFrame);  // Start fits the camera
  return {&camera, &resolution};
}

TEST(Resolution, FitsTheCameraSoThatTheChosenSideFillsTheScreen) {
  struct Case {
    const char* name;
    Device device;
    ScaleType type;
    // The side that would keep the whole design visible. It follows from the two aspect ratios
    // alone, so in the cropping cases it differs from the requested type.
    ScaleType applied;
    // The real size is the design grown along one side to the screen's shape, whatever type was
    // requested. Only the orthographic size follows the requested type.
    float real_width, real_height, orthographic_size;
  };
  // Fitting the height gives 1280 / 2 / 100 = 6.4 on any screen. Fitting the width depends on the
  // aspect: 1080 x 2340 shows 720 * 2340 / 1080 = 1560 design pixels in height, so 7.8, while 1440
  // x 1920 shows only 960, so 4.8. The design aspect is 720 / 1280 = 0.5625; a narrower screen
  // makes Visible choose the width, a wider or equal one the height.
  const Case cases[] = {
      {"same aspect, height", {1080, 1920}, ScaleType::Height, ScaleType::Height, 720, 1280, 6.4f},
      {"same aspect, visible", {1080, 1920}, ScaleType::Visible, ScaleType::Height, 720, 1280, 6.4f},
      {"same aspect, width", {1080, 1920}, ScaleType::Width, ScaleType::Height, 720, 1280, 6.4f},
      {"narrower, visible fits the width", {1080, 2340}, ScaleType::Visible, ScaleType::Width, 720, 1560, 7.8f},
      {"narrower, width", {1080, 2340}, ScaleType::Width, ScaleType::Width, 720, 1560, 7.8f},
      {"narrower, height crops the sides", {1080, 2340}, ScaleType::Height, ScaleType::Width, 720, 1560, 6.4f},
      {"wider, visible fits the height", {1440, 1920}, ScaleType::Visible, ScaleType::Height, 960, 1280, 6.4f},
      {"wider, width crops top and bottom", {1440, 1920}, ScaleType::Width, ScaleType::Height, 960, 1280, 4.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    const Fitted fitted = Fit(engine, c.device, c.type);
    const Resolution& r = *fitted.resolution;
    EXPECT_EQ(r.targetCamera(), fitted.camera);
    EXPECT_EQ(Resolution::instance(), fitted.resolution);
    EXPECT_EQ(r.applyScaleType(), c.applied);
    EXPECT_FLOAT_EQ(r.realWidth(), c.real_width);
    EXPECT_FLOAT_EQ(r.realHeight(), c.real_height);
    EXPECT_EQ(r.realResulution(), (Vec2{c.real_width, c.real_height}));
    EXPECT_NEAR(fitted.camera->orthographicSize(), c.orthographic_size, 1e-5);
    EXPECT_EQ(r.currOrientation(), ScreenOrientation::Portrait);
  }
}

TEST(Resolution, WritingAFittingParameterRefitsButWritingTheScreenSizeDoesNot) {
  Engine engine;
  const Fitted fitted = Fit(engine, {1080, 1920}, ScaleType::Height);
  Resolution& r = *fitted.resolution;
  // Half of 1600 at 100 pixels per unit is 8; the doubled density below halves that to 4.
  r.SetHeight(1600);
  EXPECT_NEAR(fitted.camera->orthographicSize(), 8, 1e-5);
  r.SetPixelsPerUnit(200);
  EXPECT_NEAR(fitted.camera->orthographicSize(), 4, 1e-5);
  // The new size is stored without a refit, so the camera stays at 4. The next parameter written
  // picks it up.
  r.SetScreenSize({1080, 2340});
  EXPECT_NEAR(fitted.camera->orthographicSize(), 4, 1e-5);
  // The visible height is 1560 design pixels, taken from the screen size stored above.
  r.SetAutoScaleType(ScaleType::Width);  // 720 / (1080 / 2340) / 2 / 200
  EXPECT_NEAR(fitted.camera->orthographicSize(), 3.9, 1e-5);
  EXPECT_FLOAT_EQ(r.screenWidth(), 1080);
  EXPECT_FLOAT_EQ(r.screenHeight(), 2340);
}

TEST(Resolution, TheScreenSizeIsReadOnceAndKept) {
  Engine engine;
  const Fitted fitted = Fit(engine, {1080, 1920}, ScaleType::Visible);
  SetScreen(engine, {1080, 2340});
  // An explicit refresh still fits to the stored 1080 x 1920; the device is not asked again.
  fitted.resolution->RefreshResolution();
  EXPECT_EQ(fitted.resolution->screenSize(), (Vec2{1080, 1920}));
  EXPECT_NEAR(fitted.camera->orthographicSize(), 6.4, 1e-5);
}

TEST(Resolution, WithoutAutoRotationTurningTheDeviceChangesNothing) {
  Engine engine;
  const Fitted fitted = Fit(engine, {1080, 1920}, ScaleType::Visible);
  int raised = 0;
  fitted.resolution->onChangeOrientation.Add([&](ScreenOrientation) { ++raised; });
  // The device now reports a landscape screen, but with auto rotation off the frame must leave the
  // orientation, the design, the stored screen and the camera as they were.
  SetScreen(engine, {1920, 1080});
  engine.Frame(kFrame);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(fitted.resolution->currOrientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(fitted.resolution->resulution(), (Vec2{720, 1280}));
  EXPECT_EQ(fitted.resolution->screenSize(), (Vec2{1080, 1920}));
  EXPECT_NEAR(fitted.camera->orthographicSize(), 6.4, 1e-5);
}

TEST(Resolution, WithAutoRotationATurnSwapsTheDesignAndScreenAndRefits) {
  Engine engine;
  const Fitted fitted = Fit(engine, {1080, 2340}, ScaleType::Visible, true);
  Resolution& r = *fitted.resolution;
  std::vector<ScreenOrientation> raised;
  r.onChangeOrientation.Add([&](ScreenOrientation o) { raised.push_back(o); });
  EXPECT_NEAR(fitted.camera->orthographicSize(), 7.8, 1e-5);

  // Turning swaps the design to 1280 x 720 and takes over the new screen. The screen aspect of
  // about 2.17 exceeds the design's 1.78, so the height is fitted: 720 / 2 / 100 = 3.6.
  SetScreen(engine, {2340, 1080});
  engine.Frame(kFrame);
  EXPECT_EQ(r.currOrientation(), ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(r.resulution(), (Vec2{1280, 720}));
  EXPECT_EQ(r.screenSize(), (Vec2{2340, 1080}));
  EXPECT_EQ(r.applyScaleType(), ScaleType::Height);  // 2340/1080 is wider than 1280/720
  EXPECT_NEAR(fitted.camera->orthographicSize(), 3.6, 1e-5);
  EXPECT_EQ(raised, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft});

  engine.Frame(kFrame);  // no further turn: nothing more
  EXPECT_EQ(raised.size(), 1u);

  // Turning back must swap the design a second time and arrive at the first fit again, 7.8.
  SetScreen(engine, {1080, 2340});
  engine.Frame(kFrame);
  EXPECT_EQ(r.currOrientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(r.resulution(), (Vec2{720, 1280}));
  EXPECT_NEAR(fitted.camera->orthographicSize(), 7.8, 1e-5);
  EXPECT_EQ(raised, (std::vector<ScreenOrientation>{ScreenOrientation::LandscapeLeft, ScreenOrientation::Portrait}));
}

TEST(Resolution, ScreenPositionsBecomeDesignPixelsFromTheCentreOfTheVisibleArea) {
  Engine engine;
  const Fitted fitted = Fit(engine, {1080, 2340}, ScaleType::Visible);
  // The width is fitted, so a screen pixel is 720 / 1080 = 2/3 of a design pixel. For the last
  // case, 270 lies 270 left of the centre at 540, giving -180, and 1755 lies 585 above 1170,
  // giving 390. The incoming z of 5 is dropped.
  const struct {
    Platform::Vec3 screen, local;
  } cases[] = {
      {{0, 0, 0}, {-360, -780, 0}},
      {{540, 1170, 0}, {0, 0, 0}},
      {{1080, 2340, 5}, {360, 780, 0}},
      {{270, 1755, 0}, {-180, 390, 0}},
  };
  for (const auto& c : cases) {
    const Platform::Vec3 local = fitted.resolution->MousePositionToGameLocalPosition(c.screen);
    EXPECT_NEAR(local.x, c.local.x, 1e-3);
    EXPECT_NEAR(local.y, c.local.y, 1e-3);
    EXPECT_EQ(local.z, 0);
  }
}

TEST(Resolution, AnExplicitCameraIsKeptAndNoCameraIsNoFault) {
  Engine engine;
  Platform::GameObject& main_object = engine.CreateGameObject("Main Camera");
  main_object.SetTag("MainCamera");
  const Platform::Camera& main_camera = main_object.AddComponent<Platform::Camera>();
  Platform::Camera& other = engine.CreateGameObject("Other").AddComponent<Platform::Camera>();
  Resolution& chosen = engine.CreateGameObject("chosen").AddComponentWith<Resolution>(
      [&](Resolution& r) { r.SetTargetCamera(&other); });
  // Checked before any frame has run: the camera set in the callback is not replaced by the tagged
  // one.
  EXPECT_EQ(chosen.targetCamera(), &other);
  engine.Frame(kFrame);
  // The component's own defaults: 1280 x 720 fitted by width on 1080 x 1920.
  EXPECT_NEAR(other.orthographicSize(), 1280.f / (1080.f / 1920.f) * 0.5f / 100, 1e-4);
  // The tagged camera still has its initial size, so the fit went only to the chosen one.
  EXPECT_EQ(main_camera.orthographicSize(), 5.f);

  Platform::Destroy(&main_object);
  engine.Frame(kFrame);
  Resolution& alone = engine.CreateGameObject("alone").AddComponent<Resolution>();
  // The untagged camera still exists, but it is not taken as a substitute for the destroyed main
  // camera.
  EXPECT_EQ(alone.targetCamera(), nullptr);
  engine.Frame(kFrame);  // fits nothing, and does not fail
}

TEST(Resolution, AnEmptyScreenKeepsTheLastFit) {
  Engine engine;
  const Fitted fitted = Fit(engine, {1080, 1920}, ScaleType::Width);
  Platform::LogCapture log;
  SetScreen(engine, {0, 0});
  // Writing a zero size discards the stored one, so the refresh has to ask the device.
  fitted.resolution->SetScreenSize({0, 0});  // read again from the device, which reports nothing
  fitted.resolution->RefreshResolution();
  EXPECT_NEAR(fitted.camera->orthographicSize(), 6.4, 1e-5);
  // One entry in total: the refresh warns once and leaves the camera's size alone.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, Platform::LogLevel::Warning);
}

}  // namespace

namespace {

TEST(Resolution, FollowingTheScreenRefitsWhenTheWindowChangesShape) {
  Engine engine;
  Fitted fitted = Fit(engine, {1080, 1920}, ScaleType::Visible);
  // Switched on after the first fit; from here on, a changed screen is noticed in the next frame
  // without any call on the component.
  fitted.resolution->SetFollowScreenSize(true);
  EXPECT_FLOAT_EQ(fitted.camera->orthographicSize(), 6.4f);
  const struct {
    Device device;
    float orthographic_size;  // whole 720 x 1280 design area visible
  } cases[] = {
      {{1080, 2340}, 7.8f},           // narrower: fit the width
      {{900, 500}, 6.4f},             // wide: fit the height
      {{300, 900}, 7.2f / (300.f / 900.f) * 0.5f / 1.f},
  };
  // The 900 x 500 window is landscape, yet the design stays 720 x 1280 because auto rotation is
  // off. Its height is fitted at 6.4, where a swapped design would give 3.6. The last window has
  // an aspect of 1/3, so 7.2 * 3 / 2 = 10.8.
  for (const auto& c : cases) {
    SetScreen(engine, c.device);
    engine.Frame(kFrame);
    EXPECT_NEAR(fitted.camera->orthographicSize(), c.orthographic_size, 1e-4f) << c.device.width << "x" << c.device.height;
  }
}

TEST(Resolution, WithoutFollowingTheScreenIsReadOnce) {
  Engine engine;
  Fitted fitted = Fit(engine, {1080, 1920}, ScaleType::Visible);
  SetScreen(engine, {1080, 2340});
  // Unlike the test that refreshes by hand, this one checks that a passing frame does not pick up
  // the new size either.
  engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(fitted.camera->orthographicSize(), 6.4f);
}

}  // namespace

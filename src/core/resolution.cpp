/*
 * Turns the design area and the screen's shape into an orthographic half-height for the camera.
 * The setters here and Update store their values and then call RefreshResolution, the one place
 * that writes to the camera. Start must run before a turn is followed, because Update swaps the
 * pair of sizes recorded there. The screen size is cached, so the fit and the mouse mapping work
 * from the same numbers until Update or SetScreenSize replaces it.
 */
#include "core/resolution.h"

#include <cmath>
#include <utility>

#include "platform/camera.h"
#include "platform/format.h"
#include "platform/log.h"

namespace Client::Base {

void Resolution::Awake() {
  instance_.Reset(this);
  if (!target_camera_) target_camera_.Reset(Platform::Camera::main());
}

void Resolution::Start() {
  instance_.Reset(this);
  RefreshResolution();
  // Recorded as Portrait whatever the device reports, so with auto rotation a device already held
  // in landscape counts as a turn at the next Update.
  curr_orientation_ = Platform::ScreenOrientation::Portrait;
  curr_resolution_ = {width_, height_};
}

void Resolution::Update() {
  if (follow_screen_size_ && !auto_rotation_) {
    const Platform::Vec2 device{static_cast<float>(Platform::Screen::width()),
                                static_cast<float>(Platform::Screen::height())};
    // A size of zero is passed over, so a minimised window keeps the last screen size and fit.
    if (device.x > 0 && device.y > 0 && !(device == screenSize())) {
      screen_size_ = device;
      RefreshResolution();
    }
  }
  if (!auto_rotation_) return;
  const Platform::ScreenOrientation device = Platform::Screen::orientation();
  const bool landscape = device == Platform::ScreenOrientation::LandscapeLeft ||
                         device == Platform::ScreenOrientation::LandscapeRight;
  // Both landscape directions count as LandscapeLeft, so flipping from one to the other changes
  // nothing.
  const Platform::ScreenOrientation wanted =
      landscape ? Platform::ScreenOrientation::LandscapeLeft : Platform::ScreenOrientation::Portrait;
  if (wanted == curr_orientation_) return;

  std::swap(curr_resolution_.x, curr_resolution_.y);
  width_ = curr_resolution_.x;
  height_ = curr_resolution_.y;
  RefreshResolution();
  const Platform::Vec2 screen = screenSize();
  screen_size_ = {screen.y, screen.x};
  curr_orientation_ = wanted;
  RefreshResolution();
  onChangeOrientation.Raise(wanted);
}

void Resolution::SetAutoScaleType(ScaleType type) {
  auto_scale_type_ = type;
  RefreshResolution();
}

void Resolution::SetWidth(float width) {
  width_ = width;
  RefreshResolution();
}

void Resolution::SetHeight(float height) {
  height_ = height;
  RefreshResolution();
}

void Resolution::SetPixelsPerUnit(float pixels_per_unit) {
  pixels_per_unit_ = pixels_per_unit;
  RefreshResolution();
}

void Resolution::SetResulution(Platform::Vec2 design_size) {
  width_ = design_size.x;
  height_ = design_size.y;
  RefreshResolution();
}

Platform::Vec2 Resolution::screenSize() const {
  // Zero in both parts means not read yet, so SetScreenSize with {0, 0} forces a new read.
  if (screen_size_.x == 0 && screen_size_.y == 0)
    screen_size_ = {static_cast<float>(Platform::Screen::width()), static_cast<float>(Platform::Screen::height())};
  return screen_size_;
}

ScaleType Resolution::applyScaleType() const {
  const Platform::Vec2 screen = screenSize();
  // With a 1280x720 design, a 2400x1080 screen gives 2.22 against 1.78 and picks Height; 1024x768
  // gives 1.33 and picks Width.
  return screen.x / screen.y >= width_ / height_ ? ScaleType::Height : ScaleType::Width;
}

float Resolution::realWidth() const {
  if (applyScaleType() == ScaleType::Width) return width_;
  const Platform::Vec2 screen = screenSize();
  return screen.x * (height_ / screen.y);
}

float Resolution::realHeight() const {
  if (applyScaleType() == ScaleType::Height) return height_;
  const Platform::Vec2 screen = screenSize();
  return screen.y * (width_ / screen.x);
}

void Resolution::RefreshResolution() {
  const ScaleType type = auto_scale_type_ == ScaleType::Visible ? applyScaleType() : auto_scale_type_;
  const Platform::Vec2 screen = screenSize();
  // Half the visible height in world units. For a 1280x720 design at 100 pixels per unit, Height
  // gives 3.6; Width on a 1024x768 screen shows 960 design pixels of height and gives 4.8.
  const float size = type == ScaleType::Height ? height_ * 0.5f / pixels_per_unit_
                                               : width_ / (screen.x / screen.y) * 0.5f / pixels_per_unit_;
  // A zero screen (a minimised window) or design value would hand the camera an infinite
  // or empty view; keep the last good fit instead.
  if (!std::isfinite(size) || size <= 0) {
    Platform::Log::Warning(Platform::Format("Resolution: cannot fit the camera to {0}x{1} screen pixels", screen.x,
                                            screen.y));
    return;
  }
  if (Platform::Camera* camera = target_camera_.get()) camera->SetOrthographicSize(size);
}

Platform::Vec3 Resolution::MousePositionToGameLocalPosition(Platform::Vec3 position) const {
  const Platform::Vec2 screen = screenSize();
  const float w = realWidth();
  const float h = realHeight();
  // On a 2400x1080 screen showing 1600x720 design pixels, (1800, 540) becomes (400, 0).
  return {position.x / screen.x * w - w / 2, position.y / screen.y * h - h / 2, 0};
}

}  // namespace Client::Base

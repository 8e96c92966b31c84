#pragma once
// Fits the orthographic camera to the screen. The play field is laid out in a fixed design
// area (width_ by height_ design pixels, pixels_per_unit_ of them per world unit); this
// sets the camera's half-height so that the design width or the design height fills the
// screen, and with auto rotation follows a turn between portrait and landscape.
#include "core/mono_cache.h"
#include "platform/camera.h"
#include "platform/event.h"
#include "platform/input.h"
#include "platform/math.h"

namespace Client::Base {

enum class ScaleType : int {
  Width = 0,    // the whole design width is visible; the visible height follows the screen
  Height = 1,   // the whole design height is visible
  Visible = 2,  // Width or Height, whichever keeps the whole design area visible
};

class Resolution : public MonoCache {
 public:
  static Resolution* instance() { return instance_.get(); }

  Platform::Camera* targetCamera() const { return target_camera_.get(); }
  void SetTargetCamera(Platform::Camera* camera) { target_camera_.Reset(camera); }

  // Writing any of these refits the camera.
  ScaleType autoScaleType() const { return auto_scale_type_; }
  void SetAutoScaleType(ScaleType type);
  float width() const { return width_; }
  void SetWidth(float width);
  float height() const { return height_; }
  void SetHeight(float height);
  float pixelsPerUnit() const { return pixels_per_unit_; }
  void SetPixelsPerUnit(float pixels_per_unit);
  Platform::Vec2 resulution() const { return {width_, height_}; }
  void SetResulution(Platform::Vec2 design_size);

  // The screen in device pixels, read from the device on first use and kept (a rotation
  // swaps it). Writing it does not refit the camera.
  Platform::Vec2 screenSize() const;
  void SetScreenSize(Platform::Vec2 size) { screen_size_ = size; }
  float screenWidth() const { return screenSize().x; }
  float screenHeight() const { return screenSize().y; }

  bool autoRotation() const { return auto_rotation_; }
  void SetAutoRotation(bool follow) { auto_rotation_ = follow; }

  // Height when the screen is at least as wide, for its height, as the design area.
  ScaleType applyScaleType() const;
  // The visible area in design pixels.
  float realWidth() const;
  float realHeight() const;
  Platform::Vec2 realResulution() const { return {realWidth(), realHeight()}; }

  Platform::ScreenOrientation currOrientation() const { return curr_orientation_; }

  void RefreshResolution();
  // A screen position in device pixels as design pixels from the centre of the visible area.
  Platform::Vec3 MousePositionToGameLocalPosition(Platform::Vec3 position) const;

  // When set, a change of the screen's size (a desktop window being resized) refits the
  // camera at the next frame, so the design area stays fully visible at any shape. Off by
  // default: on a phone the screen is read once.
  bool followScreenSize() const { return follow_screen_size_; }
  void SetFollowScreenSize(bool follow) { follow_screen_size_ = follow; }

  // Raised after a turn of the device has been applied, with the new orientation.
  Platform::Event<Platform::ScreenOrientation> onChangeOrientation;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  inline static Platform::Handle<Resolution> instance_;

  Platform::Handle<Platform::Camera> target_camera_;
  ScaleType auto_scale_type_ = ScaleType::Width;
  float width_ = 1280;
  float height_ = 720;
  float pixels_per_unit_ = 100;
  mutable Platform::Vec2 screen_size_{0, 0};
  bool auto_rotation_ = false;
  bool follow_screen_size_ = false;
  Platform::ScreenOrientation curr_orientation_ = Platform::ScreenOrientation::AutoRotation;
  Platform::Vec2 curr_resolution_{0, 0};
};

}  // namespace Client::Base

#pragma once
// The orthographic camera that looks at the play field (the x-y plane) along +z.
// orthographicSize is half the visible height in world units; the visible width follows the
// screen's aspect. Screen points are device pixels with the origin at the bottom left, y up.
#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

class Camera : public Component {
 public:
  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size) { orthographic_size_ = size > 0 ? size : orthographic_size_; }
  Color backgroundColor() const { return background_color_; }
  void SetBackgroundColor(Color color) { background_color_ = color; }

  // The screen this camera draws to (the engine's screen size).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;

  // z of the result: the point's distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // z of `screen`: distance in front of the camera; the result lies at camera z + that.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

  // The camera the game draws with: the first active one tagged "MainCamera", else the first
  // active camera; none when there is no camera (headless tests without one).
  static Camera* main();
  static Camera* MainOf(const Engine& engine);

 private:
  float orthographic_size_ = 5;
  Color background_color_ = Color::Black();
};

}  // namespace Platform

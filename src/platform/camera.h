#pragma once
// The orthographic camera that looks at the play field (the x-y plane) along +z. It sees
// a box centred on its object's position: orthographicSize world units above and below
// the centre, and aspect() times that to the left and right. Rotation and scale of the
// camera's object are ignored.
//
// Screen points are device pixels, origin bottom left, y up (Screen::width() by
// Screen::height()); viewport points run from (0, 0) at the bottom left to (1, 1) at the
// top right. In both, z is the distance in front of the camera, so a world point's z is
// the camera's z plus it, as in the engines this game was first made for.
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

class Camera : public Component {
 public:
  static constexpr std::string_view kMainCameraTag = "MainCamera";

  // The first camera, in creation order, that is active and enabled and whose object has
  // the tag "MainCamera"; none when there is no such camera. Searches the objects on
  // every call: keep the answer when it is needed often.
  static Camera* main();

  // Half the visible height in world units.
  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size) { orthographic_size_ = size; }
  // Screen width / height.
  static float aspect();

  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

 private:
  float orthographic_size_ = 5;
};

}  // namespace Platform

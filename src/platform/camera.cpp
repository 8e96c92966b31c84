/*
 * Finds the main camera and converts points between world, viewport and screen space. The screen
 * conversions go through the viewport ones, so the visible box is worked out only there.
 */
#include "platform/camera.h"

#include "platform/engine.h"
#include "platform/input.h"

namespace Platform {

Camera* Camera::main() {
  const Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  // Asked several times a frame: walk the objects rather than list them.
  Camera* found = nullptr;
  engine->ForEachGameObjectWithTag(kMainCameraTag, [&](GameObject* object) {
    // Returning ends only this one call, not the walk, so objects after the first match are
    // skipped here.
    if (found) return;
    for (const auto& component : object->components())
      if (auto* camera = dynamic_cast<Camera*>(component.get()); camera && camera->alive() && camera->isActiveAndEnabled()) {
        found = camera;
        return;
      }
  });
  return found;
}

float Camera::aspect() {
  const int height = Screen::height();
  return height > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(height) : 1.f;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const Vec3 centre = transform().position();
  const float half_height = orthographic_size_;
  const float half_width = orthographic_size_ * aspect();
  // Stretches 0..1 to -1..1 around the centre: with size 5 and aspect 2, viewport x = 1 lies 10
  // units to the right.
  return {centre.x + (viewport.x * 2 - 1) * half_width, centre.y + (viewport.y * 2 - 1) * half_height,
          centre.z + viewport.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 centre = transform().position();
  const float half_height = orthographic_size_;
  const float half_width = orthographic_size_ * aspect();
  // The reverse mapping: an offset of 10 with a half extent of 10 gives 1. A zero extent yields
  // the middle, 0.5, instead of a division by zero.
  auto unit = [](float offset, float half) { return half != 0 ? (offset / half + 1) * 0.5f : 0.5f; };
  return {unit(world.x - centre.x, half_width), unit(world.y - centre.y, half_height), world.z - centre.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float width = static_cast<float>(Screen::width());
  const float height = static_cast<float>(Screen::height());
  // A screen without width or height maps to viewport 0 on that axis.
  return ViewportToWorldPoint({width > 0 ? screen.x / width : 0.f, height > 0 ? screen.y / height : 0.f, screen.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * static_cast<float>(Screen::width()), viewport.y * static_cast<float>(Screen::height()),
          viewport.z};
}

}  // namespace Platform

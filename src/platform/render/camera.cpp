/*
 * Converts points between world and screen and picks the camera to draw with. Both conversions use
 * pixelsPerUnit and the camera's position, so each reverses the other; the camera's rotation plays
 * no part.
 */
#include "platform/render/camera.h"

#include "platform/engine.h"

namespace Platform {

int Camera::pixelWidth() const { return engine().screen().width; }
int Camera::pixelHeight() const { return engine().screen().height; }

float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

// The visible height is twice the orthographic size: at size 5, a screen 1000 pixels high gives
// 100 pixels per unit.
float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.f * orthographic_size_); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 eye = transform().position();
  const float k = pixelsPerUnit();
  return {(world.x - eye.x) * k + pixelWidth() * 0.5f, (world.y - eye.y) * k + pixelHeight() * 0.5f,
          world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Vec3 eye = transform().position();
  const float k = pixelsPerUnit();
  return {(screen.x - pixelWidth() * 0.5f) / k + eye.x, (screen.y - pixelHeight() * 0.5f) / k + eye.y,
          eye.z + screen.z};
}

Camera* Camera::MainOf(const Engine& engine) {
  Camera* first = nullptr;
  for (Camera* camera : engine.FindObjectsOfType<Camera>()) {
    if (!camera->enabled()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    // Only remembered, not returned, because a tagged camera later in the list still takes
    // precedence.
    if (!first) first = camera;
  }
  return first;
}

Camera* Camera::main() {
  const Engine* engine = Engine::CurrentOrNull();
  return engine ? MainOf(*engine) : nullptr;
}

}  // namespace Platform

/*
 * Ties the page and popup registries to the frame loop and converts points between the play field,
 * the screen and the root canvas. SetUp hands over the objects, Init must run before MoveFrame
 * does anything, and UnInit stops the stepping again. The conversions go through gameCamera() and
 * the root canvas, and fall back to zeros when the one they need is gone.
 */
#include "screens/ui_manager.h"

#include "platform/camera.h"
#include "platform/ui/canvas.h"
#include "screens/desktop_keys.h"

namespace Client::UI {

void UIManager::SetUp(PageUIManager* pages, PopupUIManager* popups, Platform::Camera* game_camera,
                      Platform::Canvas* root_canvas) {
  page_ui_manager_.Reset(pages);
  popup_ui_manager_.Reset(popups);
  game_camera_.Reset(game_camera);
  root_canvas_.Reset(root_canvas);
}

void UIManager::Init() {
  if (!game_camera_) game_camera_.Reset(Platform::Camera::main());
  if (PageUIManager* pages = page_ui_manager_.get()) pages->Init();
  if (PopupUIManager* popups = popup_ui_manager_.get()) popups->Init();
  inited_ = true;
}

void UIManager::UnInit() {
  if (PageUIManager* pages = page_ui_manager_.get()) pages->UnInit();
  if (PopupUIManager* popups = popup_ui_manager_.get()) popups->UnInit();
  inited_ = false;
}

void UIManager::MoveFrame() {
  // A switched-off canvas shows nothing: its screens are not stepped either.
  if (!inited_ || !gameObject().activeInHierarchy()) return;
  // Keys go first, so whatever a key changes is in place when the screens take this frame's step.
  DesktopKeys::Dispatch();
  if (PageUIManager* pages = page_ui_manager_.get()) pages->MoveFrame();
  if (PopupUIManager* popups = popup_ui_manager_.get()) popups->MoveFrame();
}

Platform::Camera* UIManager::gameCamera() const {
  if (Platform::Camera* camera = game_camera_.get()) return camera;
  // Until Init has run an empty handle stays empty; afterwards a lost camera is looked up again on
  // each call, which is why this const method writes to a mutable handle.
  if (inited_) game_camera_.Reset(Platform::Camera::main());
  return game_camera_.get();
}

Platform::Vec2 UIManager::WorldPositionToScreenPoint(Platform::Vec3 position) const {
  const Platform::Camera* camera = gameCamera();
  return camera ? camera->WorldToScreenPoint(position).xy() : Platform::Vec2{};
}

Platform::Vec3 UIManager::ScreenPointToUIPosition(Platform::Vec3 position) const {
  const Platform::Canvas* canvas = root_canvas_.get();
  if (!canvas) return {};
  return Platform::Vec3(canvas->rectTransform().ScreenToLocal(position.xy()));
}

Platform::Vec3 UIManager::ScreenPointToWorldPosition(Platform::Vec3 position) const {
  const Platform::Camera* camera = gameCamera();
  if (!camera) return {};
  // The camera looks along +z, so the ray through a screen point meets the field's plane at
  // the camera's distance from it.
  const float depth = -camera->transform().position().z;
  // With the camera at z = -10 the depth is 10, and -10 + 10 lands on the field's plane.
  Platform::Vec3 world = camera->ScreenToWorldPoint({position.x, position.y, depth});
  // Removes the rounding error of the unprojection, so the point lies exactly in the plane.
  world.z = 0;
  return world;
}

Platform::Vec3 UIManager::WorldPositionToUIPosition(Platform::Vec3 position) const {
  // Without a camera the first step gives (0, 0), and the result is then the canvas point under
  // the screen's bottom left corner, not zero.
  return ScreenPointToUIPosition(Platform::Vec3(WorldPositionToScreenPoint(position)));
}

void UIManager::OnDestroy() {
  // Another manager may have taken over in its Awake; destroying this one must not unregister it.
  if (instance == this) instance = nullptr;
}

}  // namespace Client::UI

#pragma once
// In charge of the two screen registries the game drives (pages and popups) and of the
// conversions between the play field (world, seen by the game camera), the screen and the
// canvas the screens are laid out on. The play page pins labels to play-field objects with
// WorldPositionToUIPosition; the turn rules turn a touch into a world point with
// ScreenPointToWorldPosition.
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "screens/ui_registries.h"

namespace Platform {
class Camera;
class Canvas;
}  // namespace Platform

namespace Client::UI {

class UIManager : public Base::MonoCache {
 public:
  inline static UIManager* instance = nullptr;

  // The scene's wiring. The camera may be left none: Init takes the main camera then.
  void SetUp(PageUIManager* pages, PopupUIManager* popups, Platform::Camera* game_camera, Platform::Canvas* root_canvas);

  // Initialises the page registry, then the popup registry (every screen starts hidden).
  void Init();
  void UnInit();
  // The current page's step, then the open popups' and the popup closes asked for.
  void MoveFrame();
  bool isInited() const { return inited_; }

  // The screen point (device pixels, origin bottom left) at which the game camera shows
  // `position`; (0, 0) without a camera.
  Platform::Vec2 WorldPositionToScreenPoint(Platform::Vec3 position) const;
  // The point of the root canvas under the screen point (x, y) of `position`, in the
  // canvas rectangle's local coordinates, as (x, y, 0).
  Platform::Vec3 ScreenPointToUIPosition(Platform::Vec3 position) const;
  // The world point in the plane of the play field (z = 0) under the screen point (x, y);
  // (0, 0, 0) without a camera.
  Platform::Vec3 ScreenPointToWorldPosition(Platform::Vec3 position) const;
  // Where a screen widget that follows a play-field object at `position` goes.
  Platform::Vec3 WorldPositionToUIPosition(Platform::Vec3 position) const;

  PageUIManager* pageUIManager() const { return page_ui_manager_.get(); }
  PopupUIManager* popupUIManager() const { return popup_ui_manager_.get(); }
  Platform::Camera* gameCamera() const;
  Platform::Canvas* rootCanvas() const { return root_canvas_.get(); }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  Platform::Handle<PageUIManager> page_ui_manager_;
  Platform::Handle<PopupUIManager> popup_ui_manager_;
  // The game camera belongs to another scene; when it goes, the next main camera is used.
  mutable Platform::Handle<Platform::Camera> game_camera_;
  Platform::Handle<Platform::Canvas> root_canvas_;
  bool inited_ = false;
};

}  // namespace Client::UI

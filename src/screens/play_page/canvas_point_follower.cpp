#include "screens/play_page/canvas_point_follower.h"

#include "platform/ui/ui_rect.h"

namespace Client::UI {

void CanvasPointFollower::Follow() {
  const Platform::UIRect* target = target_.get();
  if (!target) return;
  // Through the screen: both conversions lay their rectangles out first, so a corner pin
  // that has not been drawn yet is already where it will be drawn.
  const Platform::Vec2 screen = target->LocalToScreen(target->rect().center());
  const Platform::Transform* up = parent();
  const auto* area = up ? up->gameObject().GetComponent<Platform::UIRect>() : nullptr;
  if (!area) return;
  const Platform::Vec2 local = area->ScreenToLocal(screen);
  SetLocalPosition({local.x, local.y, 0});
}

}  // namespace Client::UI

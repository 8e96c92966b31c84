#pragma once
// Hit testing of the UI: which graphic the pointer is over. Canvases are tried from the top
// (highest sorting order) down, and inside a canvas the graphic drawn last wins. Only active,
// enabled raycast targets count; a transparent one still counts, so a popup's full-screen
// backdrop takes every press meant for what lies under it.
#include <vector>

#include "platform/math.h"

namespace Platform {

class Engine;
class Graphic;

class UiRaycaster {
 public:
  static Graphic* RaycastTop(const Engine& engine, Vec2 screen);
  // Every graphic under the point, top first.
  static void RaycastAll(const Engine& engine, Vec2 screen, std::vector<Graphic*>& out);
};

}  // namespace Platform

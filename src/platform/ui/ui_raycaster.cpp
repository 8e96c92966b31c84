/*
 * Collects the graphics whose rectangle holds a screen point, going through the root canvases from
 * the end of their list. HitsOf gathers one canvas in drawing order; RaycastAll appends each such
 * list reversed, while RaycastTop stops at the first canvas with a hit and returns its last one.
 */
#include "platform/ui/ui_raycaster.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Platform {
namespace {

// Hits of one canvas in drawing order (bottom first).
void HitsOf(const Canvas& canvas, Vec2 screen, std::vector<Graphic*>& out) {
  const Vec2 point = canvas.ScreenToCanvas(screen);
  canvas.Walk([&](GameObject& object, UIRect* rect, const Rect& area, const Affine2D& to_canvas) {
    if (!rect || !to_canvas.Invertible()) return;  // a zero scale hides the object
    // Graphics on one object share its rectangle, so the inverse map and the test run at most once
    // per object, and not at all when no graphic there qualifies.
    bool inside = false, computed = false;
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
      auto* graphic = dynamic_cast<Graphic*>(components[i].get());
      if (!graphic || !graphic->alive() || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
      if (!computed) {
        inside = area.Contains(to_canvas.Inverse().Apply(point));
        computed = true;
      }
      if (inside) out.push_back(graphic);
    }
  });
}

}  // namespace

void UiRaycaster::RaycastAll(const Engine& engine, Vec2 screen, std::vector<Graphic*>& out) {
  out.clear();
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(engine);
  std::vector<Graphic*> hits;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    // HitsOf only appends, so hits left from the previous canvas would be reported twice.
    hits.clear();
    HitsOf(**it, screen, hits);
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
}

Graphic* UiRaycaster::RaycastTop(const Engine& engine, Vec2 screen) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(engine);
  std::vector<Graphic*> hits;
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    hits.clear();
    HitsOf(**it, screen, hits);
    if (!hits.empty()) return hits.back();
  }
  return nullptr;
}

}  // namespace Platform

#pragma once
// The root of a UI tree, drawn over the world. Its rectangle is the whole screen measured in
// canvas units: the reference resolution (the 720 x 1280 design area) is scaled to the
// screen so that it stays fully visible (Expand), or by its width or height alone; the
// canvas is then at least the design area in both directions, and exactly it in one.
// Canvas coordinates have the origin at the screen's centre, x right, y up.
//
// Canvases draw in sortingOrder (then creation order), each tree depth first in child order:
// a later sibling draws over an earlier one and is hit first.
#include <type_traits>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/render/affine2d.h"
#include "platform/ui/ui_rect.h"

namespace Platform {

class Camera;
class Engine;

enum class CanvasScaleMode {
  Expand,       // the whole reference area is visible (the smaller of the two ratios)
  MatchWidth,   // the reference width fills the screen's width
  MatchHeight,  // the reference height fills the screen's height
};

class Canvas : public Component {
 public:
  static constexpr Vec2 kDesignResolution{720, 1280};

  void Awake() override;
  void OnDestroy() override;

  Vec2 referenceResolution() const { return reference_resolution_; }
  void SetReferenceResolution(Vec2 resolution);
  CanvasScaleMode scaleMode() const { return scale_mode_; }
  void SetScaleMode(CanvasScaleMode mode) { scale_mode_ = mode; }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  // The camera whose world this canvas lies in front of: the one set, else Camera::main().
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The visible area in canvas units.
  Vec2 size() const;
  // The canvas's own rectangle (added with the canvas when missing).
  UIRect& rectTransform() const;

  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 point) const;
  // Through worldCamera(): the canvas point in front of a world point, and the world point
  // (at world_z) behind a canvas point. (0, 0, 0) without a camera.
  Vec3 WorldToCanvas(Vec3 world) const;
  Vec3 CanvasToWorld(Vec2 point, float world_z = 0) const;

  // A canvas inside another canvas's tree is part of that tree, not a root of its own.
  bool isRootCanvas() const;

  // Lays out every rectangle of the tree and calls `visit` for each active object in drawing
  // order, with its rectangle (none for an object without one; `area` is then empty) and the
  // map from its local coordinates to canvas coordinates.
  // A reference to the caller's callable, valid for the call it is passed to: walking the
  // tree every frame builds no std::function.
  class Visitor {
   public:
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Visitor>>>
    Visitor(const F& visit)  // NOLINT: converts from any callable, as std::function would
        : callable_(&visit), call_([](const void* callable, GameObject& object, UIRect* rect, const Rect& area,
                                      const Affine2D& to_canvas) {
            (*static_cast<const F*>(callable))(object, rect, area, to_canvas);
          }) {}
    void operator()(GameObject& object, UIRect* rect, const Rect& area, const Affine2D& to_canvas) const {
      call_(callable_, object, rect, area, to_canvas);
    }

   private:
    const void* callable_;
    void (*call_)(const void*, GameObject&, UIRect*, const Rect&, const Affine2D&);
  };
  void Walk(const Visitor& visit) const;
  void Layout() const;

  // The root canvases of the loaded scenes, bottom first (drawing order).
  static std::vector<Canvas*> RootCanvases(const Engine& engine);
  // The same into `out`, whose storage is reused (the draw system's every frame).
  static void RootCanvases(const Engine& engine, std::vector<Canvas*>& out);

 private:
  void WalkNode(GameObject& object, Vec2 parent_size, const Affine2D& parent_to_canvas, bool is_root,
                const Visitor& visit) const;

  Vec2 reference_resolution_ = kDesignResolution;
  CanvasScaleMode scale_mode_ = CanvasScaleMode::Expand;
  int sorting_order_ = 0;
  Handle<Camera> world_camera_;
  mutable Handle<UIRect> rect_;
};

}  // namespace Platform

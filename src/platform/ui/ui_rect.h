#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle the way anchors and
// a pivot describe: the anchors pick a box inside the parent (fractions 0..1 of its size),
// the size is that box's size plus sizeDelta, and anchoredPosition is where the pivot sits
// relative to the anchors' reference point. The object's Transform stays the source of its
// position, rotation and scale: moving its local position directly (a tween does) moves the
// rectangle, and a change of the parent's size re-places it by its anchors at the next
// layout pass (the canvas runs one before hit testing and before drawing).
//
// Units are canvas units (design pixels); local coordinates have the pivot at the origin.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/affine2d.h"

namespace Platform {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

class UIRect : public Component {
 public:
  void Awake() override;

  Vec2 anchorMin() const { return anchor_min_; }
  Vec2 anchorMax() const { return anchor_max_; }
  void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchor_max_); }
  void SetAnchorMax(Vec2 anchor) { SetAnchors(anchor_min_, anchor); }
  // Keeps anchoredPosition: the object moves with its new anchors.
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 sizeDelta() const { return size_delta_; }
  void SetSizeDelta(Vec2 delta) { size_delta_ = delta; }
  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  // Parent size × anchor span + sizeDelta; SetSize adjusts sizeDelta to reach it.
  Vec2 size() const;
  void SetSize(Vec2 size);
  // Fills the parent: anchors (0,0)-(1,1), no size delta, centred.
  void Stretch();
  // In local coordinates (pivot at the origin).
  Rect rect() const;

  // The canvas this rectangle is laid out on (the outermost one above or on this object).
  Canvas* canvas() const;
  // Local coordinates of this rectangle to canvas coordinates.
  Affine2D localToCanvas() const;
  Vec2 LocalToCanvas(Vec2 local) const { return localToCanvas().Apply(local); }
  Vec2 CanvasToLocal(Vec2 canvas_point) const { return localToCanvas().Inverse().Apply(canvas_point); }
  // Screen pixels (origin bottom left) to and from this rectangle's local coordinates; the
  // local point is (0, 0) when there is no canvas.
  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 LocalToScreen(Vec2 local) const;
  bool ContainsScreenPoint(Vec2 screen) const;
  // The play field's world (through the canvas's camera) to and from this rectangle's local
  // coordinates: where a label that follows a world object goes. (0, 0) / (0, 0, 0) without
  // a canvas or a camera.
  Vec2 WorldToLocal(Vec3 world) const;
  Vec3 LocalToWorld(Vec2 local, float world_z = 0) const;

  // ---- layout pass (Canvas)
  Rect RectIn(Vec2 parent_size) const;
  void ApplyLayout(Vec2 parent_size);
  // Set by the Canvas on the same object, which sizes this rectangle to the screen.
  void SetDrivenBy(Canvas* canvas) { driven_by_ = canvas; }
  bool driven() const { return driven_by_ != nullptr; }

 private:
  Vec2 ParentSize() const;
  Vec2 AnchorReference(Vec2 parent_size) const;
  // Takes a direct move of the transform into anchoredPosition.
  void PullFromTransform() const;
  // Writing the layout out to the transform does not change what the rectangle is, so the
  // conversions below may bring it up to date from const calls.
  void WriteTransform() const;
  // Lays out this rectangle's ancestors and itself, so conversions see current positions.
  void LayoutChain() const;
  void Place(Vec2 parent_size) const;

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100, 100};
  Canvas* driven_by_ = nullptr;
  // Position bookkeeping: what was last written to the transform and against which anchor
  // reference, so a direct move can be told from a parent's resize.
  mutable Vec2 anchored_{};
  mutable Vec2 reference_{};
  mutable Vec2 written_{};
  mutable bool synced_ = false;
};

}  // namespace Platform

/*
 * Places a rectangle by its anchors and keeps that placement in step with the object's transform.
 * The position is held as an anchor reference plus an offset, and the last point written tells an
 * outside move apart from one made by layout. Setters that move the rectangle pull such a move in
 * first, then recompute the reference and write the sum back. Conversions to and from screen or
 * world lay out the parent chain first, then go through canvas coordinates.
 */
#include "platform/ui/ui_rect.h"

#include "platform/camera.h"
#include "platform/ui/canvas.h"

namespace Platform {
namespace {

UIRect* ParentRectOf(const Component& c) {
  const Transform* parent = c.transform().parent();
  return parent ? parent->gameObject().GetComponent<UIRect>() : nullptr;
}

}  // namespace

void UIRect::Awake() { PullFromTransform(); }

Vec2 UIRect::ParentSize() const {
  const UIRect* parent = ParentRectOf(*this);
  return parent ? parent->size() : Vec2{};
}

// Works in the parent's local space. A 200 wide parent with pivot 0.5 starts at x -100; anchors 0
// and 1 then span -100 to 100, and an own pivot of 0.25 puts the reference at -100 + 200 * 0.25 =
// -50.
Vec2 UIRect::AnchorReference(Vec2 parent_size) const {
  // The parent's rectangle has its own pivot at its origin.
  const UIRect* parent = ParentRectOf(*this);
  const Vec2 parent_min = parent ? Vec2{-parent->pivot_.x * parent_size.x, -parent->pivot_.y * parent_size.y} : Vec2{};
  const Vec2 lo{parent_min.x + parent_size.x * anchor_min_.x, parent_min.y + parent_size.y * anchor_min_.y};
  const Vec2 hi{parent_min.x + parent_size.x * anchor_max_.x, parent_min.y + parent_size.y * anchor_max_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

// The first call derives the offset from where the transform stands. Later, a local position that
// differs from written_ counts as an outside move: with reference 10 and offset 5 written as 15, a
// move to 20 makes the offset 10.
void UIRect::PullFromTransform() const {
  if (driven_by_) return;
  const Vec2 local = transform().localPosition().xy();
  if (!synced_) {
    reference_ = AnchorReference(ParentSize());
    anchored_ = local - reference_;
    written_ = local;
    synced_ = true;
  } else if (!(local == written_)) {
    anchored_ = local - reference_;
    written_ = local;
  }
}

void UIRect::WriteTransform() const {
  if (driven_by_) return;
  const Vec2 p = reference_ + anchored_;
  const Vec3 old = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, old.z});
  // Recording the written point keeps the next pull from taking this write for an outside move.
  written_ = p;
  synced_ = true;
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
  // Must come before the reference changes, or WriteTransform() would overwrite an outside move
  // not yet taken in.
  PullFromTransform();
  anchor_min_ = min;
  anchor_max_ = max;
  reference_ = AnchorReference(ParentSize());
  WriteTransform();
}

void UIRect::SetPivot(Vec2 pivot) {
  PullFromTransform();
  pivot_ = pivot;
  reference_ = AnchorReference(ParentSize());
  WriteTransform();
}

Vec2 UIRect::anchoredPosition() const {
  PullFromTransform();
  return anchored_;
}

void UIRect::SetAnchoredPosition(Vec2 position) {
  PullFromTransform();
  anchored_ = position;
  reference_ = AnchorReference(ParentSize());
  WriteTransform();
}

Vec2 UIRect::size() const {
  if (driven_by_) return driven_by_->size();
  const Vec2 parent = ParentSize();
  return {parent.x * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
          parent.y * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
}

// The anchor reference does not depend on this rectangle's own size, so the pivot stays put and no
// transform write is needed. With a parent 200 wide, a span of 0.5 and a wanted width of 150, the
// delta becomes 50.
void UIRect::SetSize(Vec2 wanted) {
  const Vec2 parent = ParentSize();
  size_delta_ = {wanted.x - parent.x * (anchor_max_.x - anchor_min_.x),
                 wanted.y - parent.y * (anchor_max_.y - anchor_min_.y)};
}

void UIRect::Stretch() {
  size_delta_ = {0, 0};
  anchor_min_ = {0, 0};
  anchor_max_ = {1, 1};
  SetAnchoredPosition({0, 0});
}

Rect UIRect::RectIn(Vec2 parent_size) const {
  const Vec2 s = driven_by_ ? driven_by_->size()
                            : Vec2{parent_size.x * (anchor_max_.x - anchor_min_.x) + size_delta_.x,
                                   parent_size.y * (anchor_max_.y - anchor_min_.y) + size_delta_.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect UIRect::rect() const { return RectIn(ParentSize()); }

void UIRect::ApplyLayout(Vec2 parent_size) { Place(parent_size); }

void UIRect::Place(Vec2 parent_size) const {
  if (driven_by_) return;
  PullFromTransform();
  const Vec2 reference = AnchorReference(parent_size);
  if (reference == reference_) return;
  reference_ = reference;
  WriteTransform();
}

void UIRect::LayoutChain() const {
  if (const UIRect* parent = ParentRectOf(*this)) parent->LayoutChain();
  Place(ParentSize());
}

Canvas* UIRect::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on to the top without stopping, so the last canvas found, the outermost, wins.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Affine2D UIRect::localToCanvas() const {
  const Canvas* root = canvas();
  const Transform* root_transform = root ? &root->transform() : nullptr;
  if (root_transform == &transform()) return Affine2D::Identity();
  return Affine2D::Between(transform(), root_transform);
}

Vec2 UIRect::ScreenToLocal(Vec2 screen) const {
  const Canvas* root = canvas();
  if (!root) return {};
  LayoutChain();
  return CanvasToLocal(root->ScreenToCanvas(screen));
}

Vec2 UIRect::LocalToScreen(Vec2 local) const {
  const Canvas* root = canvas();
  if (!root) return {};
  LayoutChain();
  return root->CanvasToScreen(LocalToCanvas(local));
}

bool UIRect::ContainsScreenPoint(Vec2 screen) const {
  const Canvas* root = canvas();
  if (!root) return false;
  LayoutChain();
  const Affine2D to_canvas = localToCanvas();
  // A transform with no inverse, such as one with a zero scale, gives no local point to test.
  if (!to_canvas.Invertible()) return false;
  return rect().Contains(to_canvas.Inverse().Apply(root->ScreenToCanvas(screen)));
}

Vec2 UIRect::WorldToLocal(Vec3 world) const {
  const Canvas* root = canvas();
  if (!root || !root->worldCamera()) return {};
  LayoutChain();
  return CanvasToLocal(root->WorldToCanvas(world).xy());
}

Vec3 UIRect::LocalToWorld(Vec2 local, float world_z) const {
  const Canvas* root = canvas();
  if (!root || !root->worldCamera()) return {};
  LayoutChain();
  return root->CanvasToWorld(LocalToCanvas(local), world_z);
}

}  // namespace Platform

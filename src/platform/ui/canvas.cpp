/*
 * Maps between screen, canvas and world coordinates and walks the UI tree under a canvas. The
 * conversions all rest on scaleFactor(), so they follow the current screen size and scale mode
 * with nothing cached. Walk() lays out and visits parents before children, and RootCanvases()
 * gives the trees to start from, in drawing order.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/camera.h"

namespace Platform {

void Canvas::Awake() { rectTransform(); }

void Canvas::OnDestroy() {
  // Goes through the handle, since rectTransform() could add a new rectangle during destruction.
  if (UIRect* rect = rect_.get()) rect->SetDrivenBy(nullptr);
}

UIRect& Canvas::rectTransform() const {
  if (UIRect* rect = rect_.get()) return *rect;
  UIRect* rect = GetComponent<UIRect>();
  if (!rect) rect = &gameObject().AddComponent<UIRect>();
  rect->SetDrivenBy(const_cast<Canvas*>(this));
  rect_ = rect;
  return *rect;
}

void Canvas::SetReferenceResolution(Vec2 resolution) {
  // scaleFactor() divides by both sides, so a zero or negative size is ignored and the old one
  // stays.
  if (resolution.x > 0 && resolution.y > 0) reference_resolution_ = resolution;
}

void Canvas::SetWorldCamera(Camera* camera) { world_camera_ = camera; }

Camera* Canvas::worldCamera() const {
  if (Camera* camera = world_camera_.get()) return camera;
  return Camera::main();
}

// A 1080 x 2400 screen over 720 x 1280 gives ratios 1.5 and 1.875; Expand takes 1.5, and size() is
// then 720 x 1600.
float Canvas::scaleFactor() const {
  const auto& screen = engine().screen();
  const float wide = static_cast<float>(screen.width) / reference_resolution_.x;
  const float tall = static_cast<float>(screen.height) / reference_resolution_.y;
  float factor = 1;
  switch (scale_mode_) {
    case CanvasScaleMode::Expand: factor = std::min(wide, tall); break;
    case CanvasScaleMode::MatchWidth: factor = wide; break;
    case CanvasScaleMode::MatchHeight: factor = tall; break;
  }
  // A screen with no area would give 0, which size() and ScreenToCanvas() divide by.
  return factor > 0 ? factor : 1.f;
}

Vec2 Canvas::size() const {
  const auto& screen = engine().screen();
  const float factor = scaleFactor();
  return {static_cast<float>(screen.width) / factor, static_cast<float>(screen.height) / factor};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  const auto& s = engine().screen();
  return (screen - Vec2{s.width * 0.5f, s.height * 0.5f}) / scaleFactor();
}

Vec2 Canvas::CanvasToScreen(Vec2 point) const {
  const auto& s = engine().screen();
  return point * scaleFactor() + Vec2{s.width * 0.5f, s.height * 0.5f};
}

Vec3 Canvas::WorldToCanvas(Vec3 world) const {
  const Camera* camera = worldCamera();
  if (!camera) return {};
  return Vec3(ScreenToCanvas(camera->WorldToScreenPoint(world).xy()));
}

Vec3 Canvas::CanvasToWorld(Vec2 point, float world_z) const {
  const Camera* camera = worldCamera();
  if (!camera) return {};
  const Vec2 screen = CanvasToScreen(point);
  // Depth is measured from the camera along z: a camera at z = -10 and world_z = 0 give 10.
  const float depth = world_z - camera->transform().position().z;
  return camera->ScreenToWorldPoint({screen.x, screen.y, depth});
}

// The search starts at the parent, so the canvas does not find itself. A disabled canvas above
// still counts, which keeps this one out of RootCanvases() too.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Walk(const Visitor& visit) const {
  rectTransform();
  WalkNode(gameObject(), {}, Affine2D::Identity(), true, visit);
}

void Canvas::Layout() const {
  Walk([](GameObject&, UIRect*, const Rect&, const Affine2D&) {});
}

void Canvas::WalkNode(GameObject& object, Vec2 parent_size, const Affine2D& parent_to_canvas, bool is_root,
                      const Visitor& visit) const {
  UIRect* rect = object.GetComponent<UIRect>();
  // A child is laid out against its parent's size, so the parent must come first. The root has no
  // parent size and skips this step.
  if (rect && !is_root) rect->ApplyLayout(parent_size);
  // The root's own transform is left out, which makes its local space the canvas space.
  const Affine2D to_canvas = is_root ? Affine2D::Identity() : parent_to_canvas * Affine2D::Local(object.transform());
  const Rect area = rect ? rect->RectIn(parent_size) : Rect{};
  visit(object, rect, area, to_canvas);
  // An object without a rectangle hands its children an empty size, not its parent's.
  const Vec2 own_size = area.size();
  // Index loop: a visitor may add children (never remove them: destruction waits for the
  // frame's end).
  const auto& children = object.transform().children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject& child = children[i]->gameObject();
    if (child.activeSelf() && child.alive() && !child.destroyRequested())
      WalkNode(child, own_size, to_canvas, false, visit);
  }
}

std::vector<Canvas*> Canvas::RootCanvases(const Engine& engine) {
  std::vector<Canvas*> roots;
  RootCanvases(engine, roots);
  return roots;
}

void Canvas::RootCanvases(const Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  engine.ForEachObjectOfType<Canvas>([&](Canvas* canvas) {
    if (canvas->enabled() && canvas->isRootCanvas()) out.push_back(canvas);
  });
  // Insertion sort: stable like std::stable_sort, without its scratch buffer, and a frame
  // has a handful of root canvases.
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j]->sortingOrder() < out[j - 1]->sortingOrder(); --j)
      std::swap(out[j], out[j - 1]);
}

}  // namespace Platform

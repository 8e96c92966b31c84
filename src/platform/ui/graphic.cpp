/*
 * Gives a graphic its rectangle, found or added once and then cached, and draws it as a single
 * untextured quad in drawColor() unless a subclass overrides this.
 */
#include "platform/ui/graphic.h"

#include "platform/render/draw_context.h"

namespace Platform {

void Graphic::Awake() { rectTransform(); }

UIRect& Graphic::rectTransform() const {
  if (UIRect* rect = rect_.get()) return *rect;
  UIRect* rect = GetComponent<UIRect>();
  if (!rect) rect = &gameObject().AddComponent<UIRect>();
  rect_ = rect;
  return *rect;
}

void Graphic::BuildMesh(Mesh2D& out) const {
  // Draw() passes in the context's scratch mesh, which may hold earlier geometry.
  out.Clear();
  const Rect r = rectTransform().rect();
  out.AddQuad(r.min(), r.max(), {0, 0}, {1, 1});
}

void Graphic::Draw(DrawContext& context) const {
  Mesh2D& mesh = context.scratchMesh();
  BuildMesh(mesh);
  context.Submit(mesh, nullptr, drawColor());
}

}  // namespace Platform

#pragma once
// Base of everything drawn on a canvas: a colour (with alpha) and whether the pointer can
// hit it. A raycast target takes the pointer even when fully transparent, which is how an
// invisible touch area or a popup's backdrop catches input. Graphics draw in the canvas's
// tree order and are hit from the top (the last drawn) down. A fade tween drives the
// colour's alpha.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/mesh2d.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_rect.h"

namespace Platform {

class Canvas;
class DrawContext;

class Graphic : public Component, public IFadeable {
 public:
  void Awake() override;

  float fadeAlpha() const override { return color_.a; }
  void SetFadeAlpha(float alpha) override { color_.a = alpha; }

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool target) { raycast_target_ = target; }
  // Multiplied into the colour when drawn; buttons and toggles show their state through it.
  Color stateTint() const { return state_tint_; }
  void SetStateTint(Color tint) { state_tint_ = tint; }
  Color drawColor() const {
    return {color_.r * state_tint_.r, color_.g * state_tint_.g, color_.b * state_tint_.b, color_.a * state_tint_.a};
  }

  // The object's rectangle (added when missing, so a builder can size it at once).
  UIRect& rectTransform() const;
  Canvas* canvas() const { return rectTransform().canvas(); }

  // What the graphic covers, in local coordinates. The base covers its rectangle.
  virtual void BuildMesh(Mesh2D& out) const;
  // Drawing backend hook: called by the draw system with the renderer's state.
  virtual void Draw(DrawContext& context) const;

 private:
  Color color_ = Color::White();
  Color state_tint_ = Color::White();
  bool raycast_target_ = true;
  mutable Handle<UIRect> rect_;
};

}  // namespace Platform

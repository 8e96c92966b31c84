#pragma once
// Base of the world's drawn components: a colour (with alpha) that tints the picture, and a
// sorting order (higher draws later, on top). Disabled or inactive renderers are not drawn.
// A fade tween drives the colour's alpha.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/tweens.h"

namespace Platform {

class Renderer : public Component, public IFadeable {
 public:
  float fadeAlpha() const override { return color_.a; }
  void SetFadeAlpha(float alpha) override { color_.a = alpha; }

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int sortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  bool isVisible() const { return isActiveAndEnabled() && color_.a > 0; }

 private:
  Color color_ = Color::White();
  int sorting_order_ = 0;
};

}  // namespace Platform

#pragma once
// The colour the screen is cleared to before the world is drawn, set on the main camera's
// object. Without one the screen clears to black.
#include "platform/component.h"
#include "platform/math.h"

namespace Platform {

class CameraBackground : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  Color color_ = Color::Black();
};

}  // namespace Platform

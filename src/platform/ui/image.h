#pragma once
// A picture on a canvas, stretched over its rectangle; a plain tinted rectangle when it has
// no picture. Sliced drawing keeps the picture's borders at their pixel size (rounded panels
// of any size); filled drawing shows only a part of it: from one edge (horizontal, vertical)
// or as a pie from a start direction (radial 360), by fillAmount from 0 to 1.
#include <string_view>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace Platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal fills start at Left or Right, vertical ones at Bottom or Top, radial ones at
// any of the four (the direction from the centre where the pie begins).
enum class FillOrigin { Bottom, Right, Top, Left };

// Border widths of a sliced picture in picture pixels.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SliceBorder&) const = default;
};

class Image : public Graphic {
 public:
  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  void SetSprite(std::string_view path) { sprite_ = Sprite::Load(path); }
  // Sizes the rectangle to the picture's pixels (one design pixel each).
  void SetNativeSize();

  ImageType type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }

  FillMethod fillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod method) { fill_method_ = method; }
  FillOrigin fillOrigin() const { return fill_origin_; }
  void SetFillOrigin(FillOrigin origin) { fill_origin_ = origin; }
  float fillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount) { fill_amount_ = Clamp01(amount); }
  bool fillClockwise() const { return fill_clockwise_; }
  void SetFillClockwise(bool clockwise) { fill_clockwise_ = clockwise; }

  SliceBorder sliceBorder() const { return slice_border_; }
  void SetSliceBorder(SliceBorder border) { slice_border_ = border; }
  // Design pixels per picture pixel of the border.
  float borderScale() const { return border_scale_; }
  void SetBorderScale(float scale) { border_scale_ = scale > 0 ? scale : border_scale_; }
  bool fillCenter() const { return fill_center_; }
  void SetFillCenter(bool fill) { fill_center_ = fill; }

  void BuildMesh(Mesh2D& out) const override;
  void Draw(DrawContext& context) const override;

 private:
  void BuildSliced(const Rect& r, Mesh2D& out) const;
  void BuildFilled(const Rect& r, Mesh2D& out) const;
  void BuildRadial(const Rect& r, Mesh2D& out) const;

  Sprite sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fill_method_ = FillMethod::Horizontal;
  FillOrigin fill_origin_ = FillOrigin::Left;
  float fill_amount_ = 1;
  bool fill_clockwise_ = true;
  SliceBorder slice_border_;
  float border_scale_ = 1;
  bool fill_center_ = true;
};

}  // namespace Platform

#pragma once
// A picture in the world, centred on its object and drawn with the object's world position,
// rotation and scale. Its size in world units is either given or comes from the picture's
// pixels at pixelsPerUnit (100 pixels per unit by default).
#include <string_view>

#include "platform/render/mesh2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace Platform {

class SpriteRenderer : public Renderer {
 public:
  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  // Loads by resource path; an unknown path leaves no picture (and logs an error).
  void SetSprite(std::string_view path) { sprite_ = Sprite::Load(path); }

  // (0, 0): from the picture.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 world_size) { size_ = world_size; }
  float pixelsPerUnit() const { return pixels_per_unit_; }
  void SetPixelsPerUnit(float ppu) { pixels_per_unit_ = ppu > 0 ? ppu : pixels_per_unit_; }
  bool flipX() const { return flip_x_; }
  bool flipY() const { return flip_y_; }
  void SetFlipX(bool flip) { flip_x_ = flip; }
  void SetFlipY(bool flip) { flip_y_ = flip; }

  // The size drawn, in the object's local units (before its scale).
  Vec2 drawSize() const;
  // The quad in local space, flips applied to the texture coordinates.
  void BuildMesh(Mesh2D& out) const;

 private:
  Sprite sprite_;
  Vec2 size_{0, 0};
  float pixels_per_unit_ = 100;
  bool flip_x_ = false;
  bool flip_y_ = false;
};

}  // namespace Platform

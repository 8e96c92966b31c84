/*
 * Works out the object's position from the Resolution's size, the anchor's row and column, and the
 * offset; the mirror setters run the same calculation again at once.
 */
#include "core/anchor.h"

#include "core/resolution.h"

namespace Client::Base {

void Anchor::SetReverseX(bool reverse) {
  reverse_x_ = reverse;
  CalcAnchorPosition();
}

void Anchor::SetReverseY(bool reverse) {
  reverse_y_ = reverse;
  CalcAnchorPosition();
}

void Anchor::CalcAnchorPosition() {
  const Resolution* resolution = engine().FindObjectOfType<Resolution>();
  if (!resolution) return;
  const float w = real_resolution_ ? resolution->realWidth() : resolution->width();
  const float h = real_resolution_ ? resolution->realHeight() : resolution->height();

  // LowerRight is 8, so column 2 and row 2, which gives (w/2, -h/2).
  const int index = static_cast<int>(anchor_type_);
  const int column = index % 3;  // left, centre, right
  const int row = index / 3;     // upper, middle, lower
  const float x = column == 0 ? -w / 2 : column == 1 ? 0.f : w / 2;
  const float y = row == 0 ? h / 2 : row == 1 ? 0.f : -h / 2;

  Platform::Vec3 position = Platform::Vec3{x, y, 0} + offset_;
  // Mirrored after the offset is added, so the offset flips along with the anchor point.
  if (reverse_x_) position.x = -position.x;
  if (reverse_y_) position.y = -position.y;
  SetPosition(position / resolution->pixelsPerUnit());
}

}  // namespace Client::Base

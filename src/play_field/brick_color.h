#pragma once
// The colour of a brick for its hit points: band k of the list is shown exactly at
// hp = 10·k, and between two multiples of ten the colour moves evenly to the next band.
// From hp = 10·(n − 1) on the last band is shown.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/math.h"

namespace Client::Object {

inline Platform::Color LerpColor(Platform::Color a, Platform::Color b, float t) {
  t = Platform::Clamp01(t);
  return {Platform::Lerp(a.r, b.r, t), Platform::Lerp(a.g, b.g, t), Platform::Lerp(a.b, b.b, t),
          Platform::Lerp(a.a, b.a, t)};
}

// None for an empty list: the sprite keeps its own colour.
inline std::optional<Platform::Color> BrickColorForHp(int hp, const std::vector<Platform::Color>& bands) {
  const int n = static_cast<int>(bands.size());
  if (n == 0) return std::nullopt;
  const float tens = static_cast<float>(hp) / 10.f;
  const int last = n - 1;
  const int hi = std::min(static_cast<int>(std::ceil(tens)), last);
  const int lo = std::min(static_cast<int>(std::floor(tens)), last);
  const float t = 1.f - std::fmod(static_cast<float>(hp), 10.f) / 10.f;
  // Below zero hit points never reach a brick; keep the index in range all the same.
  const auto at = [&bands](int i) { return bands[static_cast<std::size_t>(std::max(i, 0))]; };
  return LerpColor(at(hi), at(lo), t);
}

}  // namespace Client::Object

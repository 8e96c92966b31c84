#pragma once
// Counters the player can push (scores, levels, coins) stop at the largest int instead of
// wrapping round: an edited save or a very long game must never turn a score negative.
#include <limits>

namespace Client::Info {

inline int SaturatingAdd(int value, int amount) {
  int sum = 0;
  if (__builtin_add_overflow(value, amount, &sum))
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
  return sum;
}

}  // namespace Client::Info

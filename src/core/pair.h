/*
 * Holds two values that compare, hash and print as one, so a pair can serve as the key of an
 * unordered container through the std::hash specialization, which forwards to HashCode.
 */
#pragma once
// A key and a value held together, comparable and hashable as one.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/format.h"

namespace Client::Base {

template <typename TKey, typename TValue>
class Pair {
 public:
  Pair() = default;
  Pair(TKey previous, TValue current) : key_(std::move(previous)), value_(std::move(current)) {}

  const TKey& key() const { return key_; }
  const TValue& value() const { return value_; }

  bool operator==(const Pair& other) const { return key_ == other.key_ && value_ == other.value_; }

  std::size_t HashCode() const {
    // The multiplication makes the order count. With both halves of one type, a plain xor would
    // give (a, b) and (b, a) the same hash, and 0 for every pair of equal halves.
    return std::hash<TValue>{}(value_) ^ (std::hash<TKey>{}(key_) * 33u);
  }

  std::string ToString() const { return Platform::Format("({0}, {1})", key_, value_); }

 private:
  TKey key_{};
  TValue value_{};
};

}  // namespace Client::Base

template <typename TKey, typename TValue>
struct std::hash<Client::Base::Pair<TKey, TValue>> {
  std::size_t operator()(const Client::Base::Pair<TKey, TValue>& pair) const { return pair.HashCode(); }
};

#pragma once
// A string-keyed bag of values handed to a popup when it opens ("ball_id", "coin_count").
#include <any>
#include <string>
#include <unordered_map>

namespace Client::Base {

class Params {
 public:
  Params() = default;
  Params(std::string key, std::any data);

  // A new empty bag on every call: bags are filled by their receivers' openers, so one
  // shared empty bag would collect everybody's entries.
  static Params empty() { return Params(); }

  // Adds an entry and returns the bag so additions chain. A key that is already present
  // keeps its first value and the second is refused with an error line.
  Params& AddData(std::string key, std::any data);
  bool IsContainKey(const std::string& key) const;

  // The value under `key`; an empty value (and an error line) when the key is absent.
  const std::any& operator[](const std::string& key) const;

  // The value under `key` as a T; `fallback` when absent or of another type.
  template <typename T>
  T Get(const std::string& key, T fallback = T{}) const {
    const auto found = data_.find(key);
    if (found == data_.end()) return fallback;
    if (const T* value = std::any_cast<T>(&found->second)) return *value;
    return fallback;
  }

  std::size_t count() const { return data_.size(); }

 private:
  std::unordered_map<std::string, std::any> data_;
};

}  // namespace Client::Base

#pragma once
// A sound asset by resource path ("Sounds/damage_brick"). Cheap to copy and compare: two
// clips are equal when they name the same loaded sound, so clips work as keys of a set.
// The sound is decoded when first played or preloaded (AudioSystem::Preload).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

struct AudioClipData;

class AudioClip {
 public:
  AudioClip() = default;

  // The current engine's audio system's clip for a resource path; none, with an error
  // logged once, when there is no such file.
  static AudioClip Load(std::string_view path);

  bool valid() const { return data_ != nullptr; }
  explicit operator bool() const { return valid(); }
  // The resource path; empty for none.
  const std::string& path() const;
  // Seconds, once decoded (0 when unknown).
  float length() const;

  bool operator==(const AudioClip& other) const { return data_ == other.data_; }

 private:
  friend class AudioSystem;
  friend struct std::hash<AudioClip>;
  explicit AudioClip(std::shared_ptr<AudioClipData> data) : data_(std::move(data)) {}
  std::shared_ptr<AudioClipData> data_;
};

}  // namespace Platform

template <>
struct std::hash<Platform::AudioClip> {
  std::size_t operator()(const Platform::AudioClip& clip) const noexcept {
    return std::hash<const void*>()(clip.data_.get());
  }
};

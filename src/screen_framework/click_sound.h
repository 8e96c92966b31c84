#pragma once
// Put on a control: a tap plays an effect sound by key through the sound player.
#include <string>
#include <string_view>

#include "core/mono_cache.h"
#include "platform/ui/pointer_events.h"

namespace Client::Base::UI {

class ClickSound : public MonoCache, public Platform::PointerClickHandler {
 public:
  const std::string& soundKey() const { return sound_key_; }
  void SetSoundKey(std::string_view key) { sound_key_.assign(key); }

  // Nothing when there is no sound player (a screen shown without the main scene).
  void OnPointerClick(const Platform::PointerEventData& event) override;

 private:
  std::string sound_key_;
};

}  // namespace Client::Base::UI

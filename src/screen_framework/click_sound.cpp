#include "screen_framework/click_sound.h"

#include "core/game_sound_manager.h"

namespace Client::Base::UI {

void ClickSound::OnPointerClick(const Platform::PointerEventData&) {
  // None on a screen built without the game's sound player: a tap is still a tap.
  if (GameSoundManager* sound = GameSoundManager::instance) sound->PlayFXSound(sound_key_);
}

}  // namespace Client::Base::UI

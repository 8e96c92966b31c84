#pragma once
// The sound player of the main scene: background music on one channel, effects on a
// second. Effects are asked for by key during a frame and played once per frame, each
// distinct sound at most once, so a volley hitting many bricks in one frame sounds once
// per kind of hit rather than stacking the same sound.
#include <string>
#include <string_view>
#include <vector>

#include "core/game_sound_asset_data.h"
#include "core/mono_cache.h"
#include "platform/audio/audio_source.h"
#include "platform/handle.h"

namespace Platform {
class AudioSystem;
}

namespace Client::Base {

class GameSoundManager : public MonoCache {
 public:
  inline static GameSoundManager* instance = nullptr;

  // Resource path of the music the game plays throughout.
  static constexpr std::string_view kMusicPath = "Sounds/music_loop";
  static constexpr float kMusicVolume = 0.5f;
  static constexpr float kEffectsVolume = 0.8f;

  // The sound player as the main scene has it: under `parent`, a music channel holding the
  // music loop that starts by itself, an effects channel, and the game's key table. Every
  // sound is decoded here; a missing or unreadable one stops start-up with its name.
  static GameSoundManager& Create(Platform::Engine& engine, Platform::GameObject* parent = nullptr);
  // Decodes the music and every sound of the key table now. False at the first that is
  // missing or unreadable, with a message naming its file in `error`.
  static bool PreloadSounds(Platform::AudioSystem& audio, std::string* error);

  // The scene's wiring; set before the component wakes (AddComponentWith).
  void SetUp(Platform::AudioSource* bgm, Platform::AudioSource* fx, GameSoundAssetData asset_data);

  // Switches the music on or off. Because the music is wanted from the start, turning it
  // on at start-up leaves the channel as the scene started it.
  void PlayBgm(bool play);
  // Whether requested effects are played; requests made while off are dropped.
  void EnableFxSound(bool enable);
  // Asks for the effect of `sound_key` to be played by this frame's step; an empty or
  // unknown key is ignored.
  void PlayFXSound(std::string_view sound_key);
  // Stops every effect that is playing.
  void StopFxSound();
  // Plays `sound` once on the effects channel at once, over whatever plays there.
  void PlayOneShotSound(const Platform::AudioClip& sound);

  Platform::AudioClip bgmSoundClip() const;
  // A different clip replaces the music and plays it if music is wanted (stops otherwise).
  void SetBgmSoundClip(const Platform::AudioClip& clip);
  float bgmVolume() const;
  void SetBgmVolume(float volume);
  float fxVolume() const;
  void SetFxVolume(float volume);

  bool playBgm() const { return play_bgm_; }
  bool playFx() const { return play_fx_; }
  const GameSoundAssetData& assetData() const { return asset_data_; }
  // Effects waiting for this frame's step, in request order.
  const std::vector<Platform::AudioClip>& pendingSounds() const { return sound_list_; }

 protected:
  void Awake() override;
  void Start() override;
  // After the game's per-frame work, so that this frame's requests sound this frame.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Platform::Handle<Platform::AudioSource> bgm_audio_source_;
  Platform::Handle<Platform::AudioSource> fx_audio_source_;
  GameSoundAssetData asset_data_;
  bool play_bgm_ = true;
  bool play_fx_ = true;
  // A handful of distinct sounds at most: a short list keeps request order and needs no
  // allocation once it has grown.
  std::vector<Platform::AudioClip> sound_list_;
};

}  // namespace Client::Base

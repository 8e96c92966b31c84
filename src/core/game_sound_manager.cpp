/*
 * Sets up the music and effects channels and turns sound requests into playback. Create decodes
 * the sounds, builds both channels and hands them to the manager before it wakes; Start then makes
 * the key table searchable. PlayFXSound only queues clips, and LateUpdate plays and empties that
 * queue once per frame. Both channels are held through handles, so each use checks first that the
 * source still exists.
 */
#include "core/game_sound_manager.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace Client::Base {

bool GameSoundManager::PreloadSounds(Platform::AudioSystem& audio, std::string* error) {
  if (!audio.PreloadMusic(kMusicPath, error)) return false;
  for (const auto& entry : GameSoundAssetData::StandardEntries())
    if (!audio.Preload(entry.path, error)) return false;
  return true;
}

GameSoundManager& GameSoundManager::Create(Platform::Engine& engine, Platform::GameObject* parent) {
  Platform::AudioSystem& audio = Platform::AudioSystem::Of(engine);
  // A missing sound stops start-up rather than leaving a silent game.
  std::string error;
  const bool complete = PreloadSounds(audio, &error);
  if (!complete) Platform::FailStartup(error);

  Platform::GameObject& root = engine.CreateGameObject("GameSoundManager", parent);
  auto& bgm = engine.CreateGameObject("BGM", &root).AddComponentWith<Platform::AudioSource>([&](Platform::AudioSource& s) {
    s.SetChannel(Platform::AudioChannel::Music);
    s.SetClip(audio.Load(kMusicPath));
    s.SetLoop(true);
    s.SetVolume(kMusicVolume);
    // Only a complete set of sounds starts the music: a failed start-up quits at once.
    s.SetPlayOnAwake(complete);
  });
  auto& fx = engine.CreateGameObject("FX", &root).AddComponentWith<Platform::AudioSource>([&](Platform::AudioSource& s) {
    s.SetChannel(Platform::AudioChannel::Effects);
    s.SetVolume(kEffectsVolume);
  });
  // The channels are created first because SetUp needs pointers to both.
  return root.AddComponentWith<GameSoundManager>(
      [&](GameSoundManager& manager) { manager.SetUp(&bgm, &fx, GameSoundAssetData::Standard(audio)); });
}

void GameSoundManager::SetUp(Platform::AudioSource* bgm, Platform::AudioSource* fx, GameSoundAssetData asset_data) {
  bgm_audio_source_.Reset(bgm);
  fx_audio_source_.Reset(fx);
  asset_data_ = std::move(asset_data);
}

void GameSoundManager::Awake() {
  instance = this;
  sound_list_.reserve(GameSoundAssetData::StandardEntries().size());
}

// The key lookup is built here, so an effect requested between Awake and Start finds no sound and
// is dropped.
void GameSoundManager::Start() { asset_data_.Init(); }

void GameSoundManager::PlayBgm(bool play) {
  if (play == play_bgm_) return;
  // Recorded before the channel is checked, so a clip set later through SetBgmSoundClip still
  // follows the latest wish.
  play_bgm_ = play;
  Platform::AudioSource* bgm = bgm_audio_source_.get();
  if (!bgm || !bgm->clip()) return;
  if (bgm->isPlaying() == play_bgm_) return;
  if (play_bgm_)
    bgm->Play();
  else
    bgm->Stop();
}

void GameSoundManager::EnableFxSound(bool enable) { play_fx_ = enable; }

void GameSoundManager::PlayFXSound(std::string_view sound_key) {
  Platform::AudioClip sound = asset_data_.GetAudisoClipByKey(sound_key);
  if (!sound) return;
  // Duplicates are judged by clip, not by key: requests for brick damage, brick damage and coin
  // leave two entries, played in that order.
  if (std::find(sound_list_.begin(), sound_list_.end(), sound) == sound_list_.end()) sound_list_.push_back(std::move(sound));
}

void GameSoundManager::StopFxSound() {
  // Queued requests stay in the list, so they still play at the next LateUpdate.
  if (Platform::AudioSource* fx = fx_audio_source_.get()) fx->Stop();
}

void GameSoundManager::PlayOneShotSound(const Platform::AudioClip& sound) {
  if (!sound) return;
  // The effects switch is not consulted here; LateUpdate checks it for queued sounds, while a
  // direct call plays even with effects off.
  if (Platform::AudioSource* fx = fx_audio_source_.get()) fx->PlayOneShot(sound);
}

Platform::AudioClip GameSoundManager::bgmSoundClip() const {
  const Platform::AudioSource* bgm = bgm_audio_source_.get();
  return bgm ? bgm->clip() : Platform::AudioClip();
}

void GameSoundManager::SetBgmSoundClip(const Platform::AudioClip& clip) {
  Platform::AudioSource* bgm = bgm_audio_source_.get();
  // Setting the clip already in place returns early, leaving the music playing or stopped as it
  // was.
  if (!bgm || bgm->clip() == clip) return;
  bgm->SetClip(clip);
  if (play_bgm_)
    bgm->Play();
  else
    bgm->Stop();
}

float GameSoundManager::bgmVolume() const {
  const Platform::AudioSource* bgm = bgm_audio_source_.get();
  // A missing channel reads as 0, the same as a muted one.
  return bgm ? bgm->volume() : 0.f;
}

void GameSoundManager::SetBgmVolume(float volume) {
  if (Platform::AudioSource* bgm = bgm_audio_source_.get()) bgm->SetVolume(volume);
}

float GameSoundManager::fxVolume() const {
  const Platform::AudioSource* fx = fx_audio_source_.get();
  return fx ? fx->volume() : 0.f;
}

void GameSoundManager::SetFxVolume(float volume) {
  if (Platform::AudioSource* fx = fx_audio_source_.get()) fx->SetVolume(volume);
}

void GameSoundManager::LateUpdate() {
  if (play_fx_)
    for (const Platform::AudioClip& sound : sound_list_) PlayOneShotSound(sound);
  // Cleared even while effects are off, so switching them on later does not release a backlog.
  sound_list_.clear();
}

void GameSoundManager::OnDestroy() {
  asset_data_.UnInit();
  play_fx_ = true;
  sound_list_.clear();
  // If another manager has woken since, instance already points to it and must be left alone.
  if (instance == this) instance = nullptr;
}

}  // namespace Client::Base

/*
 * Drives the engine's audio system on behalf of one component. Playback is tracked by two tokens,
 * one for the source's own clip and one for its one-shots, so volume changes, stops and queries
 * reach only what this source started. Before Awake, setters just store their values and playing
 * does nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace Platform {

AudioSystem& AudioSource::audio() const { return AudioSystem::Of(engine()); }

void AudioSource::SetChannel(AudioChannel channel) {
  if (channel == channel_) return;
  // Stopped before the switch, since isPlaying looks only at the current channel and would lose
  // sight of the old sound.
  Stop();
  channel_ = channel;
}

void AudioSource::SetClip(AudioClip clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  AudioSystem* sound = awake_ ? engine().GetSystem<AudioSystem>() : nullptr;
  if (!sound) return;
  // Another source may own the music by now; its volume must stay alone.
  if (channel_ == AudioChannel::Music && sound->musicOwner() == clipToken()) sound->SetPlayingMusicVolume(heardVolume());
  sound->SetEffectsVolume(clipToken(), heardVolume());
  sound->SetEffectsVolume(oneShotToken(), heardVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Pushes the new heard volume without losing the stored one: at 0.8, muting sends 0 and unmuting
  // sends 0.8 again.
  SetVolume(volume_);
}

void AudioSource::Play() {
  if (!clip_ || !awake_) return;
  AudioSystem& sound = audio();
  if (channel_ == AudioChannel::Music) {
    sound.PlayMusic(clip_, loop_, heardVolume(), clipToken());
    return;
  }
  // A replay restarts the clip; one-shots already fired play on.
  sound.StopEffects(clipToken());
  sound.PlayEffect(clip_, heardVolume(), loop_, clipToken());
}

void AudioSource::Stop() {
  AudioSystem* sound = awake_ ? engine().GetSystem<AudioSystem>() : nullptr;
  if (!sound) return;
  if (sound->musicOwner() == clipToken()) sound->StopMusic();
  sound->StopEffects(clipToken());
  sound->StopEffects(oneShotToken());
}

bool AudioSource::isPlaying() const {
  const AudioSystem* sound = awake_ ? engine().GetSystem<AudioSystem>() : nullptr;
  if (!sound) return false;
  // Music counts only while this source still owns it, so being replaced by another source reads
  // as not playing.
  if (channel_ == AudioChannel::Music) return sound->musicOwner() == clipToken() && sound->musicPlaying();
  return sound->effectsPlaying(clipToken()) + sound->effectsPlaying(oneShotToken()) > 0;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volume_scale) {
  if (!clip || !awake_) return;
  // The scale multiplies the source's volume: 0.5 with a scale of 0.5 plays at 0.25, and a muted
  // source gives 0.
  audio().PlayEffect(clip, heardVolume() * std::clamp(volume_scale, 0.f, 1.f), false, oneShotToken());
}

void AudioSource::OnEnable() {
  if (play_on_awake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Platform

/*
 * Plays music and effects through one backend, chosen on construction: the sound device's, or the
 * silent one when no device is wanted or none opens. A play goes through Resolve, which finds this
 * system's data for the clip and has Decode load it once per use, and then to the backend. The
 * volume sent there is the play's own multiplied by its channel's. voices_ follows the backend's
 * voices by index and remembers who started each one and how loud.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/asset_check.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip_data.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace Platform {

AudioSystem::AudioSystem(Engine& engine, Output output) : engine_(engine) {
  if (output == Output::Device) {
    std::string why_not;
    if (auto mixer = MixerAudioBackend::Open(&why_not)) {
      backend_ = std::move(mixer);
      silent_ = false;
    } else {
      Log::Info(Format("[Audio] No sound device ({0}); playing silently", why_not));
    }
  }
  if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
  // One record per backend voice, so the number PlayEffect returns indexes this vector directly.
  voices_.resize(static_cast<std::size_t>(backend_->voiceCount()));
}

AudioSystem::~AudioSystem() {
  // The order matters: sounds stop before their decoded data is unloaded, and the backend goes
  // last because both steps call it.
  StopEffects();
  StopMusic();
  // Clips may outlive the system in someone's hands; they keep their path, not the sound.
  for (auto& [path, entry] : clips_)
    if (entry.clip) {
      backend_->Unload(*entry.clip);
      // With no owner, a surviving clip fails the owner test in Resolve, and another system then
      // looks it up by its path.
      entry.clip->owner = nullptr;
    }
  backend_.reset();
}

AudioSystem& AudioSystem::Of(Engine& engine) {
  if (auto* existing = engine.GetSystem<AudioSystem>()) return *existing;
  // An engine without an audio system gets a silent one on first use, so loading a clip never
  // opens a sound device by itself.
  return engine.AddSystem<AudioSystem>(engine, Output::Silent);
}

std::string_view AudioSystem::backendName() const { return backend_->name(); }

// ---- sounds

AudioSystem::Entry& AudioSystem::Find(std::string_view path) {
  const std::string key(path);
  if (auto it = clips_.find(key); it != clips_.end()) return it->second;
  // The entry is stored before the search, so a miss is remembered too: the path is not searched
  // for again, even if the file turns up later.
  Entry& entry = clips_[key];
  if (const auto file = Resources::Find(path, {".wav", ".ogg"})) {
    entry.clip = std::make_shared<AudioClipData>();
    entry.clip->path = key;
    entry.clip->file = *file;
    entry.clip->owner = this;
  } else {
    entry.missing = Format("[Audio] Sound \"{0}\" not found (no {0}.wav or {0}.ogg under {1})", key,
                           Resources::Root().string());
  }
  return entry;
}

bool AudioSystem::Decode(AudioClipData& clip, bool music) {
  // Effects and music keep separate flags, as one sound may be decoded for both. A failure is
  // remembered as well and is not tried again.
  bool& tried = music ? clip.music_tried : clip.effect_tried;
  bool& failed = music ? clip.music_failed : clip.effect_failed;
  if (tried) return !failed;
  tried = true;
  // A damaged file is caught here, for every backend: the silent one reads only its length.
  std::string reason = FileDamage(clip.file);
  // When the file check finds damage, the backend is not asked at all. Otherwise it writes its own
  // reason into the same string.
  failed = !reason.empty() || !(music ? backend_->LoadMusic(clip, &reason) : backend_->LoadEffect(clip, &reason));
  if (failed) {
    clip.error = Format("[Audio] Sound \"{0}\" could not be read from {1}: {2}", clip.path, clip.file.string(), reason);
    // The sound may have failed and been logged for its other use already; clearing the flag lets
    // this new message out once.
    clip.error_logged = false;
  }
  return !failed;
}

// The flag belongs to the entry or clip the message came from, so a sound played every frame logs
// one line. An empty message does not use the flag up.
void AudioSystem::Report(std::string& message, bool& logged) {
  if (message.empty() || logged) return;
  logged = true;
  Log::Error(message);
}

AudioClip AudioSystem::Load(std::string_view path) {
  Entry& entry = Find(path);
  if (!entry.clip) {
    Report(entry.missing, entry.missing_logged);
    return {};
  }
  return AudioClip(entry.clip);
}

bool AudioSystem::Prepare(std::string_view path, bool music, std::string* error) {
  Entry& entry = Find(path);
  std::string* message = &entry.missing;
  bool* logged = &entry.missing_logged;
  if (entry.clip) {
    if (Decode(*entry.clip, music)) return true;
    message = &entry.clip->error;
    logged = &entry.clip->error_logged;
  }
  // A caller that passes `error` gets the text and nothing is logged. The flag stays unset, so a
  // later play of the same sound can still log it.
  if (error)
    *error = *message;
  else
    Report(*message, *logged);
  return false;
}

bool AudioSystem::Preload(std::string_view path, std::string* error) { return Prepare(path, false, error); }

bool AudioSystem::PreloadMusic(std::string_view path, std::string* error) { return Prepare(path, true, error); }

AudioClipData* AudioSystem::Resolve(const AudioClip& clip, bool music) {
  AudioClipData* data = clip.data_.get();
  if (!data) return nullptr;
  if (data->owner != this) {
    // A clip of another (or a finished) audio system plays by its path here.
    Entry& entry = Find(data->path);
    if (!entry.clip) {
      Report(entry.missing, entry.missing_logged);
      return nullptr;
    }
    data = entry.clip.get();
  }
  if (Decode(*data, music)) return data;
  Report(data->error, data->error_logged);
  return nullptr;
}

// ---- music

bool AudioSystem::PlayMusic(std::string_view path, bool loop) { return PlayMusic(Load(path), loop); }

// When the clip cannot be resolved, the music playing now goes on with its owner and volume
// unchanged. An own volume of 0.5 on a channel at 0.8 reaches the backend as 0.4.
bool AudioSystem::PlayMusic(const AudioClip& clip, bool loop, float volume, const void* owner) {
  AudioClipData* data = Resolve(clip, true);
  if (!data) return false;
  music_clip_ = clip;
  music_owner_ = owner;
  music_own_volume_ = std::clamp(volume, 0.f, 1.f);
  backend_->PlayMusic(*data, loop, music_own_volume_ * music_volume_);
  return true;
}

void AudioSystem::StopMusic() {
  backend_->StopMusic();
  music_clip_ = {};
  music_owner_ = nullptr;
}

bool AudioSystem::musicPlaying() const { return backend_->musicPlaying(); }

// The play's own volume is kept apart from the channel's, so turning the channel to 0 and back to
// 1 brings a 0.5 play back to 0.5.
void AudioSystem::SetMusicVolume(float volume) {
  music_volume_ = std::clamp(volume, 0.f, 1.f);
  backend_->SetMusicVolume(music_own_volume_ * music_volume_);
}

void AudioSystem::SetPlayingMusicVolume(float volume) {
  music_own_volume_ = std::clamp(volume, 0.f, 1.f);
  backend_->SetMusicVolume(music_own_volume_ * music_volume_);
}

// ---- effects

bool AudioSystem::PlayEffect(std::string_view path) { return PlayEffect(Load(path)); }

bool AudioSystem::PlayEffect(const AudioClip& clip, float volume, bool loop, const void* owner) {
  AudioClipData* data = Resolve(clip, false);
  if (!data) return false;
  const float own = std::clamp(volume, 0.f, 1.f);
  const int voice = backend_->PlayEffect(*data, loop, own * effects_volume_);
  // A negative voice means the sound did not start; the upper bound protects the index into
  // voices_.
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
  // This replaces the record of whoever used the voice before, so that owner no longer stops or
  // counts it.
  voices_[static_cast<std::size_t>(voice)] = {owner, own};
  return true;
}

void AudioSystem::StopEffects() {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) backend_->StopVoice(i);
}

void AudioSystem::StopEffects(const void* owner) {
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
    if (voices_[static_cast<std::size_t>(i)].owner == owner) backend_->StopVoice(i);
}

int AudioSystem::effectsPlaying() const {
  int count = 0;
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) count += backend_->voicePlaying(i) ? 1 : 0;
  return count;
}

int AudioSystem::effectsPlaying(const void* owner) const {
  int count = 0;
  // A record keeps its owner after the sound has ended, so the backend has to confirm that the
  // voice is still playing.
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
    if (voices_[static_cast<std::size_t>(i)].owner == owner && backend_->voicePlaying(i)) ++count;
  return count;
}

void AudioSystem::SetEffectsVolume(float volume) {
  effects_volume_ = std::clamp(volume, 0.f, 1.f);
  // Finished voices are skipped, since the next PlayEffect on them applies the new channel volume
  // itself. A voice with an own volume of 0.5 goes to 0.3 when the channel is set to 0.6.
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
    if (backend_->voicePlaying(i)) backend_->SetVoiceVolume(i, voices_[static_cast<std::size_t>(i)].volume * effects_volume_);
}

void AudioSystem::SetEffectsVolume(const void* owner, float volume) {
  const float own = std::clamp(volume, 0.f, 1.f);
  for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
    Voice& voice = voices_[static_cast<std::size_t>(i)];
    if (voice.owner != owner || !backend_->voicePlaying(i)) continue;
    // Stored without the channel's share, so that a later change of the channel volume scales from
    // the right base.
    voice.volume = own;
    backend_->SetVoiceVolume(i, own * effects_volume_);
  }
}

// Unscaled time is passed on, so slowing or stopping game time does not stretch the sounds the
// silent backend plays out.
void AudioSystem::AfterUpdate() { backend_->Advance(engine_.time().unscaledDeltaTime); }

// ---- clips

AudioClip AudioClip::Load(std::string_view path) { return AudioSystem::Of(Engine::Current()).Load(path); }

const std::string& AudioClip::path() const {
  // Static because the function returns a reference, which has to outlive the call when the clip
  // is empty.
  static const std::string none;
  return data_ ? data_->path : none;
}

float AudioClip::length() const { return data_ ? data_->length : 0.f; }

}  // namespace Platform

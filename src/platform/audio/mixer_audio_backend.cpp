/*
 * Plays sound through SDL2_mixer, whose device, channels and music stream belong to the whole
 * process, so Open admits one backend at a time and the destructor gives the claim back. Loading
 * stores mixer pointers in the clip, playing reads them, and Unload has to free them while the
 * backend still exists. A voice is a mixer channel number, and start order is recorded so that a
 * full set gives up its oldest sound.
 */
#include "platform/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_data.h"

namespace Platform {
namespace {

// The mixer is one per process; a second audio system (a nested engine in a test) plays
// silently rather than share its channels.
bool device_taken = false;

// Scales 0 to 1 onto the mixer's integer range and rounds to the nearest step: with MIX_MAX_VOLUME
// at 128, 0.5 becomes 64 and anything above 1 becomes 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* why_not) {
  if (device_taken) {
    if (why_not) *why_not = "the sound device is in use by another audio system";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (why_not) *why_not = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; without Ogg support only .ogg files fail
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0 && Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (why_not) *why_not = Mix_GetError();
    // Undoes the earlier steps only after the error text was copied, as further library calls may
    // replace it.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Reads back what the device really opened with, because LoadEffect computes lengths from these
  // values and the rate may be the fallback one.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kVoices);
  device_taken = true;
  return std::unique_ptr<MixerAudioBackend>(
      new MixerAudioBackend(frequency, channels, static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)));
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channel -1 stands for all channels. Playback stops before the device closes, and the claim is
  // released last, when a new Open can succeed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_taken = false;
}

bool MixerAudioBackend::LoadEffect(AudioClipData& clip, std::string* error) {
  Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
  if (!chunk) {
    if (error) *error = Mix_GetError();
    return false;
  }
  clip.effect = chunk;
  const double bytes_per_second = static_cast<double>(frequency_) * channels_ * bytes_per_sample_;
  // The loaded samples are already in the device's format, so bytes divided by the device's byte
  // rate give seconds: 352800 bytes at 44100 Hz, 2 channels and 2 bytes per sample last 2 seconds.
  if (bytes_per_second > 0) clip.length = static_cast<float>(chunk->alen / bytes_per_second);
  return true;
}

bool MixerAudioBackend::LoadMusic(AudioClipData& clip, std::string* error) {
  Mix_Music* music = Mix_LoadMUS(clip.file.string().c_str());
  if (!music) {
    if (error) *error = Mix_GetError();
    return false;
  }
  clip.music = music;
  // A length already measured by LoadEffect is kept. The mixer reports a negative duration when it
  // can't tell, and then the length stays as it was.
  if (clip.length <= 0) {
    const double duration = Mix_MusicDuration(music);
    if (duration > 0) clip.length = static_cast<float>(duration);
  }
  return true;
}

void MixerAudioBackend::Unload(AudioClipData& clip) {
  // Both free calls halt whatever still plays the sound.
  if (clip.effect) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.effect));
  if (clip.music) Mix_FreeMusic(static_cast<Mix_Music*>(clip.music));
  clip.effect = nullptr;
  clip.music = nullptr;
}

void MixerAudioBackend::PlayMusic(AudioClipData& clip, bool loop, float volume) {
  if (!clip.music) return;
  Mix_VolumeMusic(MixerVolume(volume));
  // Here the count is the number of plays, so 1 means once; Mix_PlayChannel counts extra repeats,
  // so PlayEffect passes 0 for the same thing.
  Mix_PlayMusic(static_cast<Mix_Music*>(clip.music), loop ? -1 : 1);
}

void MixerAudioBackend::StopMusic() { Mix_HaltMusic(); }

bool MixerAudioBackend::musicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudioBackend::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

int MixerAudioBackend::PlayEffect(AudioClipData& clip, bool loop, float volume) {
  if (!clip.effect) return -1;
  int voice = -1;
  for (int i = 0; i < kVoices && voice < 0; ++i)
    if (!Mix_Playing(i)) voice = i;
  // All voices are busy, so the one with the lowest start number, the oldest sound, gives way.
  if (voice < 0) voice = static_cast<int>(std::min_element(started_.begin(), started_.end()) - started_.begin());
  Mix_HaltChannel(voice);
  Mix_Volume(voice, MixerVolume(volume));  // before it starts, so no blip at the old volume
  if (Mix_PlayChannel(voice, static_cast<Mix_Chunk*>(clip.effect), loop ? -1 : 0) < 0) return -1;
  started_[voice] = ++started_count_;
  return voice;
}

void MixerAudioBackend::StopVoice(int voice) {
  if (voice >= 0 && voice < kVoices) Mix_HaltChannel(voice);
}

bool MixerAudioBackend::voicePlaying(int voice) const {
  return voice >= 0 && voice < kVoices && Mix_Playing(voice) != 0;
}

void MixerAudioBackend::SetVoiceVolume(int voice, float volume) {
  if (voice >= 0 && voice < kVoices) Mix_Volume(voice, MixerVolume(volume));
}

}  // namespace Platform

#pragma once
// Sound output that plays nothing but keeps the same state as a real device would: a
// looping sound plays until stopped, another for its length (read from the WAV or Ogg Vorbis file), so
// game logic that asks "is the music playing" behaves the same headless.
#include <array>
#include <cstdint>

#include "platform/audio/audio_backend.h"

namespace Platform {

class SilentAudioBackend final : public AudioBackend {
 public:
  static constexpr int kVoices = 12;

  std::string_view name() const override { return "silent"; }
  bool LoadEffect(AudioClipData& clip, std::string* error) override;
  bool LoadMusic(AudioClipData& clip, std::string* error) override;
  void Unload(AudioClipData&) override {}

  void PlayMusic(AudioClipData& clip, bool loop, float volume) override;
  void StopMusic() override { music_ = {}; }
  bool musicPlaying() const override { return music_.playing; }
  void SetMusicVolume(float) override {}

  int voiceCount() const override { return kVoices; }
  int PlayEffect(AudioClipData& clip, bool loop, float volume) override;
  void StopVoice(int voice) override;
  bool voicePlaying(int voice) const override;
  void SetVoiceVolume(int, float) override {}

  void Advance(float seconds) override;

 private:
  struct Voice {
    bool playing = false;
    bool loop = false;
    double left = 0;  // seconds; a sound of unknown length ends at the next step
    std::uint64_t started = 0;
  };
  static void Start(Voice& voice, const AudioClipData& clip, bool loop, std::uint64_t order);
  static void Run(Voice& voice, double seconds);

  Voice music_;
  std::array<Voice, kVoices> voices_{};
  std::uint64_t started_count_ = 0;
};

// Seconds of sound in a WAV file, as SDL reads it; 0 when it is not one.
float WavFileLength(const AudioClipData& clip);
// Seconds of sound in an Ogg Vorbis file, from its headers; 0 when it is not one.
float VorbisFileLength(const AudioClipData& clip);

}  // namespace Platform

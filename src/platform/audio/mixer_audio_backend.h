#pragma once
// Sound output through SDL2_mixer: the device opened at 44100 Hz stereo (22050 Hz when the
// device refuses that), music streamed on the mixer's music channel, effects decoded into
// memory and mixed on a set of voices.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace Platform {

class MixerAudioBackend final : public AudioBackend {
 public:
  static constexpr int kVoices = 12;

  // None, with the reason in `why_not`, when no device opens (no sound card, or another
  // audio system of this process holds it).
  static std::unique_ptr<MixerAudioBackend> Open(std::string* why_not);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string_view name() const override { return "SDL2_mixer"; }
  bool LoadEffect(AudioClipData& clip, std::string* error) override;
  bool LoadMusic(AudioClipData& clip, std::string* error) override;
  void Unload(AudioClipData& clip) override;

  void PlayMusic(AudioClipData& clip, bool loop, float volume) override;
  void StopMusic() override;
  bool musicPlaying() const override;
  void SetMusicVolume(float volume) override;

  int voiceCount() const override { return kVoices; }
  int PlayEffect(AudioClipData& clip, bool loop, float volume) override;
  void StopVoice(int voice) override;
  bool voicePlaying(int voice) const override;
  void SetVoiceVolume(int voice, float volume) override;

  int frequency() const { return frequency_; }

 private:
  MixerAudioBackend(int frequency, int channels, int bytes_per_sample)
      : frequency_(frequency), channels_(channels), bytes_per_sample_(bytes_per_sample) {}

  int frequency_;
  int channels_;
  int bytes_per_sample_;
  std::array<std::uint64_t, kVoices> started_{};
  std::uint64_t started_count_ = 0;
};

}  // namespace Platform

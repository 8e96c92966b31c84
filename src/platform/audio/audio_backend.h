#pragma once
// The sound output behind AudioSystem: one music stream and a fixed set of effect voices.
// Volumes are 0..1 and already combine the channel's and the source's.
#include <string>
#include <string_view>

namespace Platform {

struct AudioClipData;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  // Decode the clip's file for one use. False, with the reason in `error`, when unreadable.
  virtual bool LoadEffect(AudioClipData& clip, std::string* error) = 0;
  virtual bool LoadMusic(AudioClipData& clip, std::string* error) = 0;
  virtual void Unload(AudioClipData& clip) = 0;

  virtual void PlayMusic(AudioClipData& clip, bool loop, float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool musicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;

  virtual int voiceCount() const = 0;
  // Starts the clip on a free voice, or on the one that started longest ago; the voice, or
  // -1 when it could not start.
  virtual int PlayEffect(AudioClipData& clip, bool loop, float volume) = 0;
  virtual void StopVoice(int voice) = 0;
  virtual bool voicePlaying(int voice) const = 0;
  virtual void SetVoiceVolume(int voice, float volume) = 0;

  // Real time passed (the silent backend plays sounds out on this clock).
  virtual void Advance([[maybe_unused]] float seconds) {}
};

}  // namespace Platform

#pragma once
// The engine's sound: a music channel (one piece at a time, streamed) and an effects
// channel (short sounds mixed on a few voices), each with its own volume. Sounds are named
// by resource path without extension ("Sounds/gain_coin"), found as .wav or .ogg under the
// resources folder and decoded once.
//
// With Output::Device the sound card is opened through SDL2_mixer; when that fails (no
// card, a server without sound) the system says so in one information line and goes on
// silently, keeping the same playing state, so nothing above it needs to care. Headless
// runs ask for Output::Silent.
//
// Add it to the engine at start-up, before the first frame. Of() adds a silent one on first
// use otherwise, which is only safe outside the engine's system hooks (a tween's or a UI
// control's callback runs inside them).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine_system.h"

namespace Platform {

class AudioBackend;
class Engine;
struct AudioClipData;

class AudioSystem final : public EngineSystem {
 public:
  enum class Output { Device, Silent };

  AudioSystem(Engine& engine, Output output);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The engine's audio system; a silent one is added if it has none.
  static AudioSystem& Of(Engine& engine);

  bool silent() const { return silent_; }
  std::string_view backendName() const;

  // ---- sounds
  // The clip for a path; none when no file exists (an error naming it is logged once).
  AudioClip Load(std::string_view path);
  // Finds and decodes a sound now, as an effect or as music. False when it is missing or
  // unreadable, with a message naming it in `error` (logged when `error` is null).
  bool Preload(std::string_view path, std::string* error = nullptr);
  bool PreloadMusic(std::string_view path, std::string* error = nullptr);

  // ---- music channel
  bool PlayMusic(std::string_view path, bool loop = true);
  // `volume` is the piece's own, under the channel's. `owner` marks who started it.
  bool PlayMusic(const AudioClip& clip, bool loop = true, float volume = 1, const void* owner = nullptr);
  void StopMusic();
  bool musicPlaying() const;
  const AudioClip& music() const { return music_clip_; }
  const void* musicOwner() const { return music_owner_; }
  void SetMusicVolume(float volume);
  float musicVolume() const { return music_volume_; }
  // The piece's own volume while it plays.
  void SetPlayingMusicVolume(float volume);

  // ---- effects channel
  bool PlayEffect(std::string_view path);
  bool PlayEffect(const AudioClip& clip, float volume = 1, bool loop = false, const void* owner = nullptr);
  void StopEffects();
  void StopEffects(const void* owner);
  int effectsPlaying() const;
  int effectsPlaying(const void* owner) const;
  void SetEffectsVolume(float volume);
  float effectsVolume() const { return effects_volume_; }
  // The own volume of every effect `owner` has playing.
  void SetEffectsVolume(const void* owner, float volume);

  void AfterUpdate() override;

 private:
  struct Entry {
    std::shared_ptr<AudioClipData> clip;  // none when the file is missing ...
    std::string missing;                  // ... and then the message saying so
    bool missing_logged = false;
  };
  struct Voice {
    const void* owner = nullptr;
    float volume = 1;
  };

  Entry& Find(std::string_view path);
  bool Decode(AudioClipData& clip, bool music);
  bool Prepare(std::string_view path, bool music, std::string* error);
  static void Report(std::string& message, bool& logged);
  AudioClipData* Resolve(const AudioClip& clip, bool music);

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  bool silent_ = true;
  std::unordered_map<std::string, Entry> clips_;
  std::vector<Voice> voices_;
  AudioClip music_clip_;
  const void* music_owner_ = nullptr;
  float music_own_volume_ = 1;
  float music_volume_ = 1;
  float effects_volume_ = 1;
};

}  // namespace Platform

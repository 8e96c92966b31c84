#pragma once
// A sound channel on an object: a clip with loop, volume and mute, played on the music or
// the effects channel of the engine's audio system. Set up in a scene builder like any
// component (AddComponentWith), and with playOnAwake it starts when its object comes alive
// or is activated. Deactivating or destroying it stops what it plays.
//
// On the effects channel a source may also fire one-shots that overlap whatever it plays;
// Stop stops those too.
#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace Platform {

class AudioSystem;

enum class AudioChannel { Effects, Music };

class AudioSource : public Component {
 public:
  AudioChannel channel() const { return channel_; }
  void SetChannel(AudioChannel channel);
  const AudioClip& clip() const { return clip_; }
  // A different clip stops the source first.
  void SetClip(AudioClip clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1, heard at once
  bool mute() const { return mute_; }
  void SetMute(bool mute);  // keeps playing, unheard
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

  // Starts the clip from its beginning (again, if it was playing).
  void Play();
  void Stop();
  bool isPlaying() const;
  // Plays a clip once on the effects channel, overlapping what plays already.
  void PlayOneShot(const AudioClip& clip, float volume_scale = 1);

  void Awake() override { awake_ = true; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem& audio() const;
  float heardVolume() const { return mute_ ? 0.f : volume_; }
  // Voices are marked with who started them: the clip's own play, or a one-shot.
  const void* clipToken() const { return &clip_; }
  const void* oneShotToken() const { return this; }

  AudioChannel channel_ = AudioChannel::Effects;
  AudioClip clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool play_on_awake_ = false;
  bool awake_ = false;  // settings made before (AddComponentWith) are only stored
};

}  // namespace Platform

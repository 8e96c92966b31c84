/*
 * Checks the audio source component against the audio system that plays for it. Each test builds a
 * game object in a silent engine, drives the source, and reads the result both from the source and
 * from the system's own state. The fixture's tones supply the clips, and no sound device is
 * needed.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace {

using Platform::AudioChannel;
using Platform::AudioSource;
using Platform::AudioSystem;

class Source : public audio_test::SoundFolder {
 protected:
  void SetUp() override {
    // The base goes first: it writes the sounds and sets the root that later loads rely on.
    SoundFolder::SetUp();
    audio = &engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
  }
  // The settings are made in the callback, so the source has its channel and clip by the time
  // play-on-awake starts it. No test calls Play for that first start.
  AudioSource& MakeMusicChannel(Platform::GameObject& object) {
    return object.AddComponentWith<AudioSource>([&](AudioSource& s) {
      s.SetChannel(AudioChannel::Music);
      s.SetClip(audio->Load("Sounds/tune"));
      s.SetLoop(true);
      s.SetPlayOnAwake(true);
      s.SetVolume(0.5f);
    });
  }
  Platform::Engine engine{1};
  // Points into the engine, which owns the system.
  AudioSystem* audio = nullptr;
};

TEST_F(Source, MusicChannelSetUpToPlayStartsByItself) {
  auto& object = engine.CreateGameObject("bgm");
  AudioSource& bgm = MakeMusicChannel(object);
  EXPECT_TRUE(bgm.isPlaying());
  EXPECT_EQ(audio->music(), bgm.clip());
  bgm.Stop();
  EXPECT_FALSE(bgm.isPlaying());
  EXPECT_FALSE(audio->musicPlaying());
  bgm.Play();
  EXPECT_TRUE(bgm.isPlaying());
}

TEST_F(Source, DeactivatingStopsAndReactivatingPlaysAgain) {
  auto& object = engine.CreateGameObject("bgm");
  AudioSource& bgm = MakeMusicChannel(object);
  object.SetActive(false);
  EXPECT_FALSE(audio->musicPlaying());
  object.SetActive(true);
  EXPECT_TRUE(bgm.isPlaying());
}

TEST_F(Source, NewClipStopsTheOldOne) {
  auto& object = engine.CreateGameObject("bgm");
  AudioSource& bgm = MakeMusicChannel(object);
  bgm.SetClip(bgm.clip());  // the same clip: nothing happens
  EXPECT_TRUE(bgm.isPlaying());
  // A different clip ends the playing one and does not start by itself; Play would be needed.
  bgm.SetClip(audio->Load("Sounds/beep"));
  EXPECT_FALSE(bgm.isPlaying());
}

TEST_F(Source, OneShotsOverlapAndStopStopsThemAll) {
  auto& object = engine.CreateGameObject("fx");
  auto& fx = object.AddComponent<AudioSource>();
  const auto tune = audio->Load("Sounds/tune");
  fx.PlayOneShot(tune);
  fx.PlayOneShot(tune);
  // The empty clip adds nothing, so the count stays at the two overlapping shots.
  fx.PlayOneShot({});  // none: nothing
  EXPECT_EQ(audio->effectsPlaying(), 2);
  EXPECT_TRUE(fx.isPlaying());
  // One Stop ends both shots, though they were started separately.
  fx.Stop();
  EXPECT_EQ(audio->effectsPlaying(), 0);
  EXPECT_FALSE(fx.isPlaying());
}

TEST_F(Source, MutedSourceKeepsPlaying) {
  auto& object = engine.CreateGameObject("fx");
  auto& fx = object.AddComponent<AudioSource>();
  fx.SetClip(audio->Load("Sounds/tune"));
  fx.SetLoop(true);
  fx.SetMute(true);
  fx.Play();
  EXPECT_TRUE(fx.isPlaying());
  EXPECT_TRUE(fx.mute());
}

TEST_F(Source, DestroyedSourceStops) {
  auto& object = engine.CreateGameObject("fx");
  auto& fx = object.AddComponent<AudioSource>();
  fx.SetClip(audio->Load("Sounds/tune"));
  fx.SetLoop(true);
  fx.Play();
  Platform::Destroy(&object);
  // One frame lets the destruction take effect. The clip loops, so it cannot have ended by itself.
  engine.Frame(1.f / 60);
  EXPECT_EQ(audio->effectsPlaying(), 0);
}

}  // namespace

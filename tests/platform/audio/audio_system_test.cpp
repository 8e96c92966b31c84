/*
 * Tests the audio system with its silent output and with a device output opened through SDL's
 * drivers. In silent mode, sounds have a length and end as engine frames pass, so play state can
 * be checked without waiting. The device tests choose the driver through an environment variable,
 * which has to be set before the system is added.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio_fixture.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace {

using Platform::AudioSystem;
using Platform::LogLevel;
using audio_test::ScopedEnv;

class SilentAudio : public audio_test::SoundFolder {
 protected:
  void SetUp() override {
    SoundFolder::SetUp();
    audio = &engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
  }
  // Time moves only by these steps of 1/60 s, so a frame count stands for an exact playing time.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.f / 60);
  }
  Platform::Engine engine{1};
  AudioSystem* audio = nullptr;
};

TEST_F(SilentAudio, AcceptsEverythingAndKeepsThePlayingState) {
  // Captures the log from the start, so that the check at the end covers every call in between.
  Platform::LogCapture log;
  EXPECT_TRUE(audio->silent());
  EXPECT_TRUE(audio->Preload("Sounds/beep"));
  EXPECT_TRUE(audio->PreloadMusic("Sounds/tune"));
  EXPECT_TRUE(audio->PlayMusic("Sounds/tune", true));
  EXPECT_TRUE(audio->musicPlaying());
  EXPECT_EQ(audio->music().path(), "Sounds/tune");
  EXPECT_TRUE(audio->PlayEffect("Sounds/beep"));
  EXPECT_EQ(audio->effectsPlaying(), 1);
  audio->SetMusicVolume(0.3f);
  audio->SetEffectsVolume(2.f);  // clamped
  EXPECT_EQ(audio->effectsVolume(), 1.f);
  // 120 frames are 2 s: the looping 0.5 s tune has come round several times, while the 0.1 s beep
  // is long over.
  Frames(120);
  EXPECT_TRUE(audio->musicPlaying());  // looping
  EXPECT_EQ(audio->effectsPlaying(), 0);  // the beep has played out
  audio->StopMusic();
  EXPECT_FALSE(audio->musicPlaying());
  EXPECT_FALSE(audio->music());
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SilentAudio, PlaysASoundForItsLength) {
  const Platform::AudioClip beep = audio->Load("Sounds/beep");
  ASSERT_TRUE(beep);
  audio->PlayMusic(beep, false);
  EXPECT_NEAR(beep.length(), 0.1f, 1e-3f);
  // 5 frames are about 0.083 s, short of the 0.1 s tone, and 7 are about 0.117 s, past it. The
  // sixth frame would land right on the end, where rounding decides.
  Frames(5);
  EXPECT_TRUE(audio->musicPlaying());
  Frames(2);
  EXPECT_FALSE(audio->musicPlaying());
}

// A failure is reported in one place: through the error text if the caller passes one, otherwise
// in the log.
TEST_F(SilentAudio, MissingSoundIsAnErrorNamingIt) {
  Platform::LogCapture log;
  std::string error;
  EXPECT_FALSE(audio->Preload("Sounds/no_such_sound", &error));
  EXPECT_NE(error.find("Sounds/no_such_sound"), std::string::npos) << error;
  EXPECT_TRUE(log.entries().empty());  // the caller has the message

  // Three different calls ask for the same missing sound and leave one log entry between them.
  EXPECT_FALSE(audio->Load("Sounds/no_such_sound"));
  EXPECT_FALSE(audio->PlayEffect("Sounds/no_such_sound"));
  EXPECT_FALSE(audio->PlayMusic("Sounds/no_such_sound"));
  ASSERT_EQ(log.entries().size(), 1u);  // once, however often it is asked for
  EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
  EXPECT_NE(log.entries()[0].text.find("Sounds/no_such_sound"), std::string::npos);
}

TEST_F(SilentAudio, BusyVoicesGiveWayToTheNewestSound) {
  // No frame runs here, so none of the 0.5 s sounds can end by itself. All 20 requests succeed,
  // yet only 12 sounds remain: later ones take over voices in use.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(audio->PlayEffect("Sounds/tune"));
  EXPECT_EQ(audio->effectsPlaying(), 12);
}

TEST_F(SilentAudio, StopsOnlyWhatAnOwnerStarted) {
  // Only the addresses serve, as owner keys; the values are not used.
  int a = 0, b = 0;
  const auto tune = audio->Load("Sounds/tune");
  audio->PlayEffect(tune, 1, true, &a);
  audio->PlayEffect(tune, 1, true, &b);
  audio->StopEffects(&a);
  EXPECT_EQ(audio->effectsPlaying(&a), 0);
  EXPECT_EQ(audio->effectsPlaying(&b), 1);
  // Without an owner, the call stops the sounds of all owners.
  audio->StopEffects();
  EXPECT_EQ(audio->effectsPlaying(), 0);
}

TEST_F(SilentAudio, ClipsCompareBySound) {
  EXPECT_EQ(audio->Load("Sounds/beep"), audio->Load("Sounds/beep"));
  EXPECT_FALSE(audio->Load("Sounds/beep") == audio->Load("Sounds/tune"));
  EXPECT_EQ(Platform::AudioClip::Load("Sounds/beep"), audio->Load("Sounds/beep"));  // the current engine's
}

// Adds no system in the setup, because each test must set the driver variable first.
class DeviceAudio : public audio_test::SoundFolder {};

// A missing device is no error: the system turns silent, writes a single information line and
// still accepts sounds.
TEST_F(DeviceAudio, NoDeviceFallsBackToSilenceWithOneInformationLine) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  Platform::LogCapture log;
  Platform::Engine engine(1);
  auto& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Device);
  EXPECT_TRUE(audio.silent());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, LogLevel::Information);
  EXPECT_NE(log.entries()[0].text.find("[Audio] No sound device"), std::string::npos);
  EXPECT_TRUE(audio.PlayEffect("Sounds/beep"));
}

TEST_F(DeviceAudio, UnreadableSoundIsAnErrorNamingIt) {
  // SDL's dummy driver opens without hardware, so the real mixer backend runs here.
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(root() / "Sounds" / "broken.wav") << "not a sound at all";
  Platform::Engine engine(1);
  auto& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Device);
  ASSERT_FALSE(audio.silent());
  EXPECT_EQ(audio.backendName(), "SDL2_mixer");
  std::string error;
  EXPECT_FALSE(audio.Preload("Sounds/broken", &error));
  EXPECT_NE(error.find("Sounds/broken"), std::string::npos) << error;
  // One broken file does not spoil the system: the next sound loads and plays.
  EXPECT_TRUE(audio.Preload("Sounds/beep", &error)) << error;
  EXPECT_TRUE(audio.PlayEffect("Sounds/beep"));
  EXPECT_EQ(audio.effectsPlaying(), 1);
}

TEST_F(DeviceAudio, SecondSystemWhileTheDeviceIsHeldPlaysSilently) {
  const ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Platform::Engine engine(1);
  auto& first = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Device);
  ASSERT_FALSE(first.silent());
  // Declared last and so destroyed first, while the first engine still holds the device.
  Platform::Engine nested(2);
  auto& second = nested.AddSystem<AudioSystem>(nested, AudioSystem::Output::Device);
  EXPECT_TRUE(second.silent());
}

}  // namespace

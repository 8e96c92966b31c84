/*
 * Checks the sound player on a silent output that still keeps time, so playback can be counted
 * without a device. Effects asked for by key are looked up in the asset table, queued in
 * pendingSounds without duplicates, and started during the frame; one-shot sounds skip the queue.
 * Music follows a separate wanted flag, which PlayBgm changes and a new clip respects. The
 * fixture's first frame must run before keys can be found, since that frame builds the table.
 */
#include "core/game_sound_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace {

using Client::GameSoundAssetData;
using Client::Base::GameSoundManager;
using Platform::AudioSystem;

constexpr float kFrame = 1.f / 60;

// The sound player as the main scene sets it up, on the silent output and the game's own
// sounds: the silent output plays each sound for its length, so the number of effects
// playing right after a frame is the number that frame started.
struct SoundPlayer : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so the audio system exists before
  // the manager is created. The other two are references to objects held by the engine.
  Platform::Engine engine{1};
  AudioSystem& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
  GameSoundManager& sound = GameSoundManager::Create(engine);

  void SetUp() override { engine.Frame(kFrame); }  // Start builds the key table
};

// No test code asks for music here; the fixture's single frame is enough to start it.
TEST_F(SoundPlayer, MusicLoopPlaysByItselfOnceTheSceneStarts) {
  EXPECT_EQ(GameSoundManager::instance, &sound);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.music().path(), "Sounds/music_loop");
  EXPECT_EQ(sound.bgmSoundClip(), audio.music());
  EXPECT_FLOAT_EQ(sound.bgmVolume(), GameSoundManager::kMusicVolume);
  EXPECT_FLOAT_EQ(sound.fxVolume(), GameSoundManager::kEffectsVolume);
}

TEST_F(SoundPlayer, EveryKeyOfTheGameMapsToItsSound) {
  for (const auto& entry : GameSoundAssetData::StandardEntries()) {
    const auto clip = sound.assetData().GetAudisoClipByKey(entry.key);
    // The clip must exist before its path is read. A length above zero shows that sound data was
    // really loaded.
    ASSERT_TRUE(clip) << entry.key;
    EXPECT_EQ(clip.path(), entry.path);
    EXPECT_GT(clip.length(), 0.f) << entry.key;
  }
}

TEST_F(SoundPlayer, RepeatedRequestsInOneFramePlayEachSoundOnce) {
  // Duplicates are dropped when requested, not when played, so the queue already holds two
  // entries, in the order of first request.
  for (int i = 0; i < 3; ++i) sound.PlayFXSound(GameSoundAssetData::kDamageBrick);
  sound.PlayFXSound(GameSoundAssetData::kGainCoin);
  ASSERT_EQ(sound.pendingSounds().size(), 2u);
  EXPECT_EQ(sound.pendingSounds()[0].path(), "Sounds/damage_brick");
  engine.Frame(kFrame);
  EXPECT_EQ(audio.effectsPlaying(), 2);
  EXPECT_TRUE(sound.pendingSounds().empty());
  // The next frame starts nothing new: the requests were used up.
  const int before = audio.effectsPlaying();
  engine.Frame(kFrame);
  EXPECT_LE(audio.effectsPlaying(), before);
}

TEST_F(SoundPlayer, RequestsDuringTheFrameAreHeardInThatFrame) {
  // Plays a sound from inside Update. To hear it in the same frame, the manager has to empty its
  // queue after the components' Update calls.
  struct Requester : Platform::Component {
    void Update() override { GameSoundManager::instance->PlayFXSound(GameSoundAssetData::kGainBall); }
  };
  engine.CreateGameObject("rules").AddComponent<Requester>();
  engine.Frame(kFrame);
  EXPECT_EQ(audio.effectsPlaying(), 1);
}

TEST_F(SoundPlayer, WithEffectsOffRequestsAreDroppedNotDelayed) {
  sound.EnableFxSound(false);
  sound.PlayFXSound(GameSoundAssetData::kGainCoin);
  engine.Frame(kFrame);
  EXPECT_EQ(audio.effectsPlaying(), 0);
  // Turning effects back on must not bring out the request made while they were off.
  sound.EnableFxSound(true);
  engine.Frame(kFrame);
  EXPECT_EQ(audio.effectsPlaying(), 0);
  sound.PlayFXSound(GameSoundAssetData::kGainCoin);
  engine.Frame(kFrame);
  EXPECT_EQ(audio.effectsPlaying(), 1);
}

// A key without a sound is ignored without a log entry, so a mistyped key shows up only as
// silence.
TEST_F(SoundPlayer, UnknownAndEmptyKeysAreIgnored) {
  Platform::LogCapture log;
  sound.PlayFXSound("KEY_NOT_THERE");
  sound.PlayFXSound("");
  EXPECT_TRUE(sound.pendingSounds().empty());
  engine.Frame(kFrame);
  EXPECT_EQ(audio.effectsPlaying(), 0);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(SoundPlayer, MusicOffTwiceStopsOnceAndOnAgainRestarts) {
  sound.PlayBgm(true);  // wanted from the start: nothing changes
  EXPECT_TRUE(audio.musicPlaying());
  sound.PlayBgm(false);
  EXPECT_FALSE(audio.musicPlaying());
  // Started behind the player's back: a second "off" is no request at all.
  audio.PlayMusic(sound.bgmSoundClip());
  // PlayBgm compares with the wanted flag, not with what the audio system is doing. The flag is
  // already false, so this call leaves the directly started music running.
  sound.PlayBgm(false);
  EXPECT_TRUE(audio.musicPlaying());
  audio.StopMusic();
  sound.PlayBgm(true);
  EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(SoundPlayer, NewMusicClipFollowsWhetherMusicIsWanted) {
  const auto other = audio.Load("Sounds/gain_coin");
  sound.PlayBgm(false);
  // While music is off the new clip is just stored; the PlayBgm call below starts it.
  sound.SetBgmSoundClip(other);
  EXPECT_EQ(sound.bgmSoundClip(), other);
  EXPECT_FALSE(audio.musicPlaying());
  sound.PlayBgm(true);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(audio.music(), other);
  audio.StopMusic();
  // Setting the clip already in use returns early, so it does not restart music that was stopped
  // directly on the audio system.
  sound.SetBgmSoundClip(other);  // the same clip: nothing happens
  EXPECT_FALSE(audio.musicPlaying());
}

TEST_F(SoundPlayer, StopFxSoundSilencesTheEffectsAndOneShotsOverlap) {
  // Both copies of one sound play at once and count before any frame has run, unlike keyed
  // requests. The empty clip adds nothing, and StopFxSound leaves the music alone.
  sound.PlayOneShotSound(audio.Load("Sounds/gain_coin"));
  sound.PlayOneShotSound(audio.Load("Sounds/gain_coin"));
  sound.PlayOneShotSound({});
  EXPECT_EQ(audio.effectsPlaying(), 2);
  sound.StopFxSound();
  EXPECT_EQ(audio.effectsPlaying(), 0);
  EXPECT_TRUE(audio.musicPlaying());
}

TEST_F(SoundPlayer, DestroyingClearsTheInstanceAndStopsTheMusic) {
  sound.EnableFxSound(false);
  sound.PlayFXSound(GameSoundAssetData::kGainCoin);
  engine.Destroy(&sound.gameObject());
  // The frame carries out the destruction. From here on the sound reference is dangling, so the
  // checks use the static instance and the audio system.
  engine.Frame(kFrame);
  EXPECT_EQ(GameSoundManager::instance, nullptr);
  EXPECT_FALSE(audio.musicPlaying());
}

TEST(GameSoundAssetData, LookupIsEmptyUntilInitAndKeepsTheFirstOfATwiceListedKey) {
  Platform::Engine engine{1};
  auto& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
  // The same key is listed with two clips. Init keeps the first and names the key in the log;
  // before Init and after UnInit the lookup finds nothing.
  GameSoundAssetData data({{"KEY_A", audio.Load("Sounds/gain_coin")}, {"KEY_A", audio.Load("Sounds/gain_ball")}});
  EXPECT_FALSE(data.GetAudisoClipByKey("KEY_A"));
  Platform::LogCapture log;
  data.Init();
  EXPECT_EQ(data.GetAudisoClipByKey("KEY_A").path(), "Sounds/gain_coin");
  EXPECT_TRUE(log.ContainsText("KEY_A"));
  data.UnInit();
  EXPECT_FALSE(data.GetAudisoClipByKey("KEY_A"));
}

TEST(GameSoundManagerPreload, AMissingSoundIsReportedByItsName) {
  // The process id keeps test runs going on at the same time out of each other's directory, which
  // gets every shipped sound except gain_ball.wav.
  const auto root = std::filesystem::temp_directory_path() / ("volley_sounds_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Sounds");
  const auto shipped = std::filesystem::path(VOLLEY_SOURCE_ASSETS) / "Sounds";
  for (const auto& file : std::filesystem::directory_iterator(shipped))
    if (file.path().filename() != "gain_ball.wav")
      std::filesystem::copy_file(file.path(), root / "Sounds" / file.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  // The resource root is global, so it is saved here and put back before the second half and any
  // later test.
  const auto old_root = Platform::Resources::Root();
  Platform::Resources::SetRoot(root);
  {
    Platform::Engine engine{1};
    auto& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
    std::string error;
    // EXPECT is used because a failed ASSERT would leave the test before the root is restored and
    // the directory removed.
    EXPECT_FALSE(GameSoundManager::PreloadSounds(audio, &error));
    EXPECT_NE(error.find("Sounds/gain_ball"), std::string::npos) << error;
  }
  Platform::Resources::SetRoot(old_root);
  std::filesystem::remove_all(root);
  Platform::Engine engine{1};
  auto& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Silent);
  std::string error;
  EXPECT_TRUE(GameSoundManager::PreloadSounds(audio, &error)) << error;
}

}  // namespace

// The mixer really mixes: SDL's disk driver writes what would reach the speakers to a file.
#include "platform/audio/mixer_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "audio_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace {

using Platform::AudioSystem;
using audio_test::ScopedEnv;

class DiskOutput : public audio_test::SoundFolder {
 protected:
  struct Output {
    std::size_t bytes = 0;
    std::size_t loud_samples = 0;  // 16-bit samples away from silence
  };

  // Runs `play` on a device that writes to a file, lets it sound for a while, and reads back
  // what was written.
  Output Record(const std::function<void(AudioSystem&)>& play) {
    const auto file = root() / "out.raw";
    {
      const ScopedEnv driver("SDL_AUDIODRIVER", "disk");
      const ScopedEnv target("SDL_DISKAUDIOFILE", file.string());
      Platform::Engine engine(1);
      auto& audio = engine.AddSystem<AudioSystem>(engine, AudioSystem::Output::Device);
      EXPECT_FALSE(audio.silent());
      play(audio);
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }  // closing the device flushes the file
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Output out;
    out.bytes = bytes.size();
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                    (static_cast<unsigned char>(bytes[i + 1]) << 8));
      if (sample > 256 || sample < -256) ++out.loud_samples;
    }
    std::printf("  %zu bytes written, %zu loud samples\n", out.bytes, out.loud_samples);
    return out;
  }
};

TEST_F(DiskOutput, PlayedEffectReachesTheOutput) {
  const Output out = Record([](AudioSystem& audio) { EXPECT_TRUE(audio.PlayEffect("Sounds/beep")); });
  ASSERT_GT(out.bytes, 0u);
  // A 0.1 s tone at 44100 Hz in stereo: thousands of samples well away from zero.
  EXPECT_GT(out.loud_samples, 2000u);
}

TEST_F(DiskOutput, MusicReachesTheOutput) {
  const Output out = Record([](AudioSystem& audio) { EXPECT_TRUE(audio.PlayMusic("Sounds/tune", true)); });
  EXPECT_GT(out.loud_samples, 2000u);
}

TEST_F(DiskOutput, NothingPlayedOrVolumeZeroIsSilence) {
  const Output idle = Record([](AudioSystem&) {});
  EXPECT_GT(idle.bytes, 0u);
  EXPECT_EQ(idle.loud_samples, 0u);
  const Output muted = Record([](AudioSystem& audio) {
    audio.SetEffectsVolume(0);
    EXPECT_TRUE(audio.PlayEffect("Sounds/beep"));
  });
  EXPECT_EQ(muted.loud_samples, 0u);
}

}  // namespace

/*
 * Gives audio tests a private resources folder with two short generated tones. SetUp writes the
 * files before pointing Resources at the folder, and TearDown restores the earlier root before
 * deleting it, so later tests never see a root that is gone.
 */
#pragma once
// A scratch resources folder with generated sounds, and environment settings restored after
// the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "support/scoped_env.h"

namespace audio_test {

// A 16-bit mono PCM WAV holding a sine tone.
inline void WriteTone(const std::filesystem::path& file, float seconds, float hertz = 440, int rate = 44100,
                      float amplitude = 0.5f) {
  // The fraction is dropped: 0.1 seconds at 44100 gives 4410 samples, or 8820 data bytes.
  const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
  const std::uint32_t data_bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  // Values go out in the machine's own byte order, so a valid WAV needs a little-endian host.
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
  // header make 36.
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double phase = 2 * 3.14159265358979 * hertz * i / rate;
    // Amplitude must stay within 1, or the peak no longer fits 16 bits.
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(phase)))));
  }
}

using Testing::ScopedEnv;

class SoundFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name keep parallel runs out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("volley_audio_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(root_ / "Sounds");
    WriteTone(root_ / "Sounds" / "beep.wav", 0.1f);
    WriteTone(root_ / "Sounds" / "tune.wav", 0.5f, 220);
    old_root_ = Platform::Resources::Root();
    Platform::Resources::SetRoot(root_);
  }
  void TearDown() override {
    Platform::Resources::SetRoot(old_root_);
    // With an error code remove_all does not throw on a file system error, so failed cleanup
    // cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path old_root_;
};

}  // namespace audio_test

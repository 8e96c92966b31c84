/*
 * Checks that the play time of a sound file can be worked out from the bytes in it. The fixture
 * gives a test its own temporary folder and turns a file name into a clip that points into it; the
 * tests write WAV or Ogg bytes there and compare the reported length. Readable files must give
 * samples over rate, while text, cut-off, empty and absent files must give exactly 0.
 */
#include "platform/audio/silent_audio_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_clip_data.h"

namespace {

struct WavShape {
  int channels;
  int bits;
  int rate;
  std::uint32_t frames;
  bool list_chunk_first;  // an odd-sized metadata chunk between the format and the samples
};

// A PCM WAV of silence in the given shape.
void WriteWav(const std::filesystem::path& file, const WavShape& shape) {
  // Bytes per frame, one sample for each channel: 2 channels of 16 bits give 4, so 22050 frames
  // make 88200 bytes of data.
  const std::uint32_t block = static_cast<std::uint32_t>(shape.channels * shape.bits / 8);
  const std::uint32_t data_bytes = shape.frames * block;
  const std::string list("LIST\x05\0\0\0INFOx\0", 14);  // five bytes and the pad byte
  std::ofstream out(file, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 4 bytes of WAVE, 24 of format chunk and 8 of
  // data header make 36, then the samples and the optional list chunk.
  u32(36 + data_bytes + (shape.list_chunk_first ? static_cast<std::uint32_t>(list.size()) : 0));
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(shape.channels));
  u32(static_cast<std::uint32_t>(shape.rate));
  u32(static_cast<std::uint32_t>(shape.rate) * block);
  u16(static_cast<std::uint16_t>(block));
  u16(static_cast<std::uint16_t>(shape.bits));
  if (shape.list_chunk_first) out.write(list.data(), static_cast<std::streamsize>(list.size()));
  out.write("data", 4);
  u32(data_bytes);
  // 8-bit WAV samples are unsigned with their middle at 0x80; 16-bit ones are signed and rest at
  // 0.
  const std::string silence(data_bytes, shape.bits == 8 ? '\x80' : '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class WavLength : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("volley_wav_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Platform::AudioClipData Clip(const std::string& name) const {
    Platform::AudioClipData clip;
    clip.file = folder_ / name;
    return clip;
  }
  std::filesystem::path folder_;
};

TEST_F(WavLength, IsTheSampleCountOverTheRateWhateverTheShape) {
  const struct {
    WavShape shape;
    float seconds;
  } cases[] = {
      {{1, 16, 44100, 4410, false}, 0.1f},
      {{2, 16, 22050, 22050, false}, 1.f},
      {{2, 8, 8000, 2000, false}, 0.25f},
      {{1, 16, 48000, 24000, true}, 0.5f},
  };
  for (const auto& c : cases) {
    const auto clip = Clip("sound.wav");
    WriteWav(clip.file, c.shape);
    std::printf("%d channel(s), %d bits, %d Hz, %u frames: %.4f s\n", c.shape.channels, c.shape.bits, c.shape.rate,
                c.shape.frames, Platform::WavFileLength(clip));
    EXPECT_NEAR(Platform::WavFileLength(clip), c.seconds, 1e-4f) << c.shape.channels << " " << c.shape.bits;
  }
}

TEST_F(WavLength, IsZeroForWhatIsNoWav) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text.wav", "not a sound at all"},
      {"cut.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16)},
      {"empty.wav", ""},
  };
  for (const auto& c : cases) {
    const auto clip = Clip(c.name);
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before its length is read.
    std::ofstream(clip.file, std::ios::binary) << c.bytes;
    EXPECT_EQ(Platform::WavFileLength(clip), 0.f) << c.name;
  }
  EXPECT_EQ(Platform::WavFileLength(Clip("absent.wav")), 0.f);
}

TEST_F(WavLength, AnOggVorbisFileIsTheLastPagesSampleCountOverTheRate) {
  // The game's own level-up jingle: 0.85 s at 44100 Hz.
  Platform::AudioClipData jingle;
  jingle.file = std::filesystem::path(VOLLEY_SOURCE_ASSETS) / "Sounds/next_level.ogg";
  EXPECT_NEAR(Platform::VorbisFileLength(jingle), 0.85f, 1e-3f);

  // In the identification header, 4 bytes of version, 1 of channels and 4 of rate follow the name.
  // Two zero bytes therefore stop short of the rate, and nine give a complete rate of 0, which
  // must not be divided by.
  const std::string kPage = "OggS" + std::string(10, '\0');  // the start of a page
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text.ogg", "not a sound at all"},
      {"header-cut.ogg", kPage + "\x01vorbis" + std::string(2, '\0')},
      {"zero-rate.ogg", kPage + "\x01vorbis" + std::string(9, '\0')},
      {"empty.ogg", ""},
  };
  for (const auto& c : cases) {
    const auto clip = Clip(c.name);
    std::ofstream(clip.file, std::ios::binary) << c.bytes;
    EXPECT_EQ(Platform::VorbisFileLength(clip), 0.f) << c.name;
  }
  EXPECT_EQ(Platform::VorbisFileLength(Clip("absent.ogg")), 0.f);
}

}  // namespace

/*
 * Feeds whole, damaged and hand-built files to PngDamage and WavDamage, which return an empty text
 * for a whole file and otherwise a description of the damage. The good samples are real assets
 * from the source tree; most damaged ones are derived from them in memory, so nothing on disk
 * changes.
 */
#include "platform/asset_check.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Asset(const char* file) {
  // Binary mode keeps the bytes exact. A file that cannot be opened reads as empty, which the size
  // checks in the test catch.
  std::ifstream in(std::filesystem::path(VOLLEY_SOURCE_ASSETS) / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::string Le32(std::uint32_t value) {
  std::string bytes(4, '\0');
  // The lowest byte goes first, as RIFF sizes require: 16 becomes 10 00 00 00 in hex.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

// A RIFF WAVE file of the given chunks (each an id and its data; odd ones are padded).
std::string Wav(std::initializer_list<std::pair<std::string, std::string>> chunks) {
  // The RIFF size counts the WAVE tag, so the tag belongs to the body being measured.
  std::string body = "WAVE";
  for (const auto& [id, data] : chunks) body += id + Le32(static_cast<std::uint32_t>(data.size())) + data;
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(AssetCheck, WholeFilesPassAndDamageIsNamed) {
  const std::string png = Asset("Sprites/brick.png");
  const std::string wav = Asset("Sounds/gain_coin.wav");
  ASSERT_GT(png.size(), 100u);
  ASSERT_GT(wav.size(), 100u);
  std::string flipped = png;
  // Flipping one bit keeps the length unchanged, so only the checksum can reveal it.
  flipped[png.size() / 2] = static_cast<char>(flipped[png.size() / 2] ^ 0x10);
  const std::string format(16, '\1');
  // The end chunk of a PNG is 12 bytes, namely length, type and checksum of four each with no
  // data, hence the size() - 12 below.
  const struct {
    const char* name;
    bool png;
    std::string bytes;
    const char* damage;  // empty: whole
  } cases[] = {
      {"a shipped picture", true, png, ""},
      {"a picture cut in half", true, png.substr(0, png.size() / 2), "cut short"},
      {"a picture without its end chunk", true, png.substr(0, png.size() - 12), "no end chunk"},
      {"a picture with one bit changed", true, flipped, "checksum"},
      {"no picture at all", true, std::string(3000, 'Z'), "no PNG signature"},
      {"a shipped sound", false, wav, ""},
      {"a sound cut in half", false, wav.substr(0, wav.size() / 2), "cut short"},
      {"a sound without data", false, Wav({{"fmt ", format}}), "no sound data"},
      // The odd chunk's pad byte lies past the end: read as the end, not beyond it.
      {"an odd chunk last", false, Wav({{"fmt ", format}, {"LIST", "abc"}}), "no sound data"},
      {"data before its format", false, Wav({{"data", "ab"}}), "before its format"},
      {"no sound at all", false, std::string(3000, 'Z'), "no RIFF WAVE header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damage = c.png ? Platform::PngDamage(c.bytes) : Platform::WavDamage(c.bytes);
    if (*c.damage == '\0') {
      EXPECT_EQ(damage, "");
    } else {
      EXPECT_NE(damage.find(c.damage), std::string::npos) << damage;
    }
  }
}

}  // namespace

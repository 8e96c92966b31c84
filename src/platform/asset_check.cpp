/*
 * Walks the chunks of PNG and WAV data without decoding them, and answers with an empty string for
 * a whole file or a short reason for a damaged one. FileDamage picks the checker by extension and
 * hands it the whole file, read into memory. The byte-order readers do no bounds check, so a
 * checker has to establish that the bytes are there before each call.
 */
#include "platform/asset_check.h"

#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/format.h"

namespace Platform {
namespace {

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
  // Going through unsigned char keeps a byte such as 0x89 from being sign-extended where char is
  // signed, which would set the bits above it.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

}  // namespace

std::string PngDamage(std::string_view bytes) {
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.starts_with(kSignature)) return "no PNG signature";
  std::size_t at = kSignature.size();
  bool header = false, image_data = false;
  while (true) {
    // A chunk: its data's length, its type, the data, a CRC-32 of type and data.
    if (bytes.size() - at < 12) return Format("cut short at byte {0} (no end chunk)", bytes.size());
    const std::uint32_t length = BigEndian32(bytes, at);
    const std::string_view type = bytes.substr(at + 4, 4);
    // The test above left at least 12 bytes, so this subtraction cannot wrap, while adding a huge
    // length to `at` could where size_t has 32 bits.
    if (length > bytes.size() - at - 12)
      return Format("cut short in the {0} chunk at byte {1} ({2} of its {3} bytes)", type, at, bytes.size() - at - 12,
                    length);
    const std::string_view typed_data = bytes.substr(at + 4, 4 + length);
    if (SDL_crc32(0, typed_data.data(), typed_data.size()) != BigEndian32(bytes, at + 8 + length))
      return Format("the {0} chunk at byte {1} is damaged (its checksum does not match)", type, at);
    if (!header && type != "IHDR") return "does not begin with an image header";
    header = true;
    image_data |= type == "IDAT";
    at += 12 + length;
    // Bytes after the end chunk are not looked at.
    if (type == "IEND") return image_data ? std::string() : "holds no image data";
  }
}

std::string WavDamage(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return "no RIFF WAVE header";
  const std::uint32_t riff_size = LittleEndian32(bytes, 4);
  // The announced size leaves out the first 8 bytes: 136 announced means 144 in the file. Extra
  // bytes are accepted.
  if (riff_size > bytes.size() - 8)
    return Format("cut short: {0} bytes of the {1} its header announces", bytes.size(), std::uint64_t{riff_size} + 8);
  std::size_t at = 12;
  bool format = false;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = LittleEndian32(bytes, at + 4);
    if (size > bytes.size() - at - 8)
      return Format("cut short in the \"{0}\" chunk: {1} of its {2} bytes", id, bytes.size() - at - 8, size);
    if (id == "fmt ") format = true;
    if (id == "data") return format ? std::string() : "sound data before its format";
    // A 5-byte chunk moves on by 8 + 5 + 1 = 14. Without its padding byte `at` lands one past the
    // end, so the loop adds to `at` instead of subtracting it from the size.
    at += 8 + size + (size & 1);  // chunks start on even bytes
  }
  return format ? "no sound data" : "no format chunk";
}

std::string FileDamage(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension != ".png" && extension != ".wav") return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return Format("cannot be read: {0}", std::strerror(errno));
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  return extension == ".png" ? PngDamage(bytes) : WavDamage(bytes);
}

}  // namespace Platform

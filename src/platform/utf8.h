#pragma once
// The one UTF-8 decoder of the engine: labels lay out code points, the JSON writer escapes
// them. Strict: overlong forms, surrogates, values past U+10FFFF and cut-short sequences are
// no UTF-8. Small enough to inline where the JSON writer escapes a saved text; the Debian
// libraries that decode UTF-8 either throw on a bad byte (utfcpp) or are far larger (ICU).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct Utf8Char {
  char32_t code = 0;
  std::size_t length = 0;  // bytes; 0 when the bytes at the start are no UTF-8
};

// The character at the start of `text` (which is not empty).
inline Utf8Char DecodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return {};
  }
  if (length > text.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(k) & 0x3Fu);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// Every character of `text`; a byte that is no UTF-8 stands as U+FFFD, one per byte, so a
// damaged text shows where it is damaged instead of losing the rest.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

// Appends the character's UTF-8 bytes (a surrogate or a value past U+10FFFF as U+FFFD).
void AppendUtf8(char32_t code, std::string& out);

}  // namespace Platform

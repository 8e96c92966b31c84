/*
 * Converts whole texts to code points by repeating the single-character decoder, and code points
 * back to bytes.
 */
#include "platform/utf8.h"

namespace Platform {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  while (!text.empty()) {
    const Utf8Char next = DecodeUtf8(text);
    out.push_back(next.length == 0 ? U'\uFFFD' : next.code);
    // A length of 0 marks a bad byte; stepping over one byte keeps the loop moving.
    text.remove_prefix(next.length == 0 ? 1 : next.length);
  }
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = U'\uFFFD';
  const auto put = [&](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

}  // namespace Platform

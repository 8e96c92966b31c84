#include "server/player_name.h"

#include <cstdint>
#include <optional>

namespace Server {
namespace {

constexpr int kMaxCharacters = 16;

// The next code point of well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF), none for anything else.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t* at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(*at);
  int length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    value = lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (*at + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(*at + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  if ((length == 3 && value < 0x800) || (length == 4 && (value < 0x10000 || value > 0x10FFFF)) ||
      (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  *at += static_cast<std::size_t>(length);
  return value;
}

// Controls, separators of lines and paragraphs, invisible format characters (the
// direction overrides among them), private use and non-characters show nothing or mislead.
bool Printable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  if (c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F))
    return false;
  if (c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return false;
  if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return false;
  return true;
}

}  // namespace

std::string CheckName(std::string_view given, std::string* reason) {
  while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
  while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
  if (given.empty()) {
    *reason = "the name is empty";
    return "";
  }
  int characters = 0;
  for (std::size_t at = 0; at < given.size();) {
    const std::optional<char32_t> c = NextCodePoint(given, &at);
    if (!c) {
      *reason = "the name is not valid UTF-8";
      return "";
    }
    if (!Printable(*c)) {
      *reason = "the name holds a character that cannot be shown";
      return "";
    }
    if (++characters > kMaxCharacters) {
      *reason = "the name is longer than 16 characters";
      return "";
    }
  }
  return std::string(given);
}

}  // namespace Server

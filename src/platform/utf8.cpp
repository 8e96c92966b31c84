/*
 * Splits text into code points; a zero length must still drop one byte, or the loop never ends.
 */
#include "platform/utf8.h"

namespace Platform {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  while (!text.empty()) {
    const Utf8Char next = DecodeUtf8(text);
    out.push_back(next.length == 0 ? U'\uFFFD' : next.code);
    text.remove_prefix(next.length == 0 ? 1 : next.length);
  }
}

}  // namespace Platform

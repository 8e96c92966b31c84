#include "platform/format.h"

#include <optional>

namespace Platform {
namespace {

// The argument index of the placeholder that starts at pattern[at] ('{'), and where it ends;
// none when the braces there are no placeholder of an argument that was given.
struct Placeholder {
  std::size_t index;
  std::size_t end;  // one past the '}'
};

std::optional<Placeholder> PlaceholderAt(std::string_view pattern, std::size_t at, std::size_t count) {
  std::size_t index = 0;
  std::size_t k = at + 1;
  for (; k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9'; ++k) {
    index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
    if (index >= count) {  // also keeps a long run of digits from wrapping round
      while (k < pattern.size() && pattern[k] >= '0' && pattern[k] <= '9') ++k;
      return std::nullopt;
    }
  }
  if (k == at + 1 || k == pattern.size() || pattern[k] != '}') return std::nullopt;
  return Placeholder{index, k + 1};
}

}  // namespace

std::string FormatArgs(std::string_view pattern, fmt::format_args args, std::size_t count) {
  // libfmt reads the same {N}; every other brace is doubled so that it stands for itself.
  std::string translated;
  translated.reserve(pattern.size() + 8);
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == '{') {
      if (const auto placeholder = PlaceholderAt(pattern, i, count)) {
        translated += '{';
        translated += std::to_string(placeholder->index);  // "{01}" as libfmt reads it
        translated += '}';
        i = placeholder->end;
        continue;
      }
      translated += "{{";
    } else if (c == '}') {
      translated += "}}";
    } else {
      translated += c;
    }
    ++i;
  }
  return fmt::vformat(translated, args);
}

}  // namespace Platform

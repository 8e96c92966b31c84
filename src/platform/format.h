#pragma once
// Positional text formatting in the "{0} and {1}" style used by the game's log lines and
// keyed JSON members ("stage_id_{0}"). g++ 12 has no <format>, and this is all we need.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

std::string FormatIndexed(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatIndexed(pattern, {ToText(args)...});
}

}  // namespace Platform

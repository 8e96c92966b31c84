#pragma once
// Positional text formatting in the "{0} and {1}" style of the game's log lines and keyed
// JSON members ("stage_id_{0}"). libfmt writes the values; the pattern keeps the game's
// rules: {N} is argument N (any number of digits, {10} is the eleventh), and a placeholder
// with no argument behind it ("{2}" given two) or a brace that opens none ("{x}", "a { b")
// stays in the text as written, where libfmt alone would throw.
#include <fmt/core.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace Platform {

std::string FormatArgs(std::string_view pattern, fmt::format_args args, std::size_t count);

namespace format_detail {
// A value libfmt has no formatter for is written with its operator<<. (Streamed here rather
// than with fmt::streamed, which would pull all of libfmt's formatting into every includer.)
template <typename T>
decltype(auto) Formattable(const T& value) {
  if constexpr (fmt::is_formattable<T>::value) {
    return (value);
  } else {
    std::ostringstream out;
    out << value;
    return out.str();
  }
}
}  // namespace format_detail

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatArgs(pattern, fmt::make_format_args(format_detail::Formattable(args)...), sizeof...(Args));
}

}  // namespace Platform

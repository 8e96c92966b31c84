#pragma once
// Floating-point numbers to and from decimal text, always with a point whatever the
// machine's language settings, and with the same text from every C library we build on.
// The writers give exactly what std::to_chars gives; the readers read what
// std::from_chars reads in its general format. Both rest on the C library's correctly
// rounded printf and strtod, which glibc and musl share.
#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The shortest text that reads back as the same double, as std::to_chars(first, last, value)
// writes it: plain or exponent form, whichever is shorter, the plain one on a tie
// ("100", "0.001", "1e+22", "1.5e-07", "-0", "inf", "nan").
std::string ShortestText(double value);

// printf's "%.*g" / "%.*G" (upper) and "%.*f" with a point: std::to_chars' general and
// fixed formats with a precision.
std::string GeneralText(double value, int precision, bool upper = false);
std::string FixedText(double value, int decimals);

enum class DecimalRead {
  Ok,
  Invalid,   // no number at the start of the text
  TooLarge,  // beyond the type's range; the value is left alone
  TooSmall,  // not zero, but too small for the type even as a subnormal; the value is left alone
};

// Reads the longest number at the start of `text`: an optional '-', digits with an
// optional point and fraction (or a point and a fraction), and an optional exponent.
// No blanks, no '+' in front, no hexadecimal, infinity or NaN. `*used` (when given) gets
// the count of characters read. Rounds correctly to the nearest value of the type.
DecimalRead ReadDecimal(std::string_view text, double& value, std::size_t* used = nullptr);
DecimalRead ReadDecimal(std::string_view text, float& value, std::size_t* used = nullptr);

}  // namespace Platform

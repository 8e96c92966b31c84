// The number texts of ExtendMethod: counters in thousands ("1.50K"), names in snake case and
// the comparison of doubles by units in the last place that the unit search rests on.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/extend_method.h"

namespace Client {
namespace {

// The "#.00" number form: fifteen significant digits, then rounded half away from zero to
// two decimals; no leading zero before the point.
std::string FormatTwoDecimals(double value) {
  char digits[64];
  std::snprintf(digits, sizeof digits, "%.15g", value);
  std::string text(digits);
  if (text.find_first_of("eEn") != std::string::npos) {
    std::snprintf(digits, sizeof digits, "%.2f", value);
    return digits;
  }
  // A flag, not a one-character string: gcc 12 under the sanitizers warns (falsely) of an
  // overlapping copy when a short literal is assigned here.
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.erase(0, 1);
  const std::size_t point = text.find('.');
  std::string whole = point == std::string::npos ? text : text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');
  const bool round_up = fraction[2] >= '5';
  fraction.resize(2);
  if (round_up) {
    std::string all = whole + fraction;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) all.insert(all.begin(), '1');
    else ++all[static_cast<std::size_t>(i)];
    whole = all.substr(0, all.size() - 2);
    fraction = all.substr(all.size() - 2);
  }
  if (whole == "0") whole.clear();
  return (negative ? "-" : "") + whole + "." + fraction;
}

std::string FormatWholeNumber(double value) {
  if (value == 0) return "0";
  char digits[64];
  if (std::fabs(value) < 1e15) {
    std::snprintf(digits, sizeof digits, "%.0f", value);
  } else {
    std::snprintf(digits, sizeof digits, "%.16E", value);
  }
  return digits;
}

}  // namespace

const std::string (&ExtendMethod::suffixes())[kSuffixCount] {
  static const std::string kSuffixes[kSuffixCount] = {
      "K",  "M",  "G",  "T",  "P",  "E",  "Z",  "Y",  "AA", "BB", "CC", "DD",
      "EE", "FF", "GG", "HH", "II", "JJ", "KK", "LL", "MM", "NN", "OO", "PP",
      "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};
  return kSuffixes;
}

std::string ExtendMethod::ToSnakeCase(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 4);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (i > 0 && std::isupper(c)) out += '_';
    out += static_cast<char>(std::tolower(c));
  }
  return out;
}

int ExtendMethod::CompareDoubleUlps(double x, double y, int ulps_tolerance) {
  std::int64_t bits_x = 0;
  std::int64_t bits_y = 0;
  std::memcpy(&bits_x, &x, sizeof x);
  std::memcpy(&bits_y, &y, sizeof y);
  const bool same_sign = (bits_x < 0) == (bits_y < 0);
  if (same_sign) {
    // Same sign: the subtraction cannot overflow.
    const std::int64_t diff = bits_x - bits_y;
    if ((diff < 0 ? -diff : diff) <= ulps_tolerance) return 0;
  } else if (x == y) {
    return 0;  // +0 and -0
  }
  return x - y > 0 ? 1 : -1;
}

std::string ExtendMethod::ConvertToUnitText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  double base = 1;
  int thousands = 0;
  for (;;) {
    const double next = base * 1000;
    // Past the largest power of a thousand a double holds the powers stop growing; without
    // this the search would never end for the largest values.
    if (!std::isfinite(next)) break;
    if (CompareDoubleUlps(next, value, 4) == 1) break;
    base = next;
    ++thousands;
  }
  if (value < 1000 && thousands == 0) return FormatWholeNumber(std::nearbyint(value));
  const std::string scaled = FormatTwoDecimals(value / base);
  if (thousands >= 1 && thousands <= static_cast<int>(kSuffixCount))
    return scaled + suffixes()[thousands - 1];
  return Platform::Format("{0}E+{1}", scaled, 3 * thousands);
}

}  // namespace Client

#include "platform/decimal_text.h"

#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Platform {
namespace {

// printf and strtod follow the thread's numeric locale: they run under the "C" one here,
// so a machine set to write "1,5" still reads and writes "1.5".
class CLocale {
 public:
  CLocale() : previous_(uselocale(Get())) {}
  ~CLocale() { uselocale(previous_); }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

 private:
  static locale_t Get() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
  }
  locale_t previous_;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number's significant digits (no trailing zeros) and decimal exponent of the first
// one, with the fewest digits that read back as `value`; of two such, the nearer.
struct Digits {
  std::string digits;
  int exponent = 0;
};

Digits Parse(const char* text) {  // printf's "%.*e" form, without the sign
  Digits out;
  const char* p = text;
  for (; *p != 'e'; ++p)
    if (IsDigit(*p)) out.digits += *p;
  out.exponent = std::atoi(p + 1);
  return out;
}

bool ReadsBack(const Digits& d, double magnitude) {
  const std::string text = d.digits.substr(0, 1) + "." + d.digits.substr(1) + "e" + std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr) == magnitude;
}

// The same count of digits, one unit higher in the last digit.
Digits OneUp(Digits d) {
  int i = static_cast<int>(d.digits.size()) - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    d.digits.pop_back();
    ++d.exponent;
  }
  return d;
}

Digits ShortestDigits(double magnitude) {
  // Below a power of two the next double is half as far as above it: there the nearest
  // decimal of a length may fall outside while the one above still reads back.
  int binary_exponent = 0;
  const bool power_of_two = std::frexp(magnitude, &binary_exponent) == 0.5;
  char text[40];
  auto with = [&](int significant, Digits* found) {
    std::snprintf(text, sizeof text, "%.*e", significant - 1, magnitude);
    Digits nearest = Parse(text);
    if (ReadsBack(nearest, magnitude)) {
      if (found) *found = std::move(nearest);
      return true;
    }
    if (!power_of_two) return false;
    Digits above = OneUp(std::move(nearest));
    if (!ReadsBack(above, magnitude)) return false;
    if (found) *found = std::move(above);
    return true;
  };
  // A length that reads back means every longer one does (the same digits with a zero
  // more), so the lengths that work form a range starting at the shortest: bisect for it.
  int low = 1, high = 17;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (with(middle, nullptr)) high = middle;
    else low = middle + 1;
  }
  Digits out;
  with(low, &out);
  while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
  return out;
}

std::string Printed(const char* format, int precision, double value) {
  const CLocale c;
  char small[64];
  const int size = std::snprintf(small, sizeof small, format, precision, value);
  if (size < 0) return {};
  if (static_cast<std::size_t>(size) < sizeof small) return std::string(small, static_cast<std::size_t>(size));
  std::string big(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(big.data(), big.size(), format, precision, value);
  big.pop_back();
  return big;
}

// The length of the number at the start of `text` under the grammar ReadDecimal reads.
std::size_t NumberLength(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    std::size_t j = i + 1, fraction = 0;
    while (j < text.size() && IsDigit(text[j])) ++j, ++fraction;
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  return i;
}

// Whether the mantissa of a number text has a digit other than zero.
bool HasNonZeroDigit(std::string_view number) {
  for (const char c : number) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

template <typename T, typename Convert>
DecimalRead Read(std::string_view text, T& value, std::size_t* used, Convert convert) {
  const std::size_t length = NumberLength(text);
  if (used) *used = length;
  if (length == 0) return DecimalRead::Invalid;
  const std::string number(text.substr(0, length));  // strtod needs the end marked
  T result;
  {
    const CLocale c;
    result = convert(number.c_str());
  }
  if (std::isinf(result)) return DecimalRead::TooLarge;
  if (result == 0 && HasNonZeroDigit(number)) return DecimalRead::TooSmall;
  value = result;
  return DecimalRead::Ok;
}

}  // namespace

std::string ShortestText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return sign + "0";

  Digits d;
  {
    const CLocale c;
    d = ShortestDigits(std::fabs(value));
  }
  const int count = static_cast<int>(d.digits.size());

  std::string exponent_form = d.digits.substr(0, 1);
  if (count > 1) {
    exponent_form += '.';
    exponent_form.append(d.digits, 1);
  }
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  exponent_form += d.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) exponent_form += '0';
  exponent_form += std::to_string(magnitude);

  std::string plain;
  if (d.exponent < 0) {
    plain = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
  } else if (d.exponent + 1 >= count) {
    plain = d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - count), '0');
    // A whole number past 2^53 written out in full takes no more characters than its
    // shortest digits padded with zeros, and is exact: the plain form takes it.
    if (d.exponent + 1 > count) {
      const std::string exact = Printed("%.*f", 0, std::fabs(value));
      if (exact.size() <= plain.size()) plain = exact;
    }
  } else {
    const auto whole = static_cast<std::size_t>(d.exponent + 1);
    plain = d.digits.substr(0, whole) + "." + d.digits.substr(whole);
  }
  return sign + (plain.size() <= exponent_form.size() ? plain : exponent_form);
}

std::string GeneralText(double value, int precision, bool upper) {
  return Printed(upper ? "%.*G" : "%.*g", precision, value);
}

std::string FixedText(double value, int decimals) { return Printed("%.*f", decimals, value); }

DecimalRead ReadDecimal(std::string_view text, double& value, std::size_t* used) {
  return Read(text, value, used, [](const char* number) { return std::strtod(number, nullptr); });
}

DecimalRead ReadDecimal(std::string_view text, float& value, std::size_t* used) {
  return Read(text, value, used, [](const char* number) { return std::strtof(number, nullptr); });
}

}  // namespace Platform

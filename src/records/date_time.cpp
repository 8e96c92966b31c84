/*
 * Converts between the local clock, a DateTime and its fixed text. Parse checks the layout first,
 * then the digits, then the ranges, so each step can rely on the one before it.
 */
#include "records/date_time.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Client::Info {
namespace {

// Century years count only when divisible by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12 here, as it indexes the table.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly `digits` decimal digits at `at`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t digits, int& value) {
  if (at + digits > text.size()) return false;
  // from_chars alone would take a minus sign or stop early at a non-digit, so "-1" and "1x" would
  // pass.
  for (std::size_t i = at; i < at + digits; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return std::from_chars(text.data() + at, text.data() + at + digits, value).ec == std::errc();
}

}  // namespace

DateTime DateTime::Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0. A leap second, 60, becomes 59, since Parse
  // refuses 60.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec == 60 ? 59 : local.tm_sec};
}

std::string DateTime::ToText() const {
  char text[32];
  const int length =
      std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
  return std::string(text, static_cast<std::size_t>(length));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  DateTime value;
  if (!ReadDigits(text, 0, 2, value.month) || !ReadDigits(text, 3, 2, value.day) ||
      !ReadDigits(text, 6, 4, value.year) || !ReadDigits(text, 11, 2, value.hour) ||
      !ReadDigits(text, 14, 2, value.minute) || !ReadDigits(text, 17, 2, value.second))
    return std::nullopt;
  // The month is checked before DaysInMonth uses it. 02/29/2024 passes, 02/29/2023 does not. The
  // time parts need no lower bound, because ReadDigits admits no sign.
  if (value.year < 1 || value.month < 1 || value.month > 12 || value.day < 1 ||
      value.day > DaysInMonth(value.year, value.month) || value.hour > 23 || value.minute > 59 || value.second > 59)
    return std::nullopt;
  return value;
}

}  // namespace Client::Info

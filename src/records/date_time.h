#pragma once
// A local date and time to the second, as the save slots keep their creation and save
// times. The text form is fixed ("MM/dd/yyyy HH:mm:ss", the invariant general form), so a
// slot reads back the same on any machine whatever its language settings.
#include <optional>
#include <string>
#include <string_view>

namespace Client::Info {

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  // The least representable date-time, 01/01/0001 00:00:00.
  static constexpr DateTime MinValue() { return {}; }
  static DateTime Now();

  std::string ToText() const;
  // None when the text is not in the form ToText writes or names no real date.
  static std::optional<DateTime> Parse(std::string_view text);

  bool operator==(const DateTime&) const = default;
};

}  // namespace Client::Info

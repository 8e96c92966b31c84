#include <ctime>

#include "server/store.h"

namespace Server {
namespace {

std::string Format(const char* format, std::int64_t unix_seconds) {
  const std::time_t when = static_cast<std::time_t>(unix_seconds);
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, length);
}

}  // namespace

std::string DayOf(std::int64_t unix_seconds) { return Format("%Y-%m-%d", unix_seconds); }

std::string PeriodOf(Span span, std::int64_t unix_seconds) {
  switch (span) {
    case Span::All: return "all";
    case Span::Week: return Format("week:%G-W%V", unix_seconds);
    case Span::Day: return "day:" + DayOf(unix_seconds);
  }
  return "all";
}

Periods PeriodsOf(std::int64_t unix_seconds) {
  return {PeriodOf(Span::All, unix_seconds), PeriodOf(Span::Week, unix_seconds), PeriodOf(Span::Day, unix_seconds)};
}

}  // namespace Server

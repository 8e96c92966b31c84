/*
 * Sends each log line to one receiver: the newest living LogCapture if there is one, otherwise the
 * current sink. Captures register themselves on construction and leave on destruction, so their
 * lifetime alone switches the routing. The verbose flag is read only by the default sink, so
 * captures and replacement sinks get information lines whatever its value.
 */
#include "platform/log.h"

#include <cstdio>
#include <vector>

namespace Platform {
namespace {

bool verbose_log = false;

void WriteToStandardError(LogLevel level, std::string_view text) {
  if (level == LogLevel::Information && !verbose_log) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // The length is passed along because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
  static Log::Sink sink = WriteToStandardError;
  return sink;
}

// The captures alive, oldest first; the newest one takes the lines. Each capture owns its
// place: it leaves wherever it is, so captures may end in any order.
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  if (!Captures().empty()) {
    Captures().back()->Add(level, text);
    return;
  }
  CurrentSink()(level, text);
}

Log::Sink Log::SetSink(Sink sink) {
  // The moved-from sink has an unspecified value, so the next line must assign a new one.
  Sink previous = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
  return previous;
}

void Log::SetVerbose(bool verbose) { verbose_log = verbose; }

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() { std::erase(Captures(), this); }

// Copies the text, as the caller's view may not outlive the call.
void LogCapture::Add(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

bool LogCapture::ContainsText(std::string_view fragment) const {
  for (const auto& entry : entries_)
    if (entry.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level, std::string_view text) const {
  size_t count = 0;
  for (const auto& entry : entries_)
    if (entry.level == level && entry.text == text) ++count;
  return count;
}

}  // namespace Platform

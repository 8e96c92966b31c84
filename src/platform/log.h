#pragma once
// The engine's debug log: three levels, one sink. Tests swap the sink for a LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Information, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Information, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Replaces the sink and returns the previous one. An empty sink restores standard error.
  static Sink SetSink(Sink sink);
  // Information lines are dropped by the default sink unless verbose is on (warnings and
  // errors always reach standard error).
  static void SetVerbose(bool verbose);
};

// Captures every log line written while it is alive (for tests). The newest capture alive
// takes the lines; the sink gets them again once no capture is left.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsText(std::string_view fragment) const;
  size_t Count(LogLevel level, std::string_view text) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  void Add(LogLevel level, std::string_view text);

  std::vector<LogEntry> entries_;
};

}  // namespace Platform

#pragma once
// What one verification found, as the child process reports it to the server.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

struct ChildVerdict {
  bool verified = false;
  std::string reason;
  std::string result_line;
  std::uint64_t seed = 0;
  std::uint64_t first_draws = 0;
  int score = 0;
  int level = 0;
  int turns = 0;
  std::uint64_t frames = 0;
};

std::string VerdictToJson(const ChildVerdict& verdict);
std::optional<ChildVerdict> VerdictFromJson(std::string_view text);

// The child's side: reads a replay of at most `max_bytes` from standard input, plays it as
// the referee and writes the verdict as one JSON line to file descriptor 3. Returns the
// process's exit status.
int RunVerifyChild(std::size_t max_bytes);

}  // namespace Server

/*
 * Carries the result of one verification across a process boundary as a line of JSON. In the
 * child, RunVerifyChild collects the whole replay, passes it to Referee and writes what
 * VerdictToJson makes of the answer. VerdictFromJson turns such text back into a ChildVerdict, or
 * into nothing when it does not fit. The writer and the reader must use the same keys, since the
 * reader requires each of them.
 */
#include "server/verdict.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/referee.h"

namespace Server {

std::string VerdictToJson(const ChildVerdict& verdict) {
  const nlohmann::json json = {{"verified", verdict.verified}, {"reason", verdict.reason},
                               {"result_line", verdict.result_line}, {"seed", verdict.seed},
                               {"first_draws", verdict.first_draws}, {"score", verdict.score},
                               {"level", verdict.level}, {"turns", verdict.turns}, {"frames", verdict.frames}};
  // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
  // Invalid UTF-8 in a reason becomes the replacement character; the default handler would throw
  // instead.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChildVerdict> VerdictFromJson(std::string_view text) {
  // With exceptions turned off, malformed text gives a discarded value, which the object test
  // below also rejects.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  // A missing key makes at() throw and a wrong type makes get() throw; both end in the catch, so
  // no half-filled verdict is returned.
  try {
    ChildVerdict verdict;
    verdict.verified = json.at("verified").get<bool>();
    verdict.reason = json.at("reason").get<std::string>();
    verdict.result_line = json.at("result_line").get<std::string>();
    verdict.seed = json.at("seed").get<std::uint64_t>();
    verdict.first_draws = json.at("first_draws").get<std::uint64_t>();
    verdict.score = json.at("score").get<int>();
    verdict.level = json.at("level").get<int>();
    verdict.turns = json.at("turns").get<int>();
    verdict.frames = json.at("frames").get<std::uint64_t>();
    return verdict;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// Status 0 means that a verdict was delivered, even one that refuses the replay. Status 3 means
// that reading or writing failed or the input was too long.
int RunVerifyChild(std::size_t max_bytes) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(0, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return 3;
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // Checked after each chunk, so the text never outgrows the limit by more than one buffer.
    // Input of exactly max_bytes passes.
    if (text.size() > max_bytes) return 3;
  }
  const ChildVerdict verdict = Referee(text);
  const std::string line = VerdictToJson(verdict) + "\n";
  std::size_t written = 0;
  // A pipe may take only part of the line, so each write continues from the bytes already
  // accepted.
  while (written < line.size()) {
    const ssize_t put = write(3, line.data() + written, line.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return 3;
    written += static_cast<std::size_t>(put);
  }
  return 0;
}

}  // namespace Server

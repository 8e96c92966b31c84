#include "platform/expect.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Platform {

void BrokenExpectation(const char* expectation, const char* file, int line) {
  // The path from src/ on: the same on every machine that builds the game.
  std::string_view shown(file);
  if (const std::size_t at = shown.rfind("/src/"); at != std::string_view::npos) shown.remove_prefix(at + 1);
  // Straight to standard error, past the log's sink: a test's log capture would swallow it.
  std::fprintf(stderr, "error: %.*s:%d: expected %s\n", static_cast<int>(shown.size()), shown.data(), line,
               expectation);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Platform

/*
 * Checks that a replay's window title joins the score from its result JSON with the date and
 * minute from its file name (20270101-030615 gives 2027-01-01 03:06), leaving out whichever part
 * is not there.
 */
#include "app/replay_window_title.h"

#include <gtest/gtest.h>

namespace {

using Client::App::ReplayWindowTitle;

TEST(ReplayWindowTitle, NamesTheScoreAndTheDateOfAKeptReplay) {
  const struct {
    const char* name;
    const char* result;
    const char* file;
    const char* title;
  } cases[] = {
      {"kept", R"({"seed":5,"turns":40,"score":128,"level":128})", "/x/replay-20270101-030615-002.txt",
       "Volley replay: score 128, 2027-01-01 03:06"},
      {"no_result", "", "/x/replay-20261231-235959-001.txt", "Volley replay: 2026-12-31 23:59"},
      {"other_name_missing_file", R"({"score":7})", "/nowhere/my game.txt", "Volley replay: score 7"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplayWindowTitle(c.result, c.file), c.title) << c.name;
}

}  // namespace

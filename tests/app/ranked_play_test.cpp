// What the player is told of a ranked game's verdict.
#include "app/ranked_play.h"

#include <gtest/gtest.h>

namespace {

// While the flag is true, a place above 0 is printed with its thousands separated (1234 gives
// "#1,234"), and the board picks "in the world" or "today"; place 0 gets a line of its own. A
// false flag shows the reason.
TEST(RankedPlayToast, EachVerdictHasItsLine) {
  const struct {
    Platform::Services::RankingOutcome outcome;
    const char* text;
  } cases[] = {
      {{"a1", "ranking", true, 1234, ""}, "Ranked #1,234 in the world"},
      {{"a2", "ranking", true, 1, ""}, "Ranked #1 in the world"},
      {{"a3", "daily", true, 12, ""}, "Ranked #12 today"},
      {{"a4", "ranking", true, 0, ""}, "Verified: your best on the board stays ahead of it"},
      {{"a5", "ranking", false, 0, "the replay does not start on the issued seed"},
       "Not ranked: the replay does not start on the issued seed"},
  };
  for (const auto& c : cases) EXPECT_EQ(Client::App::RankedPlay::OutcomeText(c.outcome), c.text);
}

}  // namespace

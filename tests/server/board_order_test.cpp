// The board's order on each store, against the order written out by hand: score, then the
// earlier game, then the game id. Many players share a score, a day or a moment, so a rank
// counted from the counts per score and per day and the ties, and the neighbours read along
// the index, must land on the same rows as the sorted list, also after a player moved up and
// another left.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "server/server_process.h"
#include "server/store.h"
#include "server/store_test.h"

namespace ServerTest {
namespace {

using Server::BoardRow;

class BoardOrder : public StoreTest {
 protected:
  TempFolder folder;
};

TEST_P(BoardOrder, RanksAndNeighboursFollowScoreThenTimeThenGame) {
  const std::string db = Db();
  const std::unique_ptr<Server::Store> store = Server::OpenStore(db.empty() ? folder.path().string() : db, 2);
  struct Entry {
    std::string player_id, game_id;
    int score;
    std::int64_t at;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 30; ++i) {
    char player[17], game[17];
    // Game ids out of the players' order, so that the id really breaks the ties.
    std::snprintf(player, sizeof player, "%016x", i + 1);
    std::snprintf(game, sizeof game, "%016x", (i * 7919) % 1000 + 1);
    // Two days, two moments on each: ties of score, of day and of the very second.
    entries.push_back({player, game, 10 * (i % 3), 1767225600 + (i % 4) * 43200 + (i % 2)});
  }
  // Issued, sent, taken from the queue and settled as verified with the entry's score.
  const auto play = [&](const Entry& entry) {
    store->IssueGame({entry.game_id, entry.player_id, "ranking", 1, entry.at, "issued", "", 0, 0, 0});
    ASSERT_EQ(store->Submit(entry.game_id, entry.player_id, "replay", entry.at), Server::SubmitResult::Queued);
    const std::optional<Server::Job> job = store->Claim("claim-" + entry.game_id, 0, 60, {});
    ASSERT_TRUE(job);
    ASSERT_EQ(job->game_id, entry.game_id);
    Server::Outcome outcome;
    outcome.verified = true;
    outcome.score = entry.score;
    outcome.level = 1;
    outcome.turns = 1;
    ASSERT_TRUE(store->Settle(*job, outcome, 0));
  };
  for (const Entry& entry : entries) {
    store->CreatePlayer(entry.player_id, "hash", 0);
    play(entry);
  }
  // A player who does better on another day moves; one who leaves takes their row along.
  Entry better = entries[4];
  better.game_id = "00000000000ff001";
  better.score = entries[4].score + 10;
  better.at = entries[4].at + 2 * 86400;
  play(better);
  entries[4] = better;
  store->DeletePlayer(entries[7].player_id);
  entries.erase(entries.begin() + 7);

  std::vector<Entry> sorted = entries;
  std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
    return std::make_tuple(-a.score, a.at, a.game_id) < std::make_tuple(-b.score, b.at, b.game_id);
  });

  const std::vector<BoardRow> top = store->Top("ranking", "all", 0, 100);
  ASSERT_EQ(top.size(), sorted.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(top[i].game_id, sorted[i].game_id) << i;

  constexpr std::int64_t kRadius = 4;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const std::optional<BoardRow> own = store->RowOf("ranking", "all", sorted[i].player_id);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->rank, static_cast<std::int64_t>(i) + 1) << sorted[i].player_id;
    const std::vector<BoardRow> around = store->Around("ranking", "all", *own, kRadius);
    const std::size_t first = i >= kRadius ? i - kRadius : 0;
    const std::size_t last = std::min(sorted.size(), i + kRadius + 1);
    ASSERT_EQ(around.size(), last - first) << "around rank " << i + 1;
    for (std::size_t k = 0; k < around.size(); ++k) {
      EXPECT_EQ(around[k].game_id, sorted[first + k].game_id) << "around rank " << i + 1 << ", row " << k;
      EXPECT_EQ(around[k].rank, static_cast<std::int64_t>(first + k) + 1);
    }
  }
}

VOLLEY_ON_EVERY_STORE(BoardOrder);

}  // namespace
}  // namespace ServerTest

/*
 * Works out the parts of a store that are the same for every database, neighbours with their ranks
 * and the rank of one game, from the virtual queries the store provides.
 */
#include "server/store.h"

namespace Server {

std::vector<BoardRow> Store::Around(const std::string& board, const std::string& period, const BoardRow& own,
                                    std::int64_t radius) {
  std::vector<BoardRow> before, after;
  Neighbours(board, period, own, radius, &before, &after);
  std::vector<BoardRow> rows;
  // The better rows come nearest first, so they are walked backwards: with own rank 10, i = 2
  // gives rank 7.
  for (std::size_t i = before.size(); i-- > 0;) {
    before[i].rank = own.rank - static_cast<std::int64_t>(i) - 1;
    rows.push_back(before[i]);
  }
  rows.push_back(own);
  for (std::size_t i = 0; i < after.size(); ++i) {
    after[i].rank = own.rank + static_cast<std::int64_t>(i) + 1;
    rows.push_back(after[i]);
  }
  return rows;
}

std::optional<std::int64_t> Store::RankOfGame(const std::string& game_id) {
  const std::optional<Game> game = FindGame(game_id);
  if (!game || game->status != "verified") return std::nullopt;
  const std::string period = PeriodOf(Span::All, game->issued_at);
  if (const auto row = RowOf(game->board, period, game->player_id); row && row->game_id == game_id) return row->rank;
  // Not the player's best, so it has no row: it ranks just after all strictly better scores.
  return 1 + PlayersAbove(game->board, period, game->score);
}

}  // namespace Server

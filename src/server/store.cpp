#include "server/store.h"

namespace Server {

std::vector<BoardRow> Store::Around(const std::string& board, const std::string& period, const BoardRow& own,
                                    std::int64_t radius) {
  std::vector<BoardRow> before, after;
  Neighbours(board, period, own, radius, &before, &after);
  std::vector<BoardRow> rows;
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

}  // namespace Server

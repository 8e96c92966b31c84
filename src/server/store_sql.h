#pragma once
// What the SQLite and the PostgreSQL store have in common: the first schema (the same tables,
// each database's names for a 64-bit integer and for bytes), the board's columns and how a
// row of them, or of a game, becomes a record. Each store reads its results in its own way,
// so a row is read through two functions: the text and the integer of column i.
#include <cstdint>
#include <string>

#include "server/store.h"

namespace Server {

struct SqlDialect {
  const char* big_integer;  // "INTEGER" in SQLite, "BIGINT" in PostgreSQL
  const char* bytes;        // "BLOB", "BYTEA"
};

// Schema version 1.
std::string FirstSchema(const SqlDialect& dialect);

// The players of each score by the UTC day of their game (its unix seconds over kSecondsADay),
// filled from the board: a rank then counts, of the players with its score, only the ties of
// its own day one by one.
inline constexpr std::int64_t kSecondsADay = 86400;
std::string DayCountsSchema(const SqlDialect& dialect);

// The board's columns, as BoardRowOf reads them.
#define VOLLEY_BOARD_ROW_SELECT                                                          \
  "SELECT b.player_id, p.name, b.score, b.level, b.turns, b.at, b.game_id FROM bests b " \
  "JOIN players p ON p.player_id = b.player_id"

template <class Text, class Integer>
BoardRow BoardRowOf(const Text& text, const Integer& integer) {
  BoardRow row;
  row.player_id = text(0);
  row.name = text(1);
  row.score = static_cast<int>(integer(2));
  row.level = static_cast<int>(integer(3));
  row.turns = static_cast<int>(integer(4));
  row.at = integer(5);
  row.game_id = text(6);
  return row;
}

// A game's columns, as GameOf reads them.
#define VOLLEY_GAME_COLUMNS "player_id, board, seed, issued_at, status, reason, score, level, turns"

template <class Text, class Integer>
Game GameOf(const std::string& game_id, const Text& text, const Integer& integer) {
  Game game;
  game.game_id = game_id;
  game.player_id = text(0);
  game.board = text(1);
  game.seed = static_cast<std::uint64_t>(integer(2));
  game.issued_at = integer(3);
  game.status = text(4);
  game.reason = text(5);
  game.score = static_cast<int>(integer(6));
  game.level = static_cast<int>(integer(7));
  game.turns = static_cast<int>(integer(8));
  return game;
}

}  // namespace Server

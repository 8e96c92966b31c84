#pragma once
// What a data folder's settings.db holds, read the way an outside tool would: SQLite's own
// check, the journal mode, and the best score, coins and saved game's level of the save.
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Testing {

// What the store holds, read the way an outside tool would.
struct Stored {
  std::string integrity;  // "ok" when SQLite finds nothing wrong
  std::string journal_mode;
  int best_score = 0;
  int coins = 0;
  std::optional<int> game_level;  // the level of the saved game in progress
};

inline std::string One(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
      sqlite3_column_text(st, 0))
    value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return value;
}

inline Stored ReadStored(const std::filesystem::path& dir) {
  Stored stored;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir / "settings.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    stored.integrity = "cannot open";
    sqlite3_close(db);
    return stored;
  }
  stored.integrity = One(db, "PRAGMA integrity_check");
  stored.journal_mode = One(db, "PRAGMA journal_mode");
  const std::string data = One(db, "SELECT value FROM settings WHERE key = '_data_'");
  sqlite3_close(db);
  const auto root = nlohmann::json::parse(data, nullptr, false);
  if (!root.is_object() || !root.contains("info_list")) return stored;
  const auto& slot = root["info_list"][0];
  const auto user = nlohmann::json::parse(slot["user_info"].get<std::string>(), nullptr, false);
  if (user.is_object()) {
    stored.best_score = user["Avatar"]["info_list"][0]["best_score"].get<int>();
    stored.coins = user["Currency"]["currency_type_Coin"]["value"].get<int>();
  }
  const auto game = nlohmann::json::parse(slot["game_info"].get<std::string>(), nullptr, false);
  // No game in progress leaves no stage record: look before reading (a const json's [] on a
  // missing key is undefined).
  if (game.is_object() && game.contains("Stage") && game["Stage"].contains("selected_stage_id")) {
    const auto& stage = game["Stage"];
    const std::string selected = "stage_id_" + std::to_string(stage["selected_stage_id"].get<int>());
    if (stage.contains(selected) && stage[selected].contains("level")) stored.game_level = stage[selected]["level"].get<int>();
  }
  return stored;
}

}  // namespace Testing

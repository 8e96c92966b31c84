#pragma once
// The registry of the game progress records (launcher, balls, bricks, stage): creates
// them, makes each the instance of its interface, starts and ends games, and turns the
// game in progress into the slot's game text and back.
//
// A game text that cannot be read (not JSON, a member of the wrong type, a repeated id, a
// selection naming nothing, a value no game can reach: see GameField) loads as if it were absent, so the caller starts a new game;
// the text itself is first kept in the stored settings (unreadable_text.h).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_cache.h"
#include "records/game_info.h"

namespace Client::Info {

// The play field a saved game must fit: the tile grid and the launcher's reach along the
// floor. Until the scene gives one (columns 0) only the checks that need no field apply:
// finite numbers, tiles at whole positions from 1, bricks with hit points left.
struct GameField {
  int columns = 0;
  int rows = 0;
  float min_launch_x = 0;
  float max_launch_x = 0;
};

class GameInfoManager final : public Base::MonoCache {
 public:
  inline static GameInfoManager* instance = nullptr;

  ~GameInfoManager() override;
  void Awake() override { instance = this; }

  // Needs the balance tables loaded ("Not Loaded GameData" otherwise, and nothing changes).
  void Init();
  void UnInit();
  // Starts a new game (ending the one in progress first).
  void CreateGame();
  // Ends the game in progress.
  void DestoryGame();

  // The game text; empty while no game exists.
  std::string SaveToJsonText() const;
  // Restores a game from its text. False, changing nothing, for an empty text, the JSON
  // literal null, a text that cannot be read (kept aside), or while a game exists
  // ("Loaded GameInfo"). A record whose member is missing starts fresh for a new game.
  bool LoadFromJsonText(std::string_view json_text);

  // The record of that type as the interface T; none when there is none of that interface.
  template <typename T>
  T* GetGameInfoByGameInfoType(GameInfoType type) const {
    const auto found = info_dict_.find(type);
    return found == info_dict_.end() ? nullptr : dynamic_cast<T*>(found->second);
  }

  bool isInited() const { return inited_; }
  bool isCreated() const { return created_; }

  // A game text that does not fit the field (a launch point outside it, a tile off the
  // grid) is damaged like an unreadable one: kept aside, and a new game starts.
  void SetField(const GameField& field) { field_ = field; }
  const GameField& field() const { return field_; }

 private:
  GameField field_;
  bool inited_ = false;
  bool created_ = false;
  std::vector<std::unique_ptr<GameInfoBase>> info_list_;  // by type value
  std::map<GameInfoType, GameInfoBase*> info_dict_;
  mutable std::size_t text_size_ = 256;  // the last text's length, to size the next
};

}  // namespace Client::Info

/*
 * Declares the brick store of a game: a list keyed by unique id and the counter that supplies the
 * ids. Bricks enter through CreateBrickInfo or a load, and leave one at a time, by tile row, or
 * all together when the game is destroyed.
 */
#pragma once
#include "records/game/brick_info_manager.h"
#include "records/game_info.h"
#include "records/info_list.h"

namespace Client::Info::Game {

class BrickInfoManagerImpl final : public GameInfo<BrickInfoManager> {
 public:
  GameInfoType gameInfoType() const override { return GameInfoType::Brick; }
  void UnInit() override { DestroyGame(); }
  // Bricks come with the first row; a new game has none.
  void CreateGame() override {}
  void DestroyGame() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  int GetCountOfBrickInfo() const override { return info_list_.count(); }
  BrickInfo* GetBrickInfoByIndex(int index) const override { return info_list_.ByIndex(index); }
  BrickInfo* GetBrickInfoByUniqueID(int unique_id) const override { return info_list_.ByKey(unique_id); }
  bool IsExistBrickInfo(int unique_id) const override { return info_list_.Contains(unique_id); }
  BrickInfo* CreateBrickInfo(int brick_id) override;
  // Answers for a single id; DestroyBrickOfTilePosY calls it for each brick of a row.
  bool DestroyBrickInfo(int unique_id) override { return info_list_.Remove(unique_id); }
  void DestroyBrickOfTilePosY(int tile_pos_y) override;

  // The increment comes first, so ids start at 1 once DestroyGame has reset the counter.
  int GenerateID() { return ++id_count_; }
  int idCount() const { return id_count_; }

 private:
  class Prepared;
  int id_count_ = 0;
  InfoList<int, BrickInfoImpl> info_list_;
};

}  // namespace Client::Info::Game

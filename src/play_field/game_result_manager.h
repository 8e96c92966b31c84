#pragma once
// Holds the results of the games lost since the result screen was last left; the newest is
// the selected one. Nothing calls Init or UnInit during a game, so results outlive the end
// of play. Ids keep counting for the whole run.
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/mono_cache.h"
#include "play_field/game_result.h"

namespace Client::Object {

class GameResultManager : public Base::MonoCache {
 public:
  inline static GameResultManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override;

  void Init() {}
  void UnInit();
  void MoveFrame();

  // A new result, made the selected one.
  GameResult* CreateGameResult();
  int GenerateID() { return ++id_count_; }
  // (The name is the one the scene flow calls.)
  void DestoryGameResult(int unique_id);
  void DestroyGameResultAll();

  int GetCountOfGameResult() const { return static_cast<int>(result_list_.size()); }
  GameResult* GetGameResultByIndex(int index) const;
  GameResult* GetGameResultByUniqueID(int unique_id) const;
  GameResult* selectedGameResult() const { return selected_game_result_; }

 private:
  int id_count_ = 0;
  std::vector<std::unique_ptr<GameResultImpl>> result_list_;
  std::unordered_map<int, GameResultImpl*> result_dict_;
  GameResultImpl* selected_game_result_ = nullptr;
};

}  // namespace Client::Object

/*
 * Creates, finds and drops the results of lost games. The list owns each result, while the map by
 * id and the selection hold plain pointers to it, so whatever removes a result must clear those
 * pointers as well. A result enters all three in CreateGameResult and leaves them in
 * DestoryGameResult or UnInit.
 */
#include "play_field/game_result_manager.h"

#include <algorithm>

namespace Client::Object {

void GameResultManager::OnDestroy() {
  // Another manager's Awake may have taken over instance by now, and that pointer must stay.
  if (instance == this) instance = nullptr;
}

void GameResultManager::UnInit() {
  for (const auto& result : result_list_) result->UnInit();
  result_list_.clear();
  result_dict_.clear();
  selected_game_result_ = nullptr;
}

void GameResultManager::MoveFrame() {
  for (const auto& result : result_list_) result->MoveFrame();
}

GameResult* GameResultManager::CreateGameResult() {
  auto owned = std::make_unique<GameResultImpl>();
  GameResultImpl* result = owned.get();
  result->SetUniqueID(GenerateID());
  result->Init();
  result_list_.push_back(std::move(owned));
  result_dict_[result->uniqueID()] = result;
  selected_game_result_ = result;
  return result;
}

void GameResultManager::DestoryGameResult(int unique_id) {
  const auto it = result_dict_.find(unique_id);
  if (it == result_dict_.end()) return;
  GameResultImpl* result = it->second;
  result_dict_.erase(it);
  // Dropping the selected result leaves none selected, even if older ones remain.
  if (selected_game_result_ == result) selected_game_result_ = nullptr;
  result->UnInit();
  // Frees the result, so it comes last. Later results move down one index: with id 2 gone, ids 1
  // and 3 sit at indexes 0 and 1.
  std::erase_if(result_list_, [result](const auto& owned) { return owned.get() == result; });
}

void GameResultManager::DestroyGameResultAll() {
  // id_count_ keeps counting: a result's id is never handed out twice in a run.
  UnInit();
}

GameResult* GameResultManager::GetGameResultByIndex(int index) const {
  if (index < 0 || index >= GetCountOfGameResult()) return nullptr;
  return result_list_[static_cast<std::size_t>(index)].get();
}

GameResult* GameResultManager::GetGameResultByUniqueID(int unique_id) const {
  const auto it = result_dict_.find(unique_id);
  return it == result_dict_.end() ? nullptr : it->second;
}

}  // namespace Client::Object

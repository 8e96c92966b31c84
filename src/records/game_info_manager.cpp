/*
 * Builds the game records once, then drives them as a group: instances are registered, records
 * initialised, and games started, ended, saved or loaded by walking one list sorted by type. Init
 * has to run first, because it fills that list. Loading works in two stages: each member present
 * is read and checked into a PreparedLoad, and only when no problem is left are the loads applied,
 * so a refused text leaves the records as they were.
 */
#include "records/game_info_manager.h"

#include <algorithm>

#include "definition/definition_data_manager.h"
#include "platform/log.h"
#include "records/game/actor_info_manager_impl.h"
#include "records/game/ball_info_manager_impl.h"
#include "records/game/brick_info_manager_impl.h"
#include "records/game/stage_info_manager_impl.h"
#include "records/record_family.h"
#include "records/unreadable_text.h"

namespace Client::Info {
namespace {

std::string_view NameOf(const GameInfoBase& record) { return GameInfoTypeName(record.gameInfoType()); }

}  // namespace

GameInfoManager::~GameInfoManager() {
  if (instance == this) instance = nullptr;
}

void GameInfoManager::Init() {
  const auto* tables = Data::DefinitionDataManager::instance;
  if (tables == nullptr || !tables->isLoaded()) {
    Platform::Log::Error("Not Loaded GameData");
    return;
  }
  // A second Init keeps the same record objects and only registers and initialises them again, so
  // pointers to them stay valid.
  if (info_list_.empty()) {
    // The fixed list of the family's record classes.
    info_list_.push_back(std::make_unique<Game::ActorInfoManagerImpl>());
    info_list_.push_back(std::make_unique<Game::BallInfoManagerImpl>());
    info_list_.push_back(std::make_unique<Game::BrickInfoManagerImpl>());
    info_list_.push_back(std::make_unique<Game::StageInfoManagerImpl>());
    std::stable_sort(info_list_.begin(), info_list_.end(), [](const auto& a, const auto& b) {
      return static_cast<int>(a->gameInfoType()) < static_cast<int>(b->gameInfoType());
    });
    // The map borrows what the list owns. The records live on the heap, so their addresses do not
    // depend on the vector's storage.
    for (const auto& record : info_list_) info_dict_[record->gameInfoType()] = record.get();
  }
  // Every instance first, so that each record's Init may reach the others.
  for (const auto& record : info_list_) record->InitInstance();
  for (const auto& record : info_list_) record->Init();
  inited_ = true;
}

// The reverse of Init's order of steps: each record is shut down while the instances are still
// set, so its UnInit may reach the others.
void GameInfoManager::UnInit() {
  for (const auto& record : info_list_) record->UnInit();
  for (const auto& record : info_list_) record->UnInitInstance();
  inited_ = false;
  created_ = false;
}

void GameInfoManager::CreateGame() {
  if (created_) DestoryGame();
  for (const auto& record : info_list_) record->CreateGame();
  created_ = true;
}

void GameInfoManager::DestoryGame() {
  for (const auto& record : info_list_) record->DestroyGame();
  created_ = false;
}

std::string GameInfoManager::SaveToJsonText() const {
  if (!created_) return {};
  // Room for the last text plus some growth: 256 + 64 = 320 at the first save, then 1064 after a
  // text of 1000 characters. text_size_ is mutable so that this const method can remember it.
  Platform::JsonTextWriter writer(text_size_ + 64);
  writer.BeginObject();
  SaveFamily(info_list_, NameOf, writer);
  writer.EndObject();
  std::string text = writer.Finish();
  text_size_ = text.size();
  return text;
}

bool GameInfoManager::LoadFromJsonText(std::string_view json_text) {
  if (json_text.empty()) return false;
  const FamilyText text = ReadFamilyText(json_text);
  if (text.isNull) return false;
  // Only a readable text is refused here. An unreadable one goes on even while a game exists, so
  // that it is still kept aside below.
  if (text.problem.empty() && created_) {
    Platform::Log::Warning("Loaded GameInfo");
    return false;
  }
  std::string problem = text.problem;
  std::vector<std::unique_ptr<PreparedLoad>> prepared;
  // With no problem and no null literal the document is present, so root() may be taken from it.
  if (problem.empty()) PrepareFamily(info_list_, text.document->root(), NameOf, prepared, problem);
  if (!problem.empty()) {
    KeepUnreadableText(kUnreadableGameTextKey, json_text, "The saved game", problem);
    return false;
  }
  // PrepareFamily leaves one slot per record in list order, empty where the member was absent, so
  // the same index serves both lists. With only "Ball" in the text, slot 1 is applied and the
  // records at 0, 2 and 3 start fresh.
  for (std::size_t i = 0; i < info_list_.size(); ++i) {
    if (prepared[i]) {
      prepared[i]->Apply();
    } else {
      info_list_[i]->CreateGame();
    }
  }
  created_ = true;
  return true;
}

}  // namespace Client::Info

/*
 * Keeps the option records in one list sorted by type and treats them as a unit. After Init the
 * records are filled exactly once, either from a text or with defaults; loaded_ marks that and
 * guards both ways in, and it also decides whether there is anything to save. A text is checked as
 * a whole before a single record is touched, so after a failed load the caller can still apply the
 * defaults.
 */
#include "records/game_option_info_manager.h"

#include <algorithm>

#include "platform/log.h"
#include "records/base_gameoption_info.h"
#include "records/localization_game_option_info.h"
#include "records/no_ads_game_option_info.h"
#include "records/record_family.h"
#include "records/unreadable_text.h"

namespace Client::Info {
namespace {

std::string_view NameOf(const GameOptionInfoBase& record) { return GameOptionTypeName(record.gameOptionType()); }

}  // namespace

GameOptionInfoManager::~GameOptionInfoManager() {
  if (instance == this) instance = nullptr;
}

void GameOptionInfoManager::Init() {
  // Options need no balance table.
  if (info_list_.empty()) {
    info_list_.push_back(std::make_unique<BaseGameoptionInfoImpl>());
    info_list_.push_back(std::make_unique<LocalizationGameOptionInfoImpl>());
    info_list_.push_back(std::make_unique<NoAdsGameOptionInfoImpl>());
    // The type value fixes the order of initialising, saving and loading, whatever the order of
    // the lines above.
    std::stable_sort(info_list_.begin(), info_list_.end(), [](const auto& a, const auto& b) {
      return static_cast<int>(a->gameOptionType()) < static_cast<int>(b->gameOptionType());
    });
    for (const auto& record : info_list_) info_dict_[record->gameOptionType()] = record.get();
  }
  // Two passes, so that a record's Init can already reach the other records through their
  // instances.
  for (const auto& record : info_list_) record->InitInstance();
  for (const auto& record : info_list_) record->Init();
  inited_ = true;
}

void GameOptionInfoManager::UnInit() {
  for (const auto& record : info_list_) record->UnInit();
  for (const auto& record : info_list_) record->UnInitInstance();
  inited_ = false;
  loaded_ = false;
}

// Resets the records without UnInitInstance, so the interfaces stay reachable throughout. Clearing
// loaded_ opens the way for LoadFromJsonText or DefaultSetting again.
void GameOptionInfoManager::ReInit() {
  for (const auto& record : info_list_) {
    record->UnInit();
    record->Init();
  }
  loaded_ = false;
}

void GameOptionInfoManager::DefaultSetting() {
  if (loaded_) {
    Platform::Log::Warning("Loaded GameOptionInfo");
    return;
  }
  for (const auto& record : info_list_) record->DefaultSetting();
  loaded_ = true;
}

// The sum moves whenever one record's counter does: counts of 1, 2 and 0 give 3, and one more
// change gives 4. A caller can compare it with an earlier value without knowing which record
// changed.
std::uint64_t GameOptionInfoManager::changeCount() const {
  std::uint64_t count = 0;
  for (const auto& record : info_list_) count += record->changeCount();
  return count;
}

std::string GameOptionInfoManager::SaveToJsonText() const {
  // Before the records are filled their values are not the player's, so no text is given that
  // could be stored as such.
  if (!loaded_) return {};
  Platform::JsonTextWriter writer(256);
  writer.BeginObject();
  SaveFamily(info_list_, NameOf, writer);
  writer.EndObject();
  return writer.Finish();
}

bool GameOptionInfoManager::LoadFromJsonText(std::string_view json_text) {
  if (json_text.empty()) return false;
  const FamilyText text = ReadFamilyText(json_text);
  if (text.isNull) return false;
  // An unreadable text passes this test even when loaded, so that it reaches KeepUnreadableText.
  if (text.problem.empty() && loaded_) {
    Platform::Log::Warning("Loaded GameOptionInfo");
    return false;
  }
  std::string problem = text.problem;
  std::vector<std::unique_ptr<PreparedLoad>> prepared;
  if (problem.empty()) PrepareFamily(info_list_, text.document->root(), NameOf, prepared, problem);
  if (!problem.empty()) {
    KeepUnreadableText(kUnreadableOptionTextKey, json_text, "The saved options", problem);
    return false;
  }
  // Slots and records share their order. An empty slot means the text had no such member, as when
  // a record type is newer than the text.
  for (std::size_t i = 0; i < info_list_.size(); ++i) {
    if (prepared[i]) {
      prepared[i]->Apply();
    } else {
      info_list_[i]->DefaultSetting();
    }
  }
  loaded_ = true;
  return true;
}

}  // namespace Client::Info

/*
 * Builds one entry per row of the stage table, tracks which entry the game plays, and derives
 * brick rates from an entry's level. Init must come first, since starting a game, saving and
 * loading all work on the entries it made. Starting a game selects the first entry; ending one
 * zeroes the levels and drops the selection. Loading is split: PrepareLoad only checks and
 * collects, and the object it returns changes the entries when applied.
 */
#include "records/game/stage_info_manager_impl.h"

#include <vector>

#include "definition/definition_data.h"
#include "definition/stage_data_manager.h"
#include "platform/format.h"
#include "records/reachable.h"

namespace Client::Info::Game {

using Data::DefinitionData;
using Data::Definition::StageDataManager;
using Platform::Format;
using Platform::JsonNode;

// Looked up afresh on each call; none while no table is loaded.
const Data::Definition::StageData* StageInfoImpl::definitionData() const {
  const StageDataManager* table = DefinitionData<StageDataManager>::instance;
  return table ? table->GetStageDataByStageID(stage_id_) : nullptr;
}

// Single precision throughout, as the rows were tuned with.
float StageInfoImpl::GetNormalBrickRate() const {
  // A parabola: 0.5 at level 0, its peak of 0.95 at level 250, and back to 0.5 at level 500.
  const float l = static_cast<float>(level_);
  return (l / 250.f) * (-0.45f) * (l / 250.f - 2.f) + 0.5f;
}

float StageInfoImpl::GetNormalBrickDoubleRate() const {
  // Rises from 0.1 at level 0 to 0.5 at level 350, then falls again.
  const float l = static_cast<float>(level_);
  return (l / 350.f) * (-0.4f) * (l / 350.f - 2.f) + 0.1f;
}

float StageInfoImpl::GetCoinBrickRate() const {
  // Opens upwards, unlike the two above: 1 at level 0, lowest at 0.3 at level 200, 1 again at
  // level 400.
  const float l = static_cast<float>(level_);
  return (l / 200.f) * 0.7f * (l / 200.f - 2.f) + 1.f;
}

void StageInfoManagerImpl::Init() {
  // Built afresh so that a second Init does not repeat the stages.
  UnInit();
  const StageDataManager* table = DefinitionData<StageDataManager>::instance;
  const int count = table ? table->GetCountOfStageData() : 0;
  for (int index = 0; index < count; ++index) {
    const int stage_id = table->GetStageDataByIndex(index)->stageID();
    // Add gives none for an id already present, so the first row of a repeated id makes the entry
    // and later ones are skipped.
    if (StageInfoImpl* const entry = info_list_.Add(stage_id)) entry->SetStageID(stage_id);
  }
}

void StageInfoManagerImpl::UnInit() {
  for (const auto& entry : info_list_) entry->SetLevel(0);
  info_list_.Clear();
  // The selection borrows an entry the list owned, so it must not outlive Clear.
  selected_stage_info_ = nullptr;
}

void StageInfoManagerImpl::CreateGame() {
  if (StageInfo* first = GetStageInfoAtFirst()) SelectStageInfo(first->stageID());
}

void StageInfoManagerImpl::DestroyGame() {
  for (const auto& entry : info_list_) entry->SetLevel(0);
  selected_stage_info_ = nullptr;
}

void StageInfoManagerImpl::SelectStageInfo(int stage_id) {
  if (StageInfoImpl* entry = info_list_.ByKey(stage_id)) selected_stage_info_ = entry;
}

bool StageInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  for (const auto& entry : info_list_) {
    writer.Key(Format("stage_id_{0}", entry->stageID()));
    writer.BeginObject();
    writer.Member("stage_id", entry->stageID());
    writer.Member("level", entry->level());
    writer.EndObject();
  }
  // Left out when no game is in progress; PrepareLoad refuses such a text unless the table is
  // empty.
  if (selected_stage_info_ != nullptr) writer.Member("selected_stage_id", selected_stage_info_->stageID());
  writer.EndObject();
  return true;
}

// Borrows entries of the record, so it must be applied before Init or UnInit replaces them.
class StageInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(StageInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    for (const auto& [entry, level] : levels) entry->SetLevel(level);
    if (selected) record_.SelectStageInfo(*selected);
  }
  std::vector<std::pair<StageInfoImpl*, int>> levels;
  std::optional<int> selected;

 private:
  StageInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> StageInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                                std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  // A stage the text does not name keeps its level; a saved stage the table no longer has
  // is passed over.
  for (const auto& entry : info_list_) {
    const std::string name = Format("stage_id_{0}", entry->stageID());
    const JsonNode member = fields.Object(name);
    // Also taken when the member is no object; that problem is caught after the loop.
    if (!member) continue;
    const JsonPath member_path = path.Member(name);
    JsonFields member_fields(member, member_path, problem);
    const auto stage_id = member_fields.Int("stage_id");
    const auto level = member_fields.Int("level");
    if (!problem.empty()) return nullptr;
    if (stage_id && *stage_id != entry->stageID()) {
      member_fields.Problem("stage_id", Format("is {0} under the member of stage {1}", *stage_id, entry->stageID()));
      return nullptr;
    }
    // Both ends are allowed: 0 and 5000 pass, -1 and 5001 do not.
    if (level && (*level < 0 || *level > kMostLevel)) {
      member_fields.Problem("level", Format("is beyond any game's reach ({0})", *level));
      return nullptr;
    }
    if (level) prepared->levels.emplace_back(entry, *level);
  }
  prepared->selected = fields.Int("selected_stage_id");
  if (!problem.empty()) return nullptr;
  // A game in progress always plays a selected stage.
  if (!info_list_.empty()) {
    if (!prepared->selected) {
      fields.Problem("selected_stage_id", "is missing");
      return nullptr;
    }
    // Checked here because SelectStageInfo would silently ignore an unknown id.
    if (!info_list_.Contains(*prepared->selected)) {
      fields.Problem("selected_stage_id", Format("names no stage of the table ({0})", *prepared->selected));
      return nullptr;
    }
  }
  return prepared;
}

}  // namespace Client::Info::Game

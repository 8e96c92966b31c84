/*
 * Keeps one entry per ball of the definition table and tracks which are owned and which one is
 * selected. Init builds the entries, so it has to run before DefaultSetting, a selection or a load
 * can find a ball. Loading has two steps: PrepareLoad reads and checks the JSON without changing
 * an entry, and the Prepared object it returns writes the values on Apply. The selected pointer
 * aims into the list, which is why UnInit resets both together.
 */
#include "records/user/ball_info_manager_impl.h"

#include <vector>

#include "definition/ball_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/random.h"

namespace Client::Info::User {

using Data::DefinitionData;
using Data::Definition::BallDataManager;
using Platform::Format;
using Platform::JsonNode;

const Data::Definition::BallData* BallInfoImpl::definitionData() const {
  const BallDataManager* table = DefinitionData<BallDataManager>::instance;
  // Without a table there is no definition, so callers have to handle null, as ballSkinSprite
  // does.
  return table ? table->GetBallDataByBallID(ball_id_) : nullptr;
}

std::optional<std::filesystem::path> BallInfoImpl::ballSkinSprite() const {
  const auto* data = definitionData();
  return data ? data->ballSkinSprite() : std::nullopt;
}

void BallInfoManagerImpl::Init() {
  // One entry per ball of the table; built afresh so that a second Init does not repeat
  // them.
  UnInit();
  const BallDataManager* table = DefinitionData<BallDataManager>::instance;
  // A missing table counts as zero balls, so the loop below never reaches through the null
  // pointer.
  const int count = table ? table->GetCountOfBallData() : 0;
  info_list_.Reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) {
    const int ball_id = table->GetBallDataByindex(index)->ballID();
    // The list key and the entry's own id come from the same number and have to agree: lookups use
    // the key, while saving and definitionData() read the entry.
    if (BallInfoImpl* const entry = info_list_.Add(ball_id)) entry->SetBallID(ball_id);
  }
}

void BallInfoManagerImpl::UnInit() {
  info_list_.Clear();
  // The pointer aims at an entry the list has just dropped; left set, the next SelectBallInfo
  // would call SetSelected through it.
  selected_ball_info_ = nullptr;
}

void BallInfoManagerImpl::DefaultSetting() {
  const BallDataManager* table = DefinitionData<BallDataManager>::instance;
  const auto* first = table ? table->GetBallDataAtFirst() : nullptr;
  if (first == nullptr) return;
  // Selecting a ball does not make it owned, so the first ball needs both calls.
  CollectBallInfo(first->ballID());
  SelectBallInfo(first->ballID());
}

BallInfo* BallInfoManagerImpl::GetBallInfoByRandom(bool ignore_collected) const {
  std::vector<BallInfoImpl*> candidates;
  candidates.reserve(static_cast<std::size_t>(info_list_.count()));
  for (const auto& entry : info_list_)
    if (!ignore_collected || !entry->isCollect()) candidates.push_back(entry);
  if (candidates.empty()) return nullptr;
  // The size itself is passed as the upper bound, so this relies on Range leaving that bound out:
  // for three candidates, Range(0, 3) has to give 0, 1 or 2. The empty case has already returned,
  // as it has no valid index.
  return candidates[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

bool BallInfoManagerImpl::SelectBallInfo(int ball_id) {
  BallInfoImpl* const entry = info_list_.ByKey(ball_id);
  if (entry == nullptr) return false;
  // The old flag is cleared before the new one is set, so that choosing the ball already selected
  // still ends with its flag true; the other order would leave it false.
  if (selected_ball_info_ != nullptr) selected_ball_info_->SetSelected(false);
  selected_ball_info_ = entry;
  entry->SetSelected(true);
  return true;
}

std::uint64_t BallInfoManagerImpl::changeCount() const {
  std::uint64_t count = 0;
  // Each flag written counts by itself, so moving the selection from one ball to another raises
  // the sum by 2.
  for (const auto& entry : info_list_) count += entry->changes();
  return count;
}

bool BallInfoManagerImpl::IsCollectedBallInfo(int ball_id) const {
  const BallInfo* entry = info_list_.ByKey(ball_id);
  return entry && entry->isCollect();
}

BallInfo* BallInfoManagerImpl::CollectBallInfo(int ball_id) {
  BallInfoImpl* const entry = info_list_.ByKey(ball_id);
  if (entry != nullptr) entry->Collect();
  return entry;
}

bool BallInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  for (const auto& entry : info_list_) {
    // Balls not owned can be left out, because an entry fresh from Init is not owned and a load
    // leaves unnamed entries alone.
    if (!entry->isCollect()) continue;
    writer.Key(Format("ball_id_{0}", entry->ballID()));
    writer.BeginObject();
    writer.Member("ball_id", entry->ballID());
    writer.Member("collect", true);
    writer.EndObject();
  }
  // PrepareLoad refuses a text without this member unless the ball list is empty.
  if (selected_ball_info_ != nullptr) writer.Member("selected_ball_id", selected_ball_info_->ballID());
  writer.EndObject();
  return true;
}

// Holds checked values until Apply. It keeps plain pointers to entries and a reference to the
// record, so it has to be applied before Init or UnInit clears the list.
class BallInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(BallInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    // SetCollect leaves the change count alone, so restoring ownership adds nothing to it; the
    // selection goes through SelectBallInfo and does raise it.
    for (const auto& [entry, collect] : collected) entry->SetCollect(collect);
    if (selected) record_.SelectBallInfo(*selected);
  }
  std::vector<std::pair<BallInfoImpl*, bool>> collected;
  std::optional<int> selected;

 private:
  BallInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> BallInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                               std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  // Balls of the table that the text does not name stay not owned; balls it names that
  // the table no longer has are passed over.
  for (const auto& entry : info_list_) {
    const std::string name = Format("ball_id_{0}", entry->ballID());
    const JsonNode member = fields.Object(name);
    if (!member) continue;
    const JsonPath member_path = path.Member(name);
    JsonFields member_fields(member, member_path, problem);
    const auto ball_id = member_fields.Int("ball_id");
    const auto collect = member_fields.Bool("collect");
    if (!problem.empty()) return nullptr;
    // The id is stored twice, in the member's name and inside the object. A member ball_id_3
    // holding the id 5 is refused, while one with no inner id is accepted on its name.
    if (ball_id && *ball_id != entry->ballID()) {
      member_fields.Problem("ball_id", Format("is {0} under the member of ball {1}", *ball_id, entry->ballID()));
      return nullptr;
    }
    if (collect) prepared->collected.emplace_back(entry, *collect);
  }
  prepared->selected = fields.Int("selected_ball_id");
  if (!problem.empty()) return nullptr;
  // The balls of every game wear the selected skin: a collection without one is no
  // player's (an empty ball table has nothing to select).
  if (!info_list_.empty()) {
    if (!prepared->selected) {
      fields.Problem("selected_ball_id", "is missing");
      return nullptr;
    }
    // Apply ignores the result of SelectBallInfo, so an unknown id has to be caught here, where
    // the load can still fail.
    if (!info_list_.Contains(*prepared->selected)) {
      fields.Problem("selected_ball_id", Format("names no ball of the table ({0})", *prepared->selected));
      return nullptr;
    }
  }
  return prepared;
}

}  // namespace Client::Info::User

#include "records/game/ball_info_manager_impl.h"

#include <algorithm>

#include "definition/ball_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/log.h"
#include "records/user/ball_info_manager.h"
#include "records/user_info.h"

namespace Client::Info::Game {

using Data::DefinitionData;
using Data::Definition::BallDataManager;
using Platform::Format;
using Platform::JsonNode;

namespace {

// The skin new and loaded balls wear: the user's selected ball, 0 when there is none.
int SelectedBallID() {
  const User::BallInfoManager* collection = UserInfo<User::BallInfoManager>::instance;
  const User::BallInfo* selected = collection ? collection->selectedBallInfo() : nullptr;
  return selected ? selected->ballID() : 0;
}

}  // namespace

const Data::Definition::BallData* BallInfoImpl::ballData() const {
  const BallDataManager* table = DefinitionData<BallDataManager>::instance;
  return table ? table->GetBallDataByBallID(ball_id_) : nullptr;
}

std::optional<std::filesystem::path> BallInfoImpl::ballSkinSprite() const {
  const auto* data = ballData();
  return data ? data->ballSkinSprite() : std::nullopt;
}

void BallInfoManagerImpl::DestroyGame() {
  info_list_.Clear();
  id_count_ = 0;
}

BallInfo* BallInfoManagerImpl::CreateBallInfo() {
  const int unique_id = GenerateID();
  BallInfoImpl* const entry = info_list_.Add(unique_id);
  if (entry == nullptr) return nullptr;
  entry->SetUniqueID(unique_id);
  entry->SetBallID(SelectedBallID());
  return entry;
}

bool BallInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("id_count", id_count_);
  if (!info_list_.empty()) {
    writer.Key("info_list");
    writer.BeginArray();
    for (const auto& entry : info_list_) {
      // The skin is not saved: a resumed game wears the skin selected then.
      writer.BeginObject();
      writer.Member("unique_id", entry->uniqueID());
      writer.EndObject();
    }
    writer.EndArray();
  }
  writer.EndObject();
  return true;
}

class BallInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(BallInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    RestoreIdCount(record_.id_count_, id_count, largest_id, "Ball", "balls");
    const int ball_id = SelectedBallID();
    for (const auto& entry : entries) entry->SetBallID(ball_id);
    record_.info_list_.Append(std::move(entries));
  }
  std::optional<int> id_count;
  int largest_id = 0;
  InfoList<int, BallInfoImpl> entries;

 private:
  BallInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> BallInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                               std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  prepared->id_count = fields.Int("id_count");
  if (const JsonNode list = fields.Array("info_list")) {
    const JsonPath list_path = path.Member("info_list");
    prepared->entries.Reserve(list.size());
    int index = 0;
    for (const JsonNode item : list.items()) {
      const JsonPath item_path = list_path.Item(index++);
      JsonFields entry_fields(item, item_path, problem);
      const auto unique_id = entry_fields.Int("unique_id");
      if (!problem.empty()) return nullptr;
      BallInfoImpl* const entry =
          AddSavedEntry(entry_fields, unique_id, info_list_, prepared->entries, prepared->largest_id);
      if (entry == nullptr) return nullptr;
    }
  }
  if (!problem.empty()) return nullptr;
  return prepared;
}

}  // namespace Client::Info::Game

#include "records/user/avatar_info_manager_impl.h"

#include <algorithm>

#include "definition/avatar_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/log.h"

namespace Client::Info::User {

using Data::DefinitionData;
using Data::Definition::AvatarDataManager;
using Platform::Format;
using Platform::JsonNode;

const Data::Definition::AvatarData* AvatarInfoImpl::definitionData() const {
  const AvatarDataManager* table = DefinitionData<AvatarDataManager>::instance;
  return table ? table->GetAvatarDataByAvatarID(avatar_id_) : nullptr;
}

void AvatarInfoManagerImpl::UnInit() {
  for (const auto& entry : info_list_) {
    entry->SetUniqueID(0);
    entry->SetAvatarID(0);
    entry->SetBestScore(0);
  }
  info_list_.Clear();
  selected_avatar_info_ = nullptr;
}

void AvatarInfoManagerImpl::DefaultSetting() {
  AvatarInfo* avatar = GetAvatarInfoAtFirst();
  if (avatar == nullptr) avatar = CreateAvatarInfoOfFirstID();
  if (avatar != nullptr) SelectAvatarInfo(avatar->uniqueID());
}

bool AvatarInfoManagerImpl::SelectAvatarInfo(int unique_id) {
  AvatarInfoImpl* const entry = info_list_.ByKey(unique_id);
  if (entry == nullptr) return false;
  selected_avatar_info_ = entry;
  ++changes_;
  return true;
}

std::uint64_t AvatarInfoManagerImpl::changeCount() const {
  std::uint64_t count = changes_;
  for (const auto& entry : info_list_) count += entry->changes();
  return count;
}

AvatarInfo* AvatarInfoManagerImpl::CreateAvatarInfo(int avatar_id) {
  const int unique_id = GenerateID();
  AvatarInfoImpl* const entry = info_list_.Add(unique_id);
  if (entry == nullptr) return nullptr;
  entry->SetUniqueID(unique_id);
  entry->SetAvatarID(avatar_id);
  ++changes_;
  return entry;
}

AvatarInfo* AvatarInfoManagerImpl::CreateAvatarInfoOfFirstID() {
  const AvatarDataManager* table = DefinitionData<AvatarDataManager>::instance;
  const auto* first = table ? table->GetAvatarDataAtFirst() : nullptr;
  return first ? CreateAvatarInfo(first->avatarID()) : nullptr;
}

void AvatarInfoManagerImpl::DestroyAvatarInfo(int unique_id) {
  AvatarInfoImpl* const entry = info_list_.ByKey(unique_id);
  if (entry == nullptr) return;
  const bool was_selected = entry == selected_avatar_info_;
  entry->SetUniqueID(0);
  entry->SetAvatarID(0);
  entry->SetBestScore(0);
  info_list_.Remove(unique_id);
  ++changes_;
  if (was_selected) selected_avatar_info_ = info_list_.ByIndex(0);
}

bool AvatarInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  writer.BeginObject();
  writer.Member("id_count", id_count_);
  if (!info_list_.empty()) {
    writer.Key("info_list");
    writer.BeginArray();
    for (const auto& entry : info_list_) {
      writer.BeginObject();
      writer.Member("unique_id", entry->uniqueID());
      writer.Member("avatar_id", entry->avatarID());
      writer.Member("best_score", entry->bestScore());
      writer.EndObject();
    }
    writer.EndArray();
  }
  // Always one while the player exists; a text without it would not load again.
  if (selected_avatar_info_ != nullptr) writer.Member("selected_avatar_uid", selected_avatar_info_->uniqueID());
  writer.EndObject();
  return true;
}

class AvatarInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(AvatarInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    RestoreIdCount(record_.id_count_, id_count, largest_id, "Avatar", "avatars");
    record_.info_list_.Append(std::move(entries));
    record_.SelectAvatarInfo(selected);
  }

  std::optional<int> id_count;
  int largest_id = 0;
  InfoList<int, AvatarInfoImpl> entries;
  int selected = 0;

 private:
  AvatarInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> AvatarInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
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
      const auto avatar_id = entry_fields.Int("avatar_id");
      const auto best_score = entry_fields.Int("best_score");
      if (!problem.empty()) return nullptr;
      AvatarInfoImpl* const entry =
          AddSavedEntry(entry_fields, unique_id, info_list_, prepared->entries, prepared->largest_id);
      if (entry == nullptr) return nullptr;
      if (avatar_id) entry->SetAvatarID(*avatar_id);
      if (best_score) entry->SetBestScore(*best_score);
    }
  }
  const auto selected = fields.Int("selected_avatar_uid");
  if (!problem.empty()) return nullptr;
  // Every game is played by the selected avatar: a text without one is no player.
  if (!selected) {
    fields.Problem("selected_avatar_uid", "is missing");
    return nullptr;
  }
  if (!prepared->entries.Contains(*selected) && !info_list_.Contains(*selected)) {
    fields.Problem("selected_avatar_uid", Format("names no avatar entry ({0})", *selected));
    return nullptr;
  }
  prepared->selected = *selected;
  return prepared;
}

}  // namespace Client::Info::User

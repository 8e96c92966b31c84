/*
 * Keeps the player's avatars in a list keyed by unique id, with a pointer to the selected one
 * among them. Selecting, creating and destroying go through that list and raise a change counter,
 * which is added to the counters of the entries. Loading has two steps: PrepareLoad reads and
 * checks the saved object into a Prepared, and its Apply then puts the entries into the list and
 * selects one. Table records are looked up by avatar id when asked for.
 */
#include "records/user/avatar_info_manager_impl.h"

#include <algorithm>

#include "definition/avatar_data_manager.h"
#include "definition/definition_data.h"
#include "platform/format.h"
#include "platform/log.h"
#include "records/reachable.h"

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

// Reuses the first avatar when there is one, so a second call adds no duplicate. Without a table,
// or with an empty one, nothing is created or selected.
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

// UpdateBestScore raises only the entry's own counter, so both kinds are summed: 2 here and
// entries at 3 and 0 give 5.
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
  // Compared before Remove, while the entry is still in the list; the selection then moves to the
  // first remaining avatar, or to none when the list is empty.
  const bool was_selected = entry == selected_avatar_info_;
  entry->SetUniqueID(0);
  entry->SetAvatarID(0);
  entry->SetBestScore(0);
  info_list_.Remove(unique_id);
  ++changes_;
  if (was_selected) selected_avatar_info_ = info_list_.ByIndex(0);
}

bool AvatarInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  WriteEntryList(
      writer, id_count_, info_list_,
      [&writer](const AvatarInfoImpl& entry) {
        writer.Member("avatar_id", entry.avatarID());
        writer.Member("best_score", entry.bestScore());
      },
      [&] {
        // Always one while the player exists; a text without it would not load again.
        if (selected_avatar_info_ != nullptr)
          writer.Member("selected_avatar_uid", selected_avatar_info_->uniqueID());
      });
  return true;
}

// Holds the checked entries until Apply. It refers to the manager, so it must not outlive it, and
// Apply moves the entries out, so it serves once.
class AvatarInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(AvatarInfoManagerImpl& record) : record_(record) {}
  void Apply() override {
    RestoreIdCount(record_.id_count_, saved.id_count, saved.largest_id, "Avatar", "avatars");
    record_.info_list_.Append(std::move(saved.entries));
    // Has to follow Append: the selection is looked up in the list, and a loaded entry is found
    // there only after it was added.
    record_.SelectAvatarInfo(selected);
  }

  SavedEntries<AvatarInfoImpl> saved;
  int selected = 0;

 private:
  AvatarInfoManagerImpl& record_;
};

std::unique_ptr<PreparedLoad> AvatarInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                                 std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  struct SavedAvatar {
    std::optional<int> avatar_id, best_score;
  };
  auto read = [](JsonFields& entry_fields) {
    SavedAvatar avatar;
    avatar.avatar_id = entry_fields.Int("avatar_id");
    avatar.best_score = entry_fields.Int("best_score");
    return avatar;
  };
  auto apply = [](AvatarInfoImpl& entry, const SavedAvatar& avatar, JsonFields& entry_fields) {
    // Tested before any setter runs. 0 and kMostScore itself pass, -1 is refused; a missing score
    // passes too and leaves the entry at 0.
    if (avatar.best_score && (*avatar.best_score < 0 || *avatar.best_score > kMostScore)) {
      entry_fields.Problem("best_score", Format("is beyond any game's reach ({0})", *avatar.best_score));
      return false;
    }
    if (avatar.avatar_id) entry.SetAvatarID(*avatar.avatar_id);
    if (avatar.best_score) entry.SetBestScore(*avatar.best_score);
    return true;
  };
  if (!ReadEntryList(fields, path, problem, info_list_, prepared->saved, read, apply)) return nullptr;
  // Every game is played by the selected avatar: a text without one is no player.
  const auto selected =
      ReadSelectedEntry(fields, "selected_avatar_uid", problem, info_list_, prepared->saved, "avatar entry");
  if (!selected) return nullptr;
  prepared->selected = *selected;
  return prepared;
}

}  // namespace Client::Info::User

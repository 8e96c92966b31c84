/*
 * Keeps the launchers of a running game, tracks which one is selected, and saves and loads them as
 * JSON. CreateGame makes a launcher for the user's first avatar and selects it; DestroyGame
 * empties everything. The selection is a plain pointer to an entry of the list, so whatever
 * removes entries must also reset it. Loading first parses and checks all entries into a Prepared
 * object, and its Apply then changes the manager.
 */
#include "records/game/actor_info_manager_impl.h"

#include <algorithm>
#include <cmath>

#include "core/extend_method.h"
#include "platform/decimal_text.h"
#include "platform/format.h"
#include "platform/log.h"
#include "records/game/saved_number_text.h"
#include "records/game_info_manager.h"
#include "records/reachable.h"
#include "records/saturating.h"
#include "records/user/avatar_info_manager.h"
#include "records/user_info.h"

namespace Client::Info::Game {

using Platform::Format;
using Platform::JsonNode;
using User::AvatarInfoManager;

// Gives none both when there is no avatar manager and when it knows no avatar with this id, so
// callers need a single null test.
User::AvatarInfo* ActorInfoImpl::avatarInfo() const {
  const AvatarInfoManager* avatars = UserInfo<AvatarInfoManager>::instance;
  return avatars ? avatars->GetAvatarInfoByUniqueID(avatar_uid_) : nullptr;
}

// The best score is compared with the new total, not with the gain: with a score of 90, a best of
// 100 and a gain of 20, the total of 110 becomes the best. Without an avatar entry the launcher
// still scores.
void ActorInfoImpl::ScoreUp(int score) {
  score_ = SaturatingAdd(score_, score);
  if (User::AvatarInfo* avatar = avatarInfo(); avatar && avatar->bestScore() < score_)
    avatar->UpdateBestScore(score_);
}

// Clears nothing itself: launchers already in the list stay there. With no avatar to play, it
// returns without a launcher and leaves the selection as it was.
void ActorInfoManagerImpl::CreateGame() {
  const AvatarInfoManager* avatars = UserInfo<AvatarInfoManager>::instance;
  const User::AvatarInfo* first = avatars ? avatars->GetAvatarInfoAtFirst() : nullptr;
  if (first == nullptr) return;
  if (const ActorInfo* actor = CreateActorInfo(first->uniqueID())) SelectActorInfo(actor->uniqueID());
}

void ActorInfoManagerImpl::DestroyGame() {
  info_list_.Clear();
  id_count_ = 0;
  // The selected entry went with the list, so the pointer must not outlive it.
  selected_info_ = nullptr;
}

ActorInfo* ActorInfoManagerImpl::CreateActorInfo(int avatar_uid) {
  const AvatarInfoManager* avatars = UserInfo<AvatarInfoManager>::instance;
  // This test has to stay ahead of GenerateID, or a refused avatar would still take an id.
  if (avatars == nullptr || avatars->IsInvalidAvatarUID(avatar_uid)) return nullptr;
  const int unique_id = GenerateID();
  ActorInfoImpl* const entry = info_list_.Add(unique_id);
  if (entry == nullptr) return nullptr;
  entry->SetUniqueID(unique_id);
  entry->SetAvatarUID(avatar_uid);
  return entry;
}

bool ActorInfoManagerImpl::DestroyActorInfo(int unique_id) {
  const ActorInfoImpl* entry = info_list_.ByKey(unique_id);
  if (entry == nullptr) return false;
  // Cleared before the removal, while the entry can still be compared. No other launcher is
  // selected in its place.
  if (entry == selected_info_) selected_info_ = nullptr;
  return info_list_.Remove(unique_id);
}

// An unknown id leaves the current selection untouched.
bool ActorInfoManagerImpl::SelectActorInfo(int unique_id) {
  ActorInfoImpl* const entry = info_list_.ByKey(unique_id);
  if (entry == nullptr) return false;
  selected_info_ = entry;
  return true;
}

bool ActorInfoManagerImpl::SaveToJsonData(Platform::JsonTextWriter& writer) const {
  WriteEntryList(
      writer, id_count_, info_list_,
      [&writer](const ActorInfoImpl& entry) {
        writer.Member("avatar_uid", entry.avatarUID());
        writer.Member("launch_pos_x", GeneralNumberText(entry.launchPosX()));
        writer.Member("score", entry.score());
        writer.Member("continuable", entry.isContinuable());
      },
      [&] {
        // The member is named for avatars but holds the selected launcher's unique id.
        if (selected_info_ != nullptr) writer.Member("selected_avatar_uid", selected_info_->uniqueID());
      });
  return true;
}

class ActorInfoManagerImpl::Prepared final : public PreparedLoad {
 public:
  explicit Prepared(ActorInfoManagerImpl& record) : record_(record) {}
  // The entries must be appended before the selection is made, because SelectActorInfo searches
  // info_list_. The saved entries are moved out, so Apply is good for one call.
  void Apply() override {
    RestoreIdCount(record_.id_count_, saved.id_count, saved.largest_id, "Actor", "launchers");
    record_.info_list_.Append(std::move(saved.entries));
    record_.SelectActorInfo(selected);
  }
  SavedEntries<ActorInfoImpl> saved;
  int selected = 0;

 private:
  ActorInfoManagerImpl& record_;
};

namespace {

// One launcher as read, before its values are checked. A field left empty keeps the entry's
// default, such as a score of 0 or continuable true. The position is a view and does not own its
// text.
struct SavedActor {
  std::optional<int> avatar_uid;
  std::optional<std::string_view> launch_pos_x;
  std::optional<int> score;
  std::optional<bool> continuable;
};

}  // namespace

std::unique_ptr<PreparedLoad> ActorInfoManagerImpl::PrepareLoad(JsonNode jdata, const JsonPath& path,
                                                                std::string& problem) {
  JsonFields fields(jdata, path, problem);
  auto prepared = std::make_unique<Prepared>(*this);
  auto read = [](JsonFields& entry_fields) {
    SavedActor actor;
    actor.avatar_uid = entry_fields.Int("avatar_uid");
    actor.launch_pos_x = entry_fields.String("launch_pos_x");
    actor.score = entry_fields.Int("score");
    actor.continuable = entry_fields.Bool("continuable");
    return actor;
  };
  // Moves the values read into a new entry. It returns false after reporting the field at fault.
  auto apply = [](ActorInfoImpl& entry, const SavedActor& actor, JsonFields& entry_fields) {
    if (actor.avatar_uid) entry.SetAvatarUID(*actor.avatar_uid);
    if (actor.launch_pos_x) {
      // Read strictly: a text that is no number ("NaN", "abc") is damage, not a 0.
      float x = 0;
      const std::string_view text = *actor.launch_pos_x;
      std::size_t used = 0;
      // The number has to fill the whole text: if "1.5x" were read as 1.5 with 3 of its 4
      // characters used, it would be refused.
      const bool number = Platform::ReadDecimal(text, x, &used) == Platform::DecimalRead::Ok && used == text.size();
      const GameField field = GameInfoManager::instance ? GameInfoManager::instance->field() : GameField{};
      // Both launch limits are themselves allowed. They count only when the field has columns;
      // otherwise any finite position passes.
      if (!number || !std::isfinite(x) || (field.columns > 0 && (x < field.min_launch_x || x > field.max_launch_x))) {
        entry_fields.Problem("launch_pos_x", Format("lies outside the field (\"{0}\")", *actor.launch_pos_x));
        return false;
      }
      entry.SetLaunchPosX(x);
    }
    // Both 0 and kMostScore are accepted.
    if (actor.score && (*actor.score < 0 || *actor.score > kMostScore)) {
      entry_fields.Problem("score", Format("is beyond any game's reach ({0})", *actor.score));
      return false;
    }
    if (actor.score) entry.SetScore(*actor.score);
    if (actor.continuable) entry.SetContinuable(*actor.continuable);
    return true;
  };
  // Up to the final return, a failure just discards the prepared object, and the manager keeps its
  // present launchers and selection.
  if (!ReadEntryList(fields, path, problem, info_list_, prepared->saved, read, apply)) return nullptr;
  // A game in progress always has its launcher selected.
  const auto selected =
      ReadSelectedEntry(fields, "selected_avatar_uid", problem, info_list_, prepared->saved, "launcher");
  if (!selected) return nullptr;
  prepared->selected = *selected;
  return prepared;
}

}  // namespace Client::Info::Game

/*
 * Owns the launchers and finds them by index or by record id. The list holds ownership; the id map
 * and the focus are plain pointers into it, so the three must change together. Init() makes a
 * launcher for each record found and focuses the selected one. UnInit() drops the launchers but
 * leaves their records, whereas DestroyActor() removes both.
 */
#include "play_field/actor_manager.h"

#include <algorithm>

#include "platform/format.h"
#include "platform/log.h"
#include "play_field/play_field_records.h"

namespace Client::Object {

void ActorManager::OnDestroy() {
  // A newer manager may have taken the slot in its Awake(); clearing it blindly would lose that
  // one.
  if (instance == this) instance = nullptr;
}

void ActorManager::Init() {
  player_root_.Reset(engine().FindWithTag("PlayerRoot"));
  if (!player_root_) Platform::Log::Warning("[Actor] no object tagged PlayerRoot; the launcher is made at the top level");
  const Info::Game::ActorInfoManager* records = Records::Actors();
  if (!records) return;
  std::vector<int> uids;
  for (int i = 0; i < records->GetCountOfActorInfo(); ++i)
    if (const Info::Game::ActorInfo* info = records->GetActorInfoByIndex(i)) uids.push_back(info->uniqueID());
  // Runs after the ids are collected, so launchers are not made while the records are being
  // walked.
  for (const int uid : uids) CreateActorByActorUID(uid);
  if (const Info::Game::ActorInfo* selected = records->selectedInfo()) SetFocusActor(selected->uniqueID());
}

void ActorManager::UnInit() {
  for (const auto& actor : actor_list_) actor->UnInit();
  actor_list_.clear();
  actor_dict_.clear();
  focus_actor_ = nullptr;
}

void ActorManager::MoveFrame() {
  for (const auto& actor : actor_list_) actor->MoveFrame();
}

Actor* ActorManager::CreateActorByActorUID(int actor_uid) {
  const Info::Game::ActorInfoManager* records = Records::Actors();
  if (!records || !records->IsExistActorInfo(actor_uid)) return nullptr;
  // A second launcher would replace the map entry and leave the first reachable by index alone.
  if (actor_dict_.count(actor_uid)) {
    Platform::Log::Error(Platform::Format("[Actor] a launcher for record {0} exists already", actor_uid));
    return nullptr;
  }
  auto owned = std::make_unique<ActorImpl>();
  ActorImpl* actor = owned.get();
  // Init() reads the record through this id, so it must be set first.
  actor->SetActorUID(actor_uid);
  actor->Init(template_, player_root_.get());
  actor_list_.push_back(std::move(owned));
  actor_dict_[actor_uid] = actor;
  return actor;
}

Actor* ActorManager::CreateActorByAvatarUID(int avatar_uid) {
  Info::Game::ActorInfoManager* records = Records::Actors();
  const Info::Game::ActorInfo* info = records ? records->CreateActorInfo(avatar_uid) : nullptr;
  return info ? CreateActorByActorUID(info->uniqueID()) : nullptr;
}

bool ActorManager::SetFocusActor(int actor_uid) {
  const auto it = actor_dict_.find(actor_uid);
  // An unknown id leaves the previous focus in place.
  if (it == actor_dict_.end()) return false;
  focus_actor_ = it->second;
  return true;
}

bool ActorManager::DestroyActor(int actor_uid) {
  const auto it = actor_dict_.find(actor_uid);
  if (it == actor_dict_.end()) return false;
  ActorImpl* actor = it->second;
  actor->UnInit();
  actor_dict_.erase(it);
  // Compared before the list frees the launcher, so the focus is not left dangling.
  if (focus_actor_ == actor) focus_actor_ = nullptr;
  std::erase_if(actor_list_, [actor](const auto& owned) { return owned.get() == actor; });
  if (Info::Game::ActorInfoManager* records = Records::Actors()) records->DestroyActorInfo(actor_uid);
  return true;
}

Actor* ActorManager::GetActorByIndex(int index) const {
  if (index < 0 || index >= GetCountOfActor()) return nullptr;
  return actor_list_[static_cast<std::size_t>(index)].get();
}

Actor* ActorManager::GetActorByActorUID(int actor_uid) const {
  const auto it = actor_dict_.find(actor_uid);
  return it == actor_dict_.end() ? nullptr : it->second;
}

}  // namespace Client::Object

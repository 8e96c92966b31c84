#pragma once
// Creates the launcher of each actor record under the "PlayerRoot" object and makes the
// selected record's launcher the focus: the one the balls, the turn rules and the play page
// use. Scene setting: the launcher template.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "play_field/actor_impl.h"

namespace Client::Object {

class ActorManager : public Base::MonoCache {
 public:
  inline static ActorManager* instance = nullptr;

  void SetTemplatePath(std::string path) { template_ = std::move(path); }
  const std::string& templatePath() const { return template_; }

  void Awake() override { instance = this; }
  void OnDestroy() override;

  void Init();
  void UnInit();
  void MoveFrame();

  Actor* CreateActorByActorUID(int actor_uid);
  // Makes a new actor record for the avatar, then its launcher; none for an unknown avatar.
  Actor* CreateActorByAvatarUID(int avatar_uid);
  bool SetFocusActor(int actor_uid);
  // Also removes the actor record.
  bool DestroyActor(int actor_uid);

  int GetCountOfActor() const { return static_cast<int>(actor_list_.size()); }
  Actor* GetActorByIndex(int index) const;
  Actor* GetActorByActorUID(int actor_uid) const;
  Actor* focusActor() const { return focus_actor_; }
  Platform::GameObject* playerRoot() const { return player_root_.get(); }

 private:
  std::string template_;
  std::vector<std::unique_ptr<ActorImpl>> actor_list_;
  std::unordered_map<int, ActorImpl*> actor_dict_;
  ActorImpl* focus_actor_ = nullptr;
  Platform::Handle<Platform::GameObject> player_root_;
};

}  // namespace Client::Object

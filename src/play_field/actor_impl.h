/*
 * Holds one launcher's state for the Actor interface: the aim, ball counters and two phase flags
 * live here, while launch x, score and avatar values are reached through a record id. An owner
 * sets that id, calls Init() to make the scene object, and calls UnInit() to destroy it.
 */
#pragma once
#include <string>

#include "platform/handle.h"
#include "play_field/actor.h"
#include "play_field/actor_object.h"

namespace Platform {
class GameObject;
}

namespace Client::Object {

class ActorImpl final : public Actor {
 public:
  ActorImpl() = default;
  ~ActorImpl() override;
  // The scene object keeps a raw pointer to its launcher, set in Init(), so a copy would share an
  // object that points back to the original.
  ActorImpl(const ActorImpl&) = delete;
  ActorImpl& operator=(const ActorImpl&) = delete;

  Platform::Event<bool>& onLaunchingBall() override { return on_launching_ball_; }
  Platform::Event<bool>& onCollectingBall() override { return on_collecting_ball_; }

  int actorUID() const override { return actor_uid_; }
  // Set it before Init(), which looks up the launch x by this id.
  void SetActorUID(int actor_uid) { actor_uid_ = actor_uid; }
  Platform::Vec3 launchPos() const override;
  Platform::Vec3 launchDir() const override { return launch_dir_; }
  float ballSpeed() const override;
  float ballDelay() const override;
  float ballPower() const override;
  int leftBallCount() const override { return left_ball_count_; }
  int collectedBallCount() const override { return collected_ball_count_; }
  bool isLanuchingBall() const override { return lanuching_ball_; }
  bool isCollectingBall() const override { return collecting_ball_; }
  Info::Game::ActorInfo* actorInfo() const override;
  Info::User::AvatarInfo* avatarInfo() const override;
  const Data::Definition::AvatarData* avatarData() const override;
  ActorObject* actorObject() const { return actor_object_.get(); }

  // Creates the object from the template under `root` (once), then puts it at the record's
  // launch x on the launch line.
  void Init(const std::string& template_path, Platform::GameObject* root);
  void UnInit();
  void MoveFrame() {}

  void SetLaunchingBall(bool launching) override;
  void SetCollectingBall(bool collecting) override;
  void SetLeftBallCount(int count) override { left_ball_count_ = count; }
  void SetCollectBallCount(int count) override { collected_ball_count_ = count; }
  void SetLaunchPos(Platform::Vec3 pos) override;
  void SetLaunchDir(Platform::Vec3 dir) override { launch_dir_ = dir; }
  void ScoreUp(int score) override;

 private:
  void Show(bool show);

  // 0 means no record: actorInfo() then returns null without a look-up.
  int actor_uid_ = 0;
  Platform::Vec3 launch_dir_;
  // Empty before Init() and after UnInit(); launchPos() then gives the zero vector.
  Platform::Handle<ActorObject> actor_object_;
  int left_ball_count_ = 0;
  int collected_ball_count_ = 0;
  bool lanuching_ball_ = false;
  bool collecting_ball_ = false;
  Platform::Event<bool> on_launching_ball_;
  Platform::Event<bool> on_collecting_ball_;
};

}  // namespace Client::Object

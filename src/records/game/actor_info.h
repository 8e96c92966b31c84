#pragma once
// The launcher of the game in progress: where it launches from, the score, and whether the
// game may still be continued once.
namespace Client::Info::User {
class AvatarInfo;
}

namespace Client::Info::Game {

class ActorInfo {
 public:
  virtual ~ActorInfo() = default;
  virtual int uniqueID() const = 0;
  // The unique id of the user's avatar entry that this launcher plays.
  virtual int avatarUID() const = 0;
  virtual float launchPosX() const = 0;
  virtual int score() const = 0;
  virtual bool isContinuable() const = 0;
  // The user's avatar entry; none when the player has no such avatar.
  virtual User::AvatarInfo* avatarInfo() const = 0;
  virtual void SetLaunchPosX(float pos_x) = 0;
  // Adds to the score and raises the avatar's best score when the new score passes it.
  virtual void ScoreUp(int score) = 0;
  // Uses up the one continue.
  virtual void Continue() = 0;
};

class ActorInfoImpl final : public ActorInfo {
 public:
  int uniqueID() const override { return unique_id_; }
  int avatarUID() const override { return avatar_uid_; }
  float launchPosX() const override { return launch_pos_x_; }
  int score() const override { return score_; }
  bool isContinuable() const override { return continuable_; }
  // Looked up among the user's avatars on every read: a kept pointer would outlive an
  // avatar entry that is destroyed.
  User::AvatarInfo* avatarInfo() const override;
  void SetLaunchPosX(float pos_x) override { launch_pos_x_ = pos_x; }
  void ScoreUp(int score) override;
  void Continue() override { continuable_ = false; }

  void SetUniqueID(int value) { unique_id_ = value; }
  void SetAvatarUID(int value) { avatar_uid_ = value; }
  void SetScore(int value) { score_ = value; }
  void SetContinuable(bool value) { continuable_ = value; }

 private:
  int unique_id_ = 0;
  int avatar_uid_ = 0;
  float launch_pos_x_ = 0;
  int score_ = 0;
  bool continuable_ = true;
};

}  // namespace Client::Info::Game

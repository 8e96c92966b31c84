#pragma once
// One avatar the player has, with the best score reached with it.
#include "definition/avatar_data.h"

namespace Client::Info::User {

class AvatarInfo {
 public:
  virtual ~AvatarInfo() = default;
  virtual int uniqueID() const = 0;
  virtual int avatarID() const = 0;
  virtual int bestScore() const = 0;
  // The avatar table record; none when the table has no such avatar.
  virtual const Data::Definition::AvatarData* definitionData() const = 0;
  // Stores the value; the caller has made sure it is higher.
  virtual void UpdateBestScore(int best_score) = 0;
};

class AvatarInfoImpl final : public AvatarInfo {
 public:
  int uniqueID() const override { return unique_id_; }
  int avatarID() const override { return avatar_id_; }
  int bestScore() const override { return best_score_; }
  // Looked up in the table on every read (a hash lookup): a kept pointer would outlive the
  // table if it were ever unloaded.
  const Data::Definition::AvatarData* definitionData() const override;
  void UpdateBestScore(int best_score) override {
    best_score_ = best_score;
    ++changes_;
  }
  // Grows with every change a save must keep.
  std::uint64_t changes() const { return changes_; }

  void SetUniqueID(int value) { unique_id_ = value; }
  void SetAvatarID(int value) { avatar_id_ = value; }
  void SetBestScore(int value) { best_score_ = value; }

 private:
  int unique_id_ = 0;
  int avatar_id_ = 0;
  int best_score_ = 0;
  std::uint64_t changes_ = 0;
};

}  // namespace Client::Info::User

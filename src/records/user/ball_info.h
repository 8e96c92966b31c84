#pragma once
// One ball skin of the collection: whether the player owns it and whether it is the one
// the balls of a game wear.
#include <filesystem>
#include <optional>

#include "definition/ball_data.h"

namespace Client::Info::User {

class BallInfo {
 public:
  virtual ~BallInfo() = default;
  virtual int ballID() const = 0;
  virtual bool isCollect() const = 0;
  virtual bool isSelected() const = 0;
  // The picture of the skin; none when the table or the picture is missing.
  virtual std::optional<std::filesystem::path> ballSkinSprite() const = 0;
  virtual const Data::Definition::BallData* definitionData() const = 0;
  virtual void Collect() = 0;
};

class BallInfoImpl final : public BallInfo {
 public:
  int ballID() const override { return ball_id_; }
  bool isCollect() const override { return collect_; }
  bool isSelected() const override { return selected_; }
  std::optional<std::filesystem::path> ballSkinSprite() const override;
  // Looked up in the table on every read (see AvatarInfoImpl).
  const Data::Definition::BallData* definitionData() const override;
  void Collect() override {
    collect_ = true;
    ++changes_;
  }
  // Grows with every change a save must keep.
  std::uint64_t changes() const { return changes_; }

  void SetBallID(int value) { ball_id_ = value; }
  void SetCollect(bool value) { collect_ = value; }
  void SetSelected(bool value) {
    selected_ = value;
    ++changes_;
  }

 private:
  int ball_id_ = 0;
  bool collect_ = false;
  bool selected_ = false;
  std::uint64_t changes_ = 0;
};

}  // namespace Client::Info::User

#pragma once
// One ball of the game in progress. Its skin is the user's selected ball when it was made
// or loaded.
#include <filesystem>
#include <optional>

#include "definition/ball_data.h"

namespace Client::Info::Game {

class BallInfo {
 public:
  virtual ~BallInfo() = default;
  virtual int uniqueID() const = 0;
  virtual int ballID() const = 0;
  virtual std::optional<std::filesystem::path> ballSkinSprite() const = 0;
  // The ball table record of the skin; none when the table has no such ball.
  virtual const Data::Definition::BallData* ballData() const = 0;
};

class BallInfoImpl final : public BallInfo {
 public:
  int uniqueID() const override { return unique_id_; }
  int ballID() const override { return ball_id_; }
  std::optional<std::filesystem::path> ballSkinSprite() const override;
  const Data::Definition::BallData* ballData() const override;

  void SetUniqueID(int value) { unique_id_ = value; }
  void SetBallID(int value) { ball_id_ = value; }

 private:
  int unique_id_ = 0;
  int ball_id_ = 0;
};

}  // namespace Client::Info::Game

#pragma once
// One ball skin the player can collect.
#include <filesystem>
#include <optional>
#include <string>

namespace Client::Data::Definition {

class BallData {
 public:
  virtual ~BallData() = default;
  virtual int ballID() const = 0;
  // Resource path of the picture ("Sprites/ball_01").
  virtual const std::string& ballSkinPath() const = 0;
  // The picture's file among the packaged resources, looked up on every read; none when
  // it is missing. The drawing layer loads the picture from it.
  virtual std::optional<std::filesystem::path> ballSkinSprite() const = 0;
};

class BallDataImpl final : public BallData {
 public:
  int ballID() const override { return ball_id_; }
  const std::string& ballSkinPath() const override { return ball_skin_path_; }
  std::optional<std::filesystem::path> ballSkinSprite() const override;

  void SetBallID(int value) { ball_id_ = value; }
  void SetBallSkinPath(std::string value) { ball_skin_path_ = std::move(value); }

 private:
  int ball_id_ = 0;
  std::string ball_skin_path_;
};

}  // namespace Client::Data::Definition

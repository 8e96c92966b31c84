/*
 * Splits an avatar's record into a read-only interface and a concrete class with setters, so code
 * holding an AvatarData can read the values but has no way to set them.
 */
#pragma once
// One avatar: the speed, delay and power of the launcher's balls.
namespace Client::Data::Definition {

class AvatarData {
 public:
  virtual ~AvatarData() = default;
  virtual int avatarID() const = 0;
  virtual int ballDefaultCount() const = 0;
  virtual float ballSpeed() const = 0;
  virtual float ballDelay() const = 0;  // seconds between two balls of one volley
  virtual int ballPower() const = 0;
};

// The parser fills one of these through the setters, which store what they are given without a
// range check.
class AvatarDataImpl final : public AvatarData {
 public:
  int avatarID() const override { return avatar_id_; }
  int ballDefaultCount() const override { return ball_default_count_; }
  float ballSpeed() const override { return ball_speed_; }
  float ballDelay() const override { return ball_delay_; }
  int ballPower() const override { return ball_power_; }

  void SetAvatarID(int value) { avatar_id_ = value; }
  void SetBallDefaultCount(int value) { ball_default_count_ = value; }
  void SetBallSpeed(float value) { ball_speed_ = value; }
  void SetBallDelay(float value) { ball_delay_ = value; }
  void SetBallPower(int value) { ball_power_ = value; }

 private:
  // Zero until set, so a new record has ID 0 and no balls, speed or power.
  int avatar_id_ = 0;
  int ball_default_count_ = 0;
  float ball_speed_ = 0;
  float ball_delay_ = 0;
  int ball_power_ = 0;
};

}  // namespace Client::Data::Definition

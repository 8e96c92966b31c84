#pragma once
// A count-down stepped once per frame with real time: the game's time scale (0 while
// paused, 3 in fast play) does not slow it or stop it.
namespace Client::Base {

class StopWatch {
 public:
  void Init(float stop_time);
  void UnInit();
  // Counts the same duration again from zero.
  void Restart();
  // Adds this frame's real time; true once the duration has been reached, and on every call
  // after that until Init or Restart.
  bool MoveFrame();
  // The same step with an explicit amount of real time (what MoveFrame feeds it).
  bool Advance(float real_seconds);

  float stopTime() const { return stop_time_; }
  void SetStopTime(float seconds) { stop_time_ = seconds; }
  float accumulateTime() const { return accumulate_time_; }
  void SetAccumulateTime(float seconds) { accumulate_time_ = seconds; }
  bool isStoped() const { return stoped_; }

  // Negative once the duration is overrun.
  float leftTime() const { return stop_time_ - accumulate_time_; }
  // 1 at the start, 0 at the end, below 0 once overrun. A watch with no duration reads 0
  // (it is already done) rather than dividing by zero.
  float leftTimeRate() const;

 private:
  float stop_time_ = 0;
  float accumulate_time_ = 0;
  bool stoped_ = true;
  [[maybe_unused]] bool enable_ = false;  // kept with the stored layout; nothing reads it
};

}  // namespace Client::Base

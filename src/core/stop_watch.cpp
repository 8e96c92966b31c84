/*
 * Counts real time up towards a duration and latches once it is reached, so later steps add
 * nothing until Init or Restart clears the flag.
 */
#include "core/stop_watch.h"

#include "platform/time.h"

namespace Client::Base {

void StopWatch::Init(float stop_time) {
  stop_time_ = stop_time;
  accumulate_time_ = 0;
  stoped_ = false;
}

void StopWatch::UnInit() {
  stop_time_ = 0;
  accumulate_time_ = 0;
  stoped_ = true;
}

void StopWatch::Restart() {
  accumulate_time_ = 0;
  stoped_ = false;
}

bool StopWatch::MoveFrame() {
  if (stoped_) return true;
  return Advance(Platform::Time::unscaledDeltaTime());
}

bool StopWatch::Advance(float real_seconds) {
  if (stoped_) return true;
  accumulate_time_ += real_seconds;
  if (stop_time_ <= accumulate_time_) {
    stoped_ = true;
    return true;
  }
  return false;
}

float StopWatch::leftTimeRate() const {
  if (stop_time_ <= 0) return 0;
  const float rate = (stop_time_ - accumulate_time_) / stop_time_;
  // The cap matters when SetAccumulateTime has set a negative time: -1 of 4 would otherwise give
  // 1.25.
  return rate > 1 ? 1 : rate;
}

}  // namespace Client::Base

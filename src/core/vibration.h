#pragma once
// The game's vibration patterns over the device's vibrator. Where there is no vibrator
// (this desktop build) HasVibrator answers false and every request does nothing.
#include <cstdint>
#include <span>

namespace Client::Base {

class Vibration {
 public:
  // A short tap: a ball destroys a brick.
  static void VibratePop();
  // A slightly longer tap.
  static void VibratePeek();
  // Two very short buzzes: something was refused.
  static void VibrateNope();

  static void Vibrate(std::int64_t milliseconds);
  // pattern: milliseconds of wait, vibrate, pause, vibrate...; repeat: the index to repeat
  // from, -1 for once.
  static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
  static void Cancel();
  static bool HasVibrator();
  // The device's default buzz.
  static void Vibrate();

  static constexpr std::int64_t kPopMilliseconds = 15;
  static constexpr std::int64_t kPeekMilliseconds = 25;
};

}  // namespace Client::Base

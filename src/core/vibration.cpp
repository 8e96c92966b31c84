/*
 * Forwards requests to the platform's vibrator; the named patterns only choose the durations and
 * go through the Vibrate overloads.
 */
#include "core/vibration.h"

#include <array>

#include "platform/vibration.h"

namespace Client::Base {

void Vibration::VibratePop() { Vibrate(kPopMilliseconds); }

void Vibration::VibratePeek() { Vibrate(kPeekMilliseconds); }

void Vibration::VibrateNope() {
  // Waits 0 ms, buzzes for 5, pauses for 5 and buzzes for 5; the -1 plays it once.
  static constexpr std::array<std::int64_t, 4> kPattern = {0, 5, 5, 5};
  Vibrate(kPattern, -1);
}

void Vibration::Vibrate(std::int64_t milliseconds) { Platform::Vibration::Vibrate(milliseconds); }

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
  Platform::Vibration::Vibrate(pattern, repeat);
}

void Vibration::Cancel() { Platform::Vibration::Cancel(); }

bool Vibration::HasVibrator() { return Platform::Vibration::HasVibrator(); }

void Vibration::Vibrate() { Platform::Vibration::Vibrate(); }

}  // namespace Client::Base

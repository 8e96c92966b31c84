/*
 * Checks that the game's vibration calls do nothing without a device and otherwise arrive at the
 * installed service with the expected timings. The second test swaps in a recording service and
 * compares its log.
 */
#include "core/vibration.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vibration.h"

namespace {

using Client::Base::Vibration;

struct RecordingVibrator : Platform::VibratorService {
  bool HasVibrator() override { return true; }
  // Stored as a list of one, so both overloads share a single log that keeps the order of calls.
  void Vibrate(std::int64_t milliseconds) override { calls.push_back({milliseconds}); }
  void Vibrate(std::span<const std::int64_t> pattern, int repeat) override {
    calls.emplace_back(pattern.begin(), pattern.end());
    last_repeat = repeat;
  }
  void Cancel() override { ++cancels; }
  std::vector<std::vector<std::int64_t>> calls;
  int last_repeat = 0;
  int cancels = 0;
};

TEST(GameVibration, WithoutAVibratorEverythingIsQuietlyNothing) {
  EXPECT_FALSE(Vibration::HasVibrator());
  Vibration::VibratePop();
  Vibration::VibratePeek();
  Vibration::VibrateNope();
  Vibration::Vibrate();
  Vibration::Cancel();
}

TEST(GameVibration, PatternsReachTheDevice) {
  RecordingVibrator device;
  Platform::VibratorService* previous = Platform::Vibration::SetService(&device);
  EXPECT_TRUE(Vibration::HasVibrator());
  Vibration::VibratePop();
  Vibration::VibratePeek();
  Vibration::VibrateNope();
  Vibration::Cancel();
  // The recorder is a local variable, so the earlier service must be back before it goes out of
  // scope.
  Platform::Vibration::SetService(previous);
  using Calls = std::vector<std::vector<std::int64_t>>;
  EXPECT_EQ(device.calls, (Calls{{15}, {25}, {0, 5, 5, 5}}));
  // The field starts at 0, so -1 must have come from the pattern call.
  EXPECT_EQ(device.last_repeat, -1);
  EXPECT_EQ(device.cancels, 1);
}

}  // namespace

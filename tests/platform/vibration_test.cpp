/*
 * Checks the static Vibration calls with no vibrator present and with a recording service
 * installed.
 */
#include "platform/vibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Platform::Vibration;

TEST(Vibration, DesktopHasNoVibratorAndEveryRequestIsHarmless) {
  EXPECT_FALSE(Vibration::HasVibrator());
  Vibration::Vibrate();
  Vibration::Vibrate(15);
  Vibration::Vibrate({0, 5, 5, 5}, -1);
  // An empty pattern, so even a repeat index of 0 points outside it.
  Vibration::Vibrate(std::span<const std::int64_t>(), 0);
  Vibration::Cancel();
}

class RecordingVibrator : public Platform::VibratorService {
 public:
  bool HasVibrator() override { return true; }
  void Vibrate(std::int64_t ms) override { durations.push_back(ms); }
  void Vibrate(std::span<const std::int64_t> pattern, int repeat_from) override {
    // Copies the values, because a span only views the caller's data and that may be gone when the
    // test compares.
    patterns.emplace_back(pattern.begin(), pattern.end());
    repeats.push_back(repeat_from);
  }
  void Cancel() override { ++cancels; }
  std::vector<std::int64_t> durations;
  std::vector<std::vector<std::int64_t>> patterns;
  std::vector<int> repeats;
  int cancels = 0;
};

TEST(Vibration, InstalledServiceGetsTheRequests) {
  RecordingVibrator vibrator;
  Platform::VibratorService* previous = Vibration::SetService(&vibrator);
  EXPECT_TRUE(Vibration::HasVibrator());
  Vibration::Vibrate(15);
  Vibration::Vibrate({0, 5, 5, 5}, -1);
  Vibration::Vibrate({0, 5}, 7);  // repeating from outside the pattern: once
  Vibration::Cancel();
  // The service is shared state and `vibrator` is a local, so the previous one must be put back
  // before the test ends.
  Vibration::SetService(previous);

  EXPECT_EQ(vibrator.durations, (std::vector<std::int64_t>{15}));
  ASSERT_EQ(vibrator.patterns.size(), 2u);
  EXPECT_EQ(vibrator.patterns[0], (std::vector<std::int64_t>{0, 5, 5, 5}));
  // The out-of-range 7 reaches the service as -1, so an implementation receives it as a request
  // without repeat.
  EXPECT_EQ(vibrator.repeats, (std::vector<int>{-1, -1}));
  EXPECT_EQ(vibrator.cancels, 1);
  EXPECT_FALSE(Vibration::HasVibrator());
}

}  // namespace

/*
 * Checks a countdown that is set by Init, moved on by MoveFrame from the engine clock or by
 * Advance with an explicit step, and reports true once it has run out. Restart and UnInit differ
 * in whether the duration survives.
 */
#include "core/stop_watch.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"

using Client::Base::StopWatch;

TEST(StopWatch, StoppedUntilInitialised) {
  StopWatch watch;
  EXPECT_TRUE(watch.isStoped());
  EXPECT_TRUE(watch.Advance(0));
}

TEST(StopWatch, CountsRealTimeEvenWhileTheGameIsPaused) {
  Platform::Engine engine(1);
  // Scaled time stands still from here on, so the progress below can come only from real time.
  Platform::Time::SetTimeScale(0);
  StopWatch watch;
  watch.Init(5);
  EXPECT_FLOAT_EQ(watch.leftTimeRate(), 1);
  for (int i = 0; i < 4; ++i) {
    engine.Frame(1);
    EXPECT_FALSE(watch.MoveFrame()) << i;
  }
  EXPECT_FLOAT_EQ(watch.leftTime(), 1);
  EXPECT_FLOAT_EQ(watch.leftTimeRate(), 0.2f);
  engine.Frame(1);
  EXPECT_TRUE(watch.MoveFrame());
  EXPECT_TRUE(watch.isStoped());
  // Once stopped it stays stopped and stops counting.
  engine.Frame(1);
  EXPECT_TRUE(watch.MoveFrame());
  EXPECT_FLOAT_EQ(watch.accumulateTime(), 5);
}

TEST(StopWatch, RateRunsBelowZeroOnceOverrun) {
  StopWatch watch;
  watch.Init(2);
  EXPECT_TRUE(watch.Advance(3));
  EXPECT_FLOAT_EQ(watch.leftTime(), -1);
  EXPECT_FLOAT_EQ(watch.leftTimeRate(), -0.5f);
  // Minus 2 accumulated of 2 leaves 4, a rate of 2 before the cap.
  watch.SetAccumulateTime(-2);
  EXPECT_FLOAT_EQ(watch.leftTimeRate(), 1);  // capped from above
}

TEST(StopWatch, RestartKeepsTheDurationUnInitClearsIt) {
  StopWatch watch;
  watch.Init(2);
  watch.Advance(2.5f);
  watch.Restart();
  EXPECT_FALSE(watch.isStoped());
  EXPECT_FLOAT_EQ(watch.stopTime(), 2);
  // Passes only if Restart dropped the earlier 2.5; otherwise 1.5 more would overrun the duration
  // of 2.
  EXPECT_FALSE(watch.Advance(1.5f));
  watch.UnInit();
  EXPECT_TRUE(watch.isStoped());
  EXPECT_FLOAT_EQ(watch.stopTime(), 0);
  EXPECT_FLOAT_EQ(watch.leftTimeRate(), 0);  // a watch with no duration is done, not NaN
}

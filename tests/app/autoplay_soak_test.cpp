// A short soak: ten seeded games in a row by the bot. Every game ends, every report is
// consistent, and the play field's flight guard never has to land a ball (none leaves the
// field, none flies for ever). `make soak` plays 200 under the sanitizers.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay.h"
#include "platform/log.h"
#include "rules/game_world.h"

namespace {

TEST(AutoplaySoak, TenSeededGamesEndAndNoBallIsLost) {
  Platform::LogCapture log;
  VolleyTest::GameWorld world(2024);
  world.StartFlow();
  Client::App::Autoplay bot;
  bot.SetOutput(nullptr);
  std::string error;
  ASSERT_TRUE(bot.Attach(world.engine(), 10, 2024, &error)) << error;
  for (int frame = 0; frame < 20'000'000; ++frame) {
    world.Frame();
    if (!bot.AfterFrame(world.engine())) break;
  }
  ASSERT_FALSE(bot.failed()) << bot.error();
  ASSERT_EQ(bot.reports().size(), 10u);
  int best = 0;
  for (const auto& report : bot.reports()) {
    EXPECT_EQ(report.score, report.level) << report.ToJson();
    EXPECT_GE(report.level, 8) << "a brick of the first row needs eight drops to reach the bottom";
    best = std::max(best, report.score);
    EXPECT_EQ(report.best_score, best) << report.ToJson();
  }
  EXPECT_FALSE(log.ContainsText("[Ball]")) << "the flight guard had to land a ball";
  for (const auto& entry : log.entries()) EXPECT_NE(entry.level, Platform::LogLevel::Error) << entry.text;
}

}  // namespace

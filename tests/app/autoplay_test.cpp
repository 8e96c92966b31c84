// The bot plays whole games through the pointer alone and reports each lost game.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rules/game_world.h"

namespace {

using Client::App::Autoplay;
using VolleyTest::GameWorld;

// Runs the bot until it stops; answers the frames it took.
std::uint64_t RunBot(GameWorld& world, Autoplay& bot, std::uint64_t max_frames) {
  // The bot looks at the world after each frame, and the frame on which it stops is counted. The
  // limit keeps a bot that never finishes from hanging the test.
  std::uint64_t frames = 0;
  while (frames < max_frames) {
    world.Frame();
    ++frames;
    if (!bot.AfterFrame(world.engine())) break;
  }
  return frames;
}

TEST(AutoplayTest, PlaysTheAskedGamesAndPrintsOneLineEach) {
  GameWorld world(5);
  // The game's flow is started before the bot is attached to the engine.
  world.StartFlow();
  Autoplay bot;
  std::ostringstream out;
  bot.SetOutput(&out);
  std::string error;
  ASSERT_TRUE(bot.Attach(world.engine(), 2, 5, &error)) << error;
  // The limit covers both games together; if it runs out first, the check of done() below fails.
  RunBot(world, bot, 2'000'000);
  ASSERT_FALSE(bot.failed()) << bot.error();
  ASSERT_TRUE(bot.done());
  // An assertion that stops the test, because reports()[1] is read further down.
  ASSERT_EQ(bot.reports().size(), 2u);
  for (const Autoplay::GameReport& report : bot.reports()) {
    EXPECT_GT(report.turns, 0);
    EXPECT_EQ(report.score, report.level);
    EXPECT_GE(report.best_score, report.score);
    EXPECT_GE(report.balls, 1);
    EXPECT_GT(report.frames, 0u);
    // Both reports carry the seed given to Attach, not one of their own.
    EXPECT_EQ(report.seed, 5u);
  }
  // Each game after the first starts again from level 1: the levels are of each game alone.
  EXPECT_GE(bot.reports()[1].best_score, bot.reports()[0].score);
  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    for (const char* key : {"\"seed\":", "\"turns\":", "\"score\":", "\"level\":", "\"best_score\":", "\"balls\":",
                            "\"coins\":", "\"frames\":"})
      EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
    EXPECT_EQ(line.front(), '{');
    EXPECT_EQ(line.back(), '}');
  }
  EXPECT_EQ(count, 2);
}

// A count of zero games is turned down by Attach itself, with a message, before any frame is run.
TEST(AutoplayTest, RefusesToPlayNoGame) {
  GameWorld world;
  Autoplay bot;
  std::string error;
  EXPECT_FALSE(bot.Attach(world.engine(), 0, 1, &error));
  EXPECT_FALSE(error.empty());
}

TEST(AutoplayTest, AReportIsOneJsonObject) {
  Autoplay::GameReport report;
  report.game = 3;
  report.seed = 42;
  report.turns = 10;
  report.score = 9;
  report.level = 9;
  report.best_score = 12;
  report.balls = 4;
  report.coins = 7;
  report.frames = 1234;
  // The text is compared whole, so the order of the keys and the lack of spaces are fixed as well
  // as the values.
  EXPECT_EQ(report.ToJson(),
            R"({"game":3,"seed":42,"turns":10,"score":9,"level":9,"best_score":12,"balls":4,"coins":7,"frames":1234})");
}

}  // namespace

/*
 * Checks how a list of arguments becomes one settings value, calling the parser directly with no
 * process or window. A bad list comes back as text in the error field, so a case expects either
 * exact values with an empty error or one exact message. Most cases sit in tables whose rows are
 * independent; the last test also depends on environment variables, which it sets itself before
 * parsing.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

using Client::App::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  const auto line = ParseCommandLine({"--headless", "--frames", "120", "--data-dir", "/tmp/d", "--seed", "42",
                                      "--autoplay", "3"});
  ASSERT_EQ(line.error, "");
  EXPECT_TRUE(line.headless);
  EXPECT_EQ(line.frames, 120u);
  EXPECT_EQ(line.data_dir, "/tmp/d");
  EXPECT_EQ(line.seed, 42u);
  EXPECT_EQ(line.autoplay, 3);
}

// Messages are compared whole, so a change of wording in the parser must be made here too. Options
// are also checked against each other: "--autoplay 2" reads well by itself but is refused without
// --headless.
TEST(CommandLine, RejectsBadInput) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option --frobnicate"},
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "12x"}, "bad number for --frames: 12x"},
      {{"--frames", "-3"}, "bad number for --frames: -3"},
      {{"--seed", ""}, "bad number for --seed: "},
      {{"--seed", "99999999999999999999999"}, "bad number for --seed: 99999999999999999999999"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--autoplay", "2"}, "--autoplay runs only with --headless"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window (drop --headless)"},
      {{"--headless", "--autoplay", "2", "--bot"}, "--bot needs simple or strong"},
      {{"--headless", "--autoplay", "2", "--bot", "clever"}, "--bot is simple or strong, not clever"},
      {{"--bot", "strong"}, "--bot goes with --autoplay"},
      {{"--replay"}, "--replay needs a replay file"},
      {{"--replay", ""}, "--replay needs a replay file"},
      {{"--headless", "--autoplay", "1", "--replay", "a.txt"}, "--replay and --autoplay do not go together"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(CommandLine, ReadsTheBotAndTheReplay) {
  const struct {
    std::vector<std::string> args;
    bool strong;
    const char* replay;
  } cases[] = {
      {{"--headless", "--autoplay", "2"}, false, ""},
      {{"--headless", "--autoplay", "2", "--bot", "simple"}, false, ""},
      {{"--headless", "--autoplay", "2", "--bot", "strong"}, true, ""},
      {{"--replay", "games/best.txt"}, false, "games/best.txt"},
      {{"--headless", "--replay", "a b.txt"}, false, "a b.txt"},
  };
  // The last argument labels a failure, so a row must hold at least one argument: back() on an
  // empty vector is undefined.
  for (const auto& c : cases) {
    const auto line = ParseCommandLine(c.args);
    EXPECT_EQ(line.error, "") << c.args.back();
    EXPECT_EQ(line.strong_bot, c.strong) << c.args.back();
    EXPECT_EQ(line.replay, c.replay) << c.args.back();
  }
}

TEST(CommandLine, AutoplayTakesOneToAMillionGames) {
  const struct {
    const char* games;
    int autoplay;        // what is read; 0 when refused
  } cases[] = {
      {"1", 1},
      {"1000000", 1000000},
      {"0", 0},
      {"1000001", 0},
  };
  for (const auto& c : cases) {
    const auto line = ParseCommandLine({"--headless", "--autoplay", c.games});
    EXPECT_EQ(line.autoplay, c.autoplay) << c.games;
    // The expected count doubles as the success flag: 1000001 has autoplay 0, so the range message
    // is expected, while 1000000 expects no error.
    EXPECT_EQ(line.error, c.autoplay ? "" : "--autoplay needs a number of games from 1 to 1000000") << c.games;
  }
}

TEST(CommandLine, DataDirFollowsXdgDataHome) {
  const char* home = std::getenv("HOME");
  // Copied into a string because a later setenv may invalidate the pointer that getenv gave.
  const std::string saved_home = home ? home : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(ParseCommandLine({}).data_dir, "/tmp/xdg-test/volley");
  // XDG_DATA_HOME wins over HOME, so it must be gone before the fallback under HOME can show.
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/tmp/home-test", 1);
  EXPECT_EQ(ParseCommandLine({}).data_dir, "/tmp/home-test/.local/share/volley");
  setenv("HOME", saved_home.c_str(), 1);
}

// Long late-game replays have a lane of their own in the verification queue: short ones sent
// after them are verified first, on a worker the long ones may not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "server/api_client.h"
#include "server/server_process.h"
#include "server/store_test.h"

namespace ServerTest {
namespace {

using nlohmann::json;

class VerificationLanes : public StoreTest {
 protected:
  TempFolder folder;
};

// The games in the order the server settled them, from its log.
std::vector<std::string> SettledInOrder(const std::string& log) {
  std::vector<std::string> order;
  constexpr std::string_view kSettled = "settled ";
  for (std::size_t at = log.find(kSettled); at != std::string::npos; at = log.find(kSettled, at + 1))
    if (at == 0 || log[at - 1] == '\n') order.push_back(log.substr(at + kSettled.size(), 16));
  return order;
}

TEST_P(VerificationLanes, AShortReplaySentAfterLongOnesIsNotHeldUpByThem) {
  // Two workers, one of which may take long replays: the other stays free for short ones.
  ServerProcess server(folder.path(), {"--workers", "2", "--long-replay-kb", "8"}, Db());
  // A late game of the strong bot, many times longer to play again than a short game. Sent
  // for games issued on other seeds it is played through and then refused for the seed,
  // which keeps a worker just as busy.
  const std::string long_replay = ReadAll(VOLLEY_TEST_FIXTURES "/replay/kept/strong-seed1-level186.txt");
  ASSERT_GT(long_replay.size(), 8u << 10);

  const Player player = SignUp(server);
  const Issued short_game = Issue(server, player);
  const std::string short_replay = RecordReplay(short_game.seed, folder.path());
  ASSERT_LE(short_replay.size(), 8u << 10);

  std::vector<std::string> long_games;
  for (int i = 0; i < 3; ++i) {
    const Issued game = Issue(server, player);
    ASSERT_EQ(Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, long_replay, "text/plain")
                  .status,
              202);
    long_games.push_back(game.game_id);
  }
  // Once one long replay is done, the queue's order alone would give both workers a long one
  // (the third, then the second) before the short replay sent now.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (SettledInOrder(server.Log()).empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_EQ(SettledInOrder(server.Log()).size(), 1u) << server.Log();
  ASSERT_EQ(Call(server, "POST", "/v1/games/" + short_game.game_id + "/replay", player.token, short_replay,
                 "text/plain")
                .status,
            202);

  EXPECT_EQ(WaitSettled(server, short_game.game_id)["status"], "verified") << server.Log();
  // Long ones are not starved either: each is played through and refused for its seed.
  for (const std::string& game_id : long_games) {
    const json settled = WaitSettled(server, game_id);
    EXPECT_EQ(settled["status"], "refused") << settled.dump();
    EXPECT_NE(settled.value("reason", "").find("not the seed"), std::string::npos) << settled.dump();
  }
  // With a worker kept for short replays it is verified next, while the second long one is
  // still being played.
  const std::vector<std::string> order = SettledInOrder(server.Log());
  ASSERT_EQ(order.size(), 4u) << server.Log();
  EXPECT_EQ(order[1], short_game.game_id) << server.Log();
  EXPECT_EQ(server.Stop(), 0);
}

VOLLEY_ON_EVERY_STORE(VerificationLanes);

}  // namespace
}  // namespace ServerTest

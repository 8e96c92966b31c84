// A server stopped in the middle of its work, by SIGTERM or by SIGKILL, loses no submission
// and counts none twice. VOLLEY_SERVER_KILLS sets the number of kills (make soak: 20).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string_view>
#include <sstream>
#include <thread>

#include "server/api_client.h"
#include "server/server_process.h"
#include "server/store_test.h"

namespace ServerTest {
namespace {

using nlohmann::json;

struct Sent {
  Player player;
  std::string game_id;
};

// Players, each with one game issued, played by the bot and sent.
std::vector<Sent> SendGames(const ServerProcess& server, int count, const std::filesystem::path& folder) {
  std::vector<Sent> sent;
  for (int i = 0; i < count; ++i) {
    const Player player = SignUp(server);
    const Issued game = Issue(server, player);
    const std::string replay = RecordReplay(game.seed, folder);
    const Answer answer = Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, replay,
                               "text/plain");
    if (answer.status != 202) throw std::runtime_error("a replay was not taken: " + answer.text);
    sent.push_back({player, game.game_id});
  }
  return sent;
}

// How often each game was settled, from the servers' logs.
std::map<std::string, int> Settlements(const std::vector<std::string>& logs) {
  std::map<std::string, int> count;
  constexpr std::string_view kSettled = "settled ";
  for (const std::string& log : logs)
    for (std::size_t at = log.find(kSettled); at != std::string::npos; at = log.find(kSettled, at + 1))
      if (at == 0 || log[at - 1] == '\n') ++count[log.substr(at + kSettled.size(), 16)];
  return count;
}

void ExpectEveryGameVerifiedOnce(const ServerProcess& server, const std::vector<Sent>& sent,
                                 const std::vector<std::string>& logs) {
  const std::map<std::string, int> settled = Settlements(logs);
  for (const Sent& game : sent) {
    const json state = WaitSettled(server, game.game_id);
    EXPECT_EQ(state["status"], "verified") << game.game_id << " " << state.dump();
    const auto found = settled.find(game.game_id);
    // A kill between the store's commit and the log line leaves no line; never two.
    if (found != settled.end()) {
      EXPECT_EQ(found->second, 1) << game.game_id;
    }
  }
  const Answer board = Call(server, "GET", "/v1/boards/ranking?limit=100");
  EXPECT_EQ(board.body["rows"].size(), sent.size());
  const std::string metrics = Call(server, "GET", "/metrics").text;
  EXPECT_NE(metrics.find("volley_queue_depth 0"), std::string::npos) << metrics;
}

// Room for a verification under the sanitizers on a busy machine; a hold a killed server
// left lasts this and five seconds.
const std::vector<std::string> kQuickVerify = {"--verify-seconds", "20", "--workers", "3"};

class ServerStop : public StoreTest {};

TEST_P(ServerStop, SigtermPutsWhatIsInFlightBackAndExitsZero) {
  TempFolder folder;
  const std::string db = Db();
  std::vector<std::string> logs;
  std::vector<Sent> sent;
  {
    ServerProcess server(folder.path(), {"--verify-seconds", "20", "--workers", "1", "--drain-seconds", "0"}, db);
    sent = SendGames(server, 4, folder.path());
    EXPECT_EQ(server.Stop(), 0);
    logs.push_back(server.Log());
  }
  ServerProcess again(folder.path(), kQuickVerify, db);
  ExpectEveryGameVerifiedOnce(again, sent, logs);
  logs.push_back(again.Log());
  EXPECT_EQ(again.Stop(), 0);
}

TEST_P(ServerStop, SigkillLosesNoSubmissionAndCountsNoneTwice) {
  const char* kills_setting = std::getenv("VOLLEY_SERVER_KILLS");
  const int kills = kills_setting ? std::atoi(kills_setting) : 3;
  const int games_per_round = 4;
  TempFolder folder;
  const std::string db = Db();
  std::mt19937 random(7);
  std::vector<std::string> logs;
  std::vector<Sent> sent;
  for (int round = 0; round < kills; ++round) {
    ServerProcess server(folder.path(), kQuickVerify, db);
    const std::vector<Sent> more = SendGames(server, games_per_round, folder.path());
    sent.insert(sent.end(), more.begin(), more.end());
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    server.Kill();
    logs.push_back(server.Log());
  }
  ServerProcess last(folder.path(), kQuickVerify, db);
  ExpectEveryGameVerifiedOnce(last, sent, logs);
  logs.push_back(last.Log());
  EXPECT_EQ(last.Stop(), 0);
  const std::map<std::string, int> settled = Settlements(logs);
  for (const auto& [game_id, times] : settled) EXPECT_EQ(times, 1) << game_id;
}

// Two stateless servers on one PostgreSQL share its queue: each replay is verified by one of
// them, once.
TEST_P(ServerStop, TwoServersOnOneDatabaseVerifyEverySubmissionOnce) {
  if (!postgresql()) GTEST_SKIP() << "several processes share PostgreSQL only";
  TempFolder folder;
  const std::string db = Db();
  ServerProcess first(folder.path(), kQuickVerify, db);
  ServerProcess second(folder.path(), kQuickVerify, db);
  // Sent half through each; either may verify any of them.
  std::vector<Sent> sent = SendGames(first, 6, folder.path());
  const std::vector<Sent> more = SendGames(second, 6, folder.path());
  sent.insert(sent.end(), more.begin(), more.end());
  for (const Sent& game : sent) WaitSettled(first, game.game_id);
  EXPECT_EQ(first.Stop(), 0);
  EXPECT_EQ(second.Stop(), 0);
  const std::vector<std::string> logs = {first.Log(), second.Log()};
  const std::map<std::string, int> settled = Settlements(logs);
  for (const Sent& game : sent) {
    const auto found = settled.find(game.game_id);
    EXPECT_TRUE(found != settled.end() && found->second == 1) << game.game_id;
  }
  ServerProcess check(folder.path(), kQuickVerify, db);
  ExpectEveryGameVerifiedOnce(check, sent, {});
}

VOLLEY_ON_EVERY_STORE(ServerStop);

}  // namespace
}  // namespace ServerTest

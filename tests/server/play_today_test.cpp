// PLAY TODAY and the player's name against the real volley-server: the bot presses the
// Ranking page's PLAY TODAY, the game starts on the server's seed of the day and its score
// lands on TODAY's board under the name the player gave; a new name reaches the board too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/player_name.h"
#include "platform/services/ranking_client.h"
#include "platform/stored_settings.h"
#include "server/server_process.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Platform::Services::RankingClient;
using ServerTest::ServerProcess;
using ServerTest::TempFolder;

Json Call(const ServerProcess& server, const std::string& method, const std::string& path,
          const std::string& token = "", const std::string& body = "") {
  auto client = server.Client();
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  const auto answer = method == "POST" ? client.Post(path.c_str(), headers, body, "application/json")
                                       : client.Get(path.c_str(), headers);
  if (!answer || answer->status / 100 != 2) return Json();
  return Json::parse(answer->body, nullptr, false);
}

// The row of TODAY's board, none when the board is empty.
Json TodaysFirstRow(const ServerProcess& server) {
  const Json board = Call(server, "GET", "/v1/boards/daily?span=day");
  return board.is_object() && board["rows"].is_array() && !board["rows"].empty() ? board["rows"][0] : Json();
}

TEST(PlayToday, TheDaysGameIsPlayedOnTheServersSeedAndLandsOnTodaysBoardUnderTheName) {
  TempFolder folder;
  ServerProcess server(folder.path());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  const fs::path data = folder.path() / "player";
  {
    // The name given in the options before the game ever met the server.
    std::string error;
    auto store = Platform::StoredSettings::Open(data, &error);
    ASSERT_TRUE(store) << error;
    Platform::StoredSettings::SetCurrent(store.get());
    EXPECT_EQ(Platform::Services::KeepPlayerName("  Daily Dana ", &error), "Daily Dana") << error;
    ASSERT_TRUE(store->Flush());
    Platform::StoredSettings::SetCurrent(nullptr);
  }
  // Two games: the second, too, is played from the Ranking page (PLAY AGAIN would be a world game).
  Testing::ChildVolley run(
      {"--headless", "--autoplay", "2", "--today", "--seed", "5", "--data-dir", data.string(), "--server", url},
      folder.path() / "out", folder.path() / "err");
  ASSERT_EQ(run.Wait(std::chrono::seconds(240)), 0) << run.Err();
  std::vector<Json> lines;
  for (const auto& line : run.OutLines())
    if (Json parsed = Json::parse(line, nullptr, false); parsed.is_object()) lines.push_back(parsed);
  ASSERT_EQ(lines.size(), 2u) << run.Err();
  for (const Json& line : lines) {
    ASSERT_TRUE(line.contains("ranked")) << line.dump();
    EXPECT_EQ(line["ranked"]["board"], "daily") << line.dump();
  }
  EXPECT_EQ(lines[0]["ranked"]["rank"], 1);
  // The board keeps the player's best of the day.
  const Json& line = lines[0]["score"] >= lines[1]["score"] ? lines[0] : lines[1];

  const Json row = TodaysFirstRow(server);
  ASSERT_TRUE(row.is_object()) << "TODAY's board is empty";
  EXPECT_EQ(row["score"], line["score"]);
  EXPECT_EQ(row["name"], "Daily Dana");
  // The game on the row was verified by the server from its first throw on the seed it was
  // issued, and that seed is the day's: another player's game of the day has it too.
  const Json game = Call(server, "GET", "/v1/games/" + row.value("game_id", std::string("none")));
  ASSERT_TRUE(game.is_object());
  EXPECT_EQ(game["status"], "verified");
  const Json other = Call(server, "POST", "/v1/players");
  ASSERT_TRUE(other.is_object());
  const Json issued = Call(server, "POST", "/v1/games", other.value("token", ""), R"({"board":"daily"})");
  ASSERT_TRUE(issued.is_object());
  EXPECT_EQ(game["seed"], issued["seed"]);
  // The world board did not get the day's game.
  EXPECT_TRUE(Call(server, "GET", "/v1/boards/ranking?span=all")["rows"].empty());

  // A new name given later is sent by the next run and shows on the row.
  std::string error;
  auto store = Platform::StoredSettings::Open(data, &error);
  ASSERT_TRUE(store) << error;
  Platform::StoredSettings::SetCurrent(store.get());
  EXPECT_EQ(Platform::Services::KeepPlayerName("Dana B", &error), "Dana B") << error;
  {
    RankingClient client(url, data);
    EXPECT_TRUE(client.signedIn()) << "the sign-in is kept";
    EXPECT_EQ(client.nameState(), RankingClient::NameState::Waiting);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (client.nameState() != RankingClient::NameState::Sent && std::chrono::steady_clock::now() < until) {
      client.Update(std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(client.nameState(), RankingClient::NameState::Sent) << client.nameNote();
  }
  EXPECT_EQ(TodaysFirstRow(server)["name"], "Dana B");
  Platform::StoredSettings::SetCurrent(nullptr);
}

}  // namespace

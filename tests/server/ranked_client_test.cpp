// The game against the real volley-server: `volley --headless --autoplay N --server URL`
// signs in, plays on the issued seeds, submits the replays and prints the verdicts; a game
// queued while the server does not answer survives a kill -9 of the game and is sent by the
// next run, and counted once.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/stored_settings.h"
#include "server/server_process.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using ServerTest::ServerProcess;
using ServerTest::TempFolder;

std::vector<Json> JsonLines(const std::vector<std::string>& lines) {
  std::vector<Json> out;
  for (const auto& line : lines) {
    Json parsed = Json::parse(line, nullptr, false);
    if (parsed.is_object()) out.push_back(std::move(parsed));
  }
  return out;
}

std::vector<fs::path> Files(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".txt") out.push_back(it->path());
  return out;
}

Json Get(const ServerProcess& server, const std::string& path) {
  auto client = server.Client();
  const auto answer = client.Get(path.c_str());
  if (!answer || answer->status != 200) return Json();
  return Json::parse(answer->body, nullptr, false);
}

std::vector<std::string> Autoplay(const fs::path& data, int games, const std::string& url) {
  return {"--headless", "--autoplay", std::to_string(games), "--seed", "5", "--data-dir", data.string(),
          "--server", url};
}

TEST(RankedGames, TheBotsGamesAreVerifiedAndRanked) {
  TempFolder folder;
  ServerProcess server(folder.path());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  const fs::path data = folder.path() / "player";
  Testing::ChildVolley run(Autoplay(data, 2, url), folder.path() / "out", folder.path() / "err");
  ASSERT_EQ(run.Wait(std::chrono::seconds(240)), 0) << run.Err();
  const auto lines = JsonLines(run.OutLines());
  ASSERT_EQ(lines.size(), 2u) << run.Err();
  for (const auto& line : lines) {
    SCOPED_TRACE(line.dump());
    ASSERT_TRUE(line.contains("ranked")) << "refused: " << line.value("refused", std::string());
    EXPECT_EQ(line["ranked"]["board"], "ranking");
  }
  // The first game of a new player is rank 1 of an empty board.
  EXPECT_EQ(lines[0]["ranked"]["rank"], 1);
  // The board holds the player's best, with its game; the queue is empty.
  const Json board = Get(server, "/v1/boards/ranking?span=all");
  ASSERT_TRUE(board.is_object());
  ASSERT_EQ(board["rows"].size(), 1u);
  const int best = std::max(lines[0]["score"].get<int>(), lines[1]["score"].get<int>());
  EXPECT_EQ(board["rows"][0]["score"], best);
  EXPECT_TRUE(Files(data / "ranking" / "outbox").empty());
  EXPECT_TRUE(Files(data / "ranking" / "sent").empty());
  // The sign-in is kept: a second run is the same player (still one row on the board).
  Testing::ChildVolley again(Autoplay(data, 1, url), folder.path() / "out2", folder.path() / "err2");
  ASSERT_EQ(again.Wait(std::chrono::seconds(240)), 0) << again.Err();
  ASSERT_EQ(JsonLines(again.OutLines()).size(), 1u);
  EXPECT_TRUE(JsonLines(again.OutLines())[0].contains("ranked")) << again.OutLines()[0];
  EXPECT_EQ(Get(server, "/v1/boards/ranking?span=all")["rows"].size(), 1u);
}

TEST(RankedGames, WithoutAServerTheGamesAreLocalAndSaySo) {
  TempFolder folder;
  // A port nobody listens on: a server started and stopped.
  int port = 0;
  {
    ServerProcess gone(folder.path() / "gone");
    port = gone.port();
    gone.Stop();
  }
  const fs::path data = folder.path() / "player";
  Testing::ChildVolley run(Autoplay(data, 1, "http://127.0.0.1:" + std::to_string(port)), folder.path() / "out",
                           folder.path() / "err");
  ASSERT_EQ(run.Wait(std::chrono::seconds(120)), 0) << run.Err();
  const auto lines = JsonLines(run.OutLines());
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_TRUE(lines[0].contains("refused"));
  EXPECT_NE(lines[0]["refused"].get<std::string>().find("not a ranked game"), std::string::npos) << lines[0];
  EXPECT_TRUE(Files(data / "ranking" / "outbox").empty()) << "a local game is not queued";
}

// The server stops answering after it has issued the game (SIGSTOP): the finished game
// waits in the queue; the game is killed with -9; the server comes back; the next run
// sends the queued game, which the server verifies once.
TEST(RankedGames, AGameQueuedWhileTheServerIsDownIsSentByTheNextRunOnce) {
  TempFolder folder;
  ServerProcess server(folder.path());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  const fs::path data = folder.path() / "player";
  const fs::path outbox = data / "ranking" / "outbox";
  std::string queued_id;
  {
    Testing::ChildVolley run(Autoplay(data, 1, url), folder.path() / "out", folder.path() / "err");
    // Once both games are issued the server stops answering.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto issued = [&] {
      const std::string log = server.Log();
      std::size_t count = 0;
      for (std::size_t at = 0; (at = log.find("POST /v1/games ", at)) != std::string::npos; ++at) ++count;
      return count >= 2;
    };
    while (!issued() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(issued()) << server.Log();
    ASSERT_EQ(::kill(server.pid(), SIGSTOP), 0);
    while (Files(outbox).empty() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Files(outbox).size(), 1u) << run.Err();
    queued_id = Files(outbox)[0].stem().string();
    run.Signal(SIGKILL);
    EXPECT_EQ(run.Wait(), -SIGKILL);
    EXPECT_TRUE(run.OutLines().empty()) << "no verdict was printed";
  }
  ASSERT_EQ(::kill(server.pid(), SIGCONT), 0);
  Testing::ChildVolley next(Autoplay(data, 1, url), folder.path() / "out2", folder.path() / "err2");
  ASSERT_EQ(next.Wait(std::chrono::seconds(240)), 0) << next.Err();
  const auto lines = JsonLines(next.OutLines());
  bool told = false;
  for (const auto& line : lines)
    if (line.value("game_id", std::string()) == queued_id) {
      told = true;
      EXPECT_TRUE(line.contains("ranked")) << line;
    }
  EXPECT_TRUE(told) << "the queued game's verdict is printed: " << next.OutLines().size() << " lines";
  const Json game = Get(server, "/v1/games/" + queued_id);
  EXPECT_EQ(game.value("status", std::string()), "verified") << game.dump();
  EXPECT_TRUE(Files(outbox).empty());
  EXPECT_TRUE(Files(data / "ranking" / "sent").empty());
  // Sent twice at most (the killed run's request may have reached the server), counted once.
  EXPECT_EQ(Get(server, "/v1/boards/ranking?span=all")["rows"].size(), 1u);
}

// A replay the server refuses (a game of another seed, sent for an issued game): the queue
// sends it, and the verdict comes back with the referee's reason.
TEST(RankedGames, ARefusedReplayComesBackWithItsReason) {
  TempFolder folder;
  ServerProcess server(folder.path());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  const fs::path data = folder.path() / "player";
  {
    Testing::ChildVolley first(Autoplay(data, 1, url), folder.path() / "out", folder.path() / "err");
    ASSERT_EQ(first.Wait(std::chrono::seconds(240)), 0) << first.Err();
  }
  // The player's sign-in, as the game kept it.
  std::string token;
  {
    std::string error;
    auto store = Platform::StoredSettings::Open(data, &error);
    ASSERT_TRUE(store) << error;
    token = Json::parse(store->GetString("_ranking_player_"), nullptr, false).value("token", std::string());
  }
  ASSERT_FALSE(token.empty());
  auto client = server.Client();
  const httplib::Headers bearer = {{"Authorization", "Bearer " + token}};
  const auto issued = client.Post("/v1/games", bearer, R"({"board": "ranking"})", "application/json");
  ASSERT_TRUE(issued && issued->status == 201);
  const std::string game_id = Json::parse(issued->body).value("game_id", std::string());
  const fs::path outbox = data / "ranking" / "outbox";
  fs::create_directories(outbox);
  {
    std::ofstream(outbox / (game_id + ".txt")) << ServerTest::RecordReplay(77, folder.path());
    std::ofstream(outbox / (game_id + ".board")) << "ranking";
  }
  Testing::ChildVolley next(Autoplay(data, 1, url), folder.path() / "out2", folder.path() / "err2");
  ASSERT_EQ(next.Wait(std::chrono::seconds(240)), 0) << next.Err();
  bool told = false;
  for (const auto& line : JsonLines(next.OutLines()))
    if (line.value("game_id", std::string()) == game_id) {
      told = true;
      ASSERT_TRUE(line.contains("refused")) << line;
      EXPECT_FALSE(line["refused"].get<std::string>().empty());
    }
  EXPECT_TRUE(told) << next.OutLines().size() << " lines";
  EXPECT_EQ(Get(server, "/v1/games/" + game_id).value("status", std::string()), "refused");
  EXPECT_TRUE(Files(outbox).empty());
}

}  // namespace

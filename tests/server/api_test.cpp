// The server's API, spoken over HTTP to the real volley-server on a free port.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "replay/replay_file.h"
#include "server/api_client.h"
#include "server/store_test.h"
#include "server/server_process.h"

namespace ServerTest {
namespace {

using nlohmann::json;

class ServerApi : public StoreTest {
 protected:
  // gtest builds a new fixture for each test, so each has a folder of its own. As a fixture member
  // it also outlives the server processes, which are locals of the test bodies.
  TempFolder folder;
};

// Follows one game from end to end: the score and level in the recording's own result line must
// come back from the verification, and the score again from the board.
TEST_P(ServerApi, AReplayRecordedByTheGameIsVerifiedAndRanked) {
  ServerProcess server(folder.path(), {}, Db());
  const Player player = SignUp(server);
  ASSERT_EQ(Call(server, "PUT", "/v1/players/me", player.token, R"({"name":"  <b>Ann</b> "})").status, 200);
  const Issued game = Issue(server, player);
  const std::string replay = RecordReplay(game.seed, folder.path());
  // Cuts the JSON out of the recording's result line. The marker is 7 characters long, so with it
  // at 100 and the line's end at 150, the cut starts at 107 and takes 150 - 100 - 7 = 43
  // characters.
  const json result = json::parse(replay.substr(replay.find("result ") + 7, replay.find('\n', replay.find("result ")) -
                                                                                  replay.find("result ") - 7));

  const Answer sent = Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, replay, "text/plain");
  ASSERT_EQ(sent.status, 202) << sent.text;
  EXPECT_EQ(sent.body["status"], "queued");

  // The 202 only says that the replay was queued. The board and the replay download are asked for
  // after the verdict, since before it they need not show the game.
  const json settled = WaitSettled(server, game.game_id);
  ASSERT_EQ(settled["status"], "verified") << settled.dump() << server.Log();
  EXPECT_EQ(settled["score"], result["score"]);
  EXPECT_EQ(settled["level"], result["level"]);
  EXPECT_EQ(settled["rank"], 1);

  const Answer board = Call(server, "GET", "/v1/boards/ranking?span=day");
  ASSERT_EQ(board.status, 200);
  ASSERT_EQ(board.body["rows"].size(), 1u);
  const json& row = board.body["rows"][0];
  EXPECT_EQ(row["rank"], 1);
  EXPECT_EQ(row["name"], "<b>Ann</b>");  // stored as given (trimmed); JSON carries it escaped
  EXPECT_EQ(row["score"], result["score"]);
  EXPECT_EQ(row["game_id"], game.game_id);

  const Answer around = Call(server, "GET", "/v1/boards/ranking/around/" + player.id + "?radius=3");
  ASSERT_EQ(around.status, 200);
  EXPECT_EQ(around.body["rank"], 1);
  EXPECT_EQ(around.body["rows"].size(), 1u);

  const Answer watched = Call(server, "GET", "/v1/replays/" + game.game_id);
  ASSERT_EQ(watched.status, 200);
  EXPECT_EQ(watched.text, replay);

  // The game already has its verdict, so the very same bytes sent again must conflict rather than
  // be queued a second time.
  const Answer again = Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, replay, "text/plain");
  EXPECT_EQ(again.status, 409);
  EXPECT_EQ(server.Stop(), 0);
}

TEST_P(ServerApi, OneBestPerPlayerAndTheBoardIsOrderedByScore) {
  ServerProcess server(folder.path(), {"--workers", "3"}, Db());
  // Three players, the first with two games: only their better one is on the board.
  std::vector<Player> players = {SignUp(server), SignUp(server), SignUp(server)};
  std::vector<std::pair<std::string, std::string>> sent;  // game id, player id
  for (std::size_t i = 0; i < 4; ++i) {
    // Games 0, 1 and 2 go to the players of the same index and game 3 goes back to player 0, who
    // therefore has two scores to choose between.
    const Player& player = players[i == 3 ? 0 : i];
    const Issued game = Issue(server, player);
    const std::string replay = RecordReplay(game.seed, folder.path());
    ASSERT_EQ(Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, replay, "text/plain").status,
              202);
    // Waiting is left to a second loop, so that several replays can be in the queue together for
    // the three workers.
    sent.emplace_back(game.game_id, player.id);
  }
  std::map<std::string, int> best;
  for (const auto& [game_id, player_id] : sent) {
    const json settled = WaitSettled(server, game_id);
    ASSERT_EQ(settled["status"], "verified") << settled.dump();
    // A player not yet in the map starts at 0, so the first score is compared with that. Scores of
    // 120 and then 90 leave 120.
    best[player_id] = std::max(best[player_id], settled["score"].get<int>());
  }
  const Answer board = Call(server, "GET", "/v1/boards/ranking?limit=10");
  ASSERT_EQ(board.status, 200);
  ASSERT_EQ(board.body["rows"].size(), 3u);
  // Multisets, because two players may reach the same score: 50, 50 and 80 must count as three
  // rows, where a plain set would keep two.
  std::multiset<int> shown, expected;
  for (std::size_t i = 0; i < 3; ++i) {
    const json& row = board.body["rows"][i];
    EXPECT_EQ(row["rank"], i + 1);
    if (i > 0) {
      // Equal neighbours are allowed, as the recordings can tie. The ranks still run 1, 2, 3
      // without a shared place.
      EXPECT_GE(board.body["rows"][i - 1]["score"].get<int>(), row["score"].get<int>());
    }
    shown.insert(row["score"].get<int>());
  }
  for (const auto& [id, score] : best) expected.insert(score);
  EXPECT_EQ(shown, expected);
  // Each player's rank around them is their row's rank.
  for (const Player& player : players) {
    // A radius of 0 leaves only the player's own row, so its score can be compared with the best
    // one worked out above.
    const Answer around = Call(server, "GET", "/v1/boards/ranking/around/" + player.id + "?radius=0");
    ASSERT_EQ(around.body["rows"].size(), 1u);
    EXPECT_EQ(around.body["rows"][0]["score"], best[player.id]);
    EXPECT_EQ(around.body["rank"], around.body["rows"][0]["rank"]);
  }
  // Around the second: the whole board, as the top of it reads.
  for (const Player& player : players) {
    const Answer around = Call(server, "GET", "/v1/boards/ranking/around/" + player.id + "?radius=1");
    // Only the player ranked second has a neighbour on both sides. Radius 1 around rank 2 covers
    // ranks 1 to 3, which is the whole board of three rows.
    if (around.body["rank"] != 2) continue;
    EXPECT_EQ(around.body["rows"], board.body["rows"]);
  }
  // The rank counts from the top of the board and not from the start of the page, so the first row
  // after an offset of 1 has rank 2.
  const Answer second = Call(server, "GET", "/v1/boards/ranking?offset=1&limit=1");
  ASSERT_EQ(second.body["rows"].size(), 1u);
  EXPECT_EQ(second.body["rows"][0]["rank"], 2);
}

// A replay made on the issued seed, then changed by `forge` (its check line written again,
// so that only playing it shows the change).
std::string Forged(const std::string& replay, const std::function<void(Client::Replay::ReplayData&)>& forge) {
  std::string error;
  std::optional<Client::Replay::ReplayData> data = Client::Replay::Parse(replay, &error);
  // A recording that cannot be parsed stops the test here. Otherwise it might be sent on and
  // refused for a reason that has nothing to do with the forgery.
  if (!data) throw std::runtime_error(error);
  forge(*data);
  return Client::Replay::Write(*data);
}

TEST_P(ServerApi, ReplaysThatAreNotTheIssuedGameAreRefusedWithTheirReasons) {
  ServerProcess server(folder.path(), {}, Db());
  const Player player = SignUp(server);
  // Recorded once, on a seed chosen here and not issued by the server. It is a whole game, so what
  // is wrong with it is the game it is sent for.
  const std::string other_seed = RecordReplay(4242, folder.path());
  struct Case {
    const char* what;
    std::function<std::string(const std::string& on_issued_seed)> make;
    const char* reason_has;
  };
  // The edited file gets a 1 put in before the first turn's number and keeps its old check line,
  // while the last three cases go through Forged and carry a fresh one. In the score case the
  // marker is 8 characters long, so the 9 lands before the first digit and 120 would become 9120.
  // The aim case mirrors the first throw and shifts it, so 0.3 becomes -0.2.
  const std::vector<Case> cases = {
      {"another seed", [&](const std::string&) { return other_seed; }, "seed"},
      {"an edited file", [](const std::string& good) {
         std::string edited = good;
         return edited.replace(edited.find("turn "), 5, "turn 1");
       }, ""},
      {"not a replay", [](const std::string&) { return std::string("hello, world\n"); }, ""},
      {"a throw aimed elsewhere", [](const std::string& good) {
         return Forged(good, [](Client::Replay::ReplayData& data) {
           Client::Replay::Turn& turn = data.stretches.front().turns.front();
           turn.aim_x = -turn.aim_x + 0.1f;
         });
       }, ""},
      {"a higher score claimed", [](const std::string& good) {
         return Forged(good, [](Client::Replay::ReplayData& data) {
           const std::size_t at = data.result.find("\"score\":") + 8;
           data.result.insert(at, "9");
         });
       }, ""},
      {"a game not begun on a fresh seed", [](const std::string& good) {
         return Forged(good, [](Client::Replay::ReplayData& data) { data.stretches.front().draws = 3; });
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own game, so that the verdict on one forgery cannot decide the answer to
    // the next.
    const Issued game = Issue(server, player);
    const std::string replay = c.make(RecordReplay(game.seed, folder.path()));
    // Even text that is no replay is taken with 202 here. The refusal comes later, from the
    // verification, and is read from the game's state.
    ASSERT_EQ(Call(server, "POST", "/v1/games/" + game.game_id + "/replay", player.token, replay, "text/plain").status,
              202);
    const json settled = WaitSettled(server, game.game_id);
    EXPECT_EQ(settled["status"], "refused") << settled.dump();
    ASSERT_TRUE(settled.contains("reason"));
    EXPECT_FALSE(settled["reason"].get<std::string>().empty());
    EXPECT_NE(settled["reason"].get<std::string>().find(c.reason_has), std::string::npos) << settled["reason"];
    // A refused replay must not be offered for watching, and after the loop the board must still
    // have no rows.
    EXPECT_EQ(Call(server, "GET", "/v1/replays/" + game.game_id).status, 404);
  }
  EXPECT_EQ(Call(server, "GET", "/v1/boards/ranking").body["rows"].size(), 0u);
}

TEST_P(ServerApi, CallsForAPlayerNeedTheirOwnLiveToken) {
  ServerProcess server(folder.path(), {}, Db());
  const Player player = SignUp(server);
  const Player other = SignUp(server);
  std::string wrong_secret = player.token;
  // Changes the last character to one that surely differs: 0 becomes 1 and anything else becomes
  // 0. The length and the player's part stay right, so only the secret is wrong.
  wrong_secret.back() = wrong_secret.back() == '0' ? '1' : '0';
  struct Case {
    const char* what;
    std::string header;  // the whole Authorization value; "" sends none
  };
  const std::vector<Case> cases = {
      {"no header", ""},
      {"another scheme", "Basic " + player.token},
      {"not a token", "Bearer nonsense"},
      {"the wrong secret", "Bearer " + wrong_secret},
      {"an unknown player", "Bearer 0123456789abcdef." + std::string(64, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Uses the HTTP client directly, because Call can only write a Bearer header and one case
    // needs another scheme.
    httplib::Client client = server.Client();
    httplib::Headers headers;
    if (!c.header.empty()) headers.emplace("Authorization", c.header);
    const auto result = client.Post("/v1/games", headers, R"({"board":"ranking"})", "application/json");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 401);
    // HTTP asks for this header on a 401, to tell the client which scheme to use.
    EXPECT_TRUE(result->has_header("WWW-Authenticate"));
  }
  // Another player's game cannot be sent for.
  const Issued game = Issue(server, player);
  // The token is valid, so this is 403 and not 401: the caller is known but the game belongs to
  // someone else. A whole replay is not needed to get that answer.
  EXPECT_EQ(Call(server, "POST", "/v1/games/" + game.game_id + "/replay", other.token, "volley-replay 1\n",
                 "text/plain").status,
            403);
  // A deleted player's token is dead, and what they had is gone.
  ASSERT_EQ(Call(server, "DELETE", "/v1/players/me", player.token).status, 200);
  // The token that worked for the deletion must now be treated like that of an unknown player. The
  // two calls after it send no token and check that the game and the board entry cannot be found
  // either.
  EXPECT_EQ(Call(server, "POST", "/v1/games", player.token, R"({"board":"ranking"})").status, 401);
  EXPECT_EQ(Call(server, "GET", "/v1/games/" + game.game_id).status, 404);
  EXPECT_EQ(Call(server, "GET", "/v1/boards/ranking/around/" + player.id).status, 404);
  // The log holds no token.
  server.Stop();
  // The first 17 characters are the 16 of the player id and the dot, as in the unknown player's
  // token above. Only the secret after them is searched for, so an id in the log does not fail the
  // test. The log is read after the stop, so it includes what was written while shutting down.
  EXPECT_EQ(server.Log().find(player.token.substr(17)), std::string::npos);
}

TEST_P(ServerApi, MalformedAndOversizedRequestsAreRefusedWithAReason) {
  // The limit is 64 KB, or 65536 bytes. The oversized case sends 65 << 10 = 66560 bytes, just 1 KB
  // over it.
  ServerProcess server(folder.path(), {"--max-replay-kb", "64"}, Db());
  const Player player = SignUp(server);
  const Issued game = Issue(server, player);
  struct Case {
    const char* what;
    std::string method, path, body;
    int status;
  };
  // The values sit just past their limits where there is one: 17 characters where 16 are allowed,
  // and 101 rows where 100 are. The name of 5000 characters must fail on the size of the body,
  // with 413, before its length as a name would give 400.
  const std::vector<Case> cases = {
      {"a body that is not JSON", "PUT", "/v1/players/me", "{\"name\":", 400},
      {"a JSON array", "PUT", "/v1/players/me", "[1]", 400},
      {"no name", "PUT", "/v1/players/me", "{}", 400},
      {"a name that is a number", "PUT", "/v1/players/me", R"({"name":7})", 400},
      {"an empty name", "PUT", "/v1/players/me", R"({"name":"   "})", 400},
      {"17 characters", "PUT", "/v1/players/me", R"({"name":"abcdefghijklmnopq"})", 400},
      {"a control character", "PUT", "/v1/players/me", R"({"name":"a\u0007b"})", 400},
      {"a direction override", "PUT", "/v1/players/me", "{\"name\":\"a\xE2\x80\xAE" "b\"}", 400},
      {"bytes that are not UTF-8", "PUT", "/v1/players/me", "{\"name\":\"a\xC3(\"}", 400},
      {"a large JSON body", "PUT", "/v1/players/me", "{\"name\":\"" + std::string(5000, 'a') + "\"}", 413},
      {"an unknown board", "POST", "/v1/games", R"({"board":"moon"})", 400},
      {"an empty replay", "POST", "/v1/games/" + game.game_id + "/replay", "", 400},
      {"a replay too large", "POST", "/v1/games/" + game.game_id + "/replay", std::string(65 << 10, 'x'), 413},
      {"a game never issued", "POST", "/v1/games/00000000deadbeef/replay", "volley-replay 1\n", 404},
      {"a limit above 100", "GET", "/v1/boards/ranking?limit=101", "", 400},
      {"a negative offset", "GET", "/v1/boards/ranking?offset=-1", "", 400},
      {"an unknown span", "GET", "/v1/boards/ranking?span=year", "", 400},
      {"an unknown board's rows", "GET", "/v1/boards/moon", "", 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A live token goes with each case, so a 401 cannot hide the status under test. The GET cases
    // send no body.
    const Answer answer = Call(server, c.method, c.path, player.token, c.body);
    EXPECT_EQ(answer.status, c.status) << answer.text;
    EXPECT_TRUE(answer.body.is_object() && answer.body.contains("error")) << answer.text;
  }
  // Names that are fine: 16 characters of any script, kept as given.
  for (const std::string name : {"abcdefghijklmnop", "Zoë & <Jo>", "\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\xAB"}) {
    // Building the body with the JSON library escapes what needs it. The length limit counts
    // characters and not bytes: the last name is 3 characters in 9 bytes.
    const Answer answer = Call(server, "PUT", "/v1/players/me", player.token, json{{"name", name}}.dump());
    EXPECT_EQ(answer.status, 200) << answer.text;
    EXPECT_EQ(answer.body["name"], name);
  }
  // The game is still open after the refused attempts.
  EXPECT_EQ(Call(server, "GET", "/v1/games/" + game.game_id).body["status"], "issued");
}

TEST_P(ServerApi, RateLimitsAnswer429WithRetryAfter) {
  ServerProcess server(folder.path(), {"--signups-per-hour", "3", "--games-per-hour", "2"}, Db());
  // Uses up the three sign-ups allowed, so that the fourth must be refused.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Call(server, "POST", "/v1/players").status, 201);
  const Answer refused = Call(server, "POST", "/v1/players");
  EXPECT_EQ(refused.status, 429);
  ASSERT_TRUE(refused.headers.count("Retry-After"));
  // The header is read as a number of seconds, and stoi throws if it does not start with one. Zero
  // would have a client try again at once.
  EXPECT_GT(std::stoi(refused.headers.find("Retry-After")->second), 0);

  // The first server has no sign-ups left, so the limit on games is tried on a second one with a
  // folder of its own.
  ServerProcess fresh(folder.path() / "fresh", {"--games-per-hour", "2"}, Db());
  const Player player = SignUp(fresh);
  Issue(fresh, player);
  Issue(fresh, player);
  // Goes through Call because Issue throws on any status but 201, and here the refusal is what is
  // wanted.
  const Answer too_many = Call(fresh, "POST", "/v1/games", player.token, R"({"board":"ranking"})");
  EXPECT_EQ(too_many.status, 429);
  EXPECT_TRUE(too_many.headers.count("Retry-After"));
}

TEST_P(ServerApi, TheDailyBoardGivesEveryoneTheSameSeedAndRankedGamesTheirOwn) {
  ServerProcess server(folder.path(), {}, Db());
  const Player a = SignUp(server), b = SignUp(server);
  EXPECT_EQ(Issue(server, a, "daily").seed, Issue(server, b, "daily").seed);
  // The same player asks twice, so the seed must differ from game to game and not just from player
  // to player.
  EXPECT_NE(Issue(server, a).seed, Issue(server, a).seed);
}

TEST_P(ServerApi, FiftyClientsAtOnceAreAllAnswered) {
  // Fifty sign-ups from one machine must pass here, so the setting of 0 has to lift the limit.
  ServerProcess server(folder.path(), {"--signups-per-hour", "0"}, Db());
  // Atomic because the client threads add to it at the same time.
  std::atomic<int> good{0};
  std::vector<std::thread> clients;
  for (int i = 0; i < 50; ++i)
    clients.emplace_back([&] {
      // An exception that leaves a thread's function ends the whole process, and SignUp and Issue
      // throw on a bad answer. Catching it here turns it into a failure of this test alone.
      try {
        const Player player = SignUp(server);
        const Issued game = Issue(server, player);
        const bool named = Call(server, "PUT", "/v1/players/me", player.token, R"({"name":"x"})").status == 200;
        const bool board = Call(server, "GET", "/v1/boards/ranking").status == 200;
        // If no reply came the body is null and value() throws, which the catch below reports too.
        const bool status = Call(server, "GET", "/v1/games/" + game.game_id).body.value("status", "") == "issued";
        if (named && board && status) ++good;
      } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
      }
    });
  // The threads hold references to the server and the counter, so they must be joined before the
  // count is read and before either goes out of scope.
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(good.load(), 50);
  EXPECT_EQ(server.Stop(), 0);
}

TEST_P(ServerApi, HealthAndMetricsAnswer) {
  ServerProcess server(folder.path(), {}, Db());
  EXPECT_EQ(Call(server, "GET", "/healthz").status, 200);
  SignUp(server);
  const Answer metrics = Call(server, "GET", "/metrics");
  EXPECT_EQ(metrics.status, 200);
  // The sign-up above is the only request so far answered with 201, as the health check gives 200.
  // No replay was sent, so the queue must be empty.
  EXPECT_NE(metrics.text.find("volley_requests_total{code=\"201\"} 1"), std::string::npos) << metrics.text;
  EXPECT_NE(metrics.text.find("volley_queue_depth 0"), std::string::npos);
}

TEST_P(ServerApi, BrowsersMayCallOnlyFromTheConfiguredOriginsAndEachRequestIsLoggedOnce) {
  ServerProcess server(folder.path(), {"--cors-origin", "https://volley.example.org"}, Db());
  struct Case {
    const char* method;
    const char* origin;
    bool allowed;
  };
  // Each origin is tried with a plain GET and with OPTIONS, the preflight a browser sends before a
  // call that carries an Authorization header.
  for (const Case& c : {Case{"GET", "https://volley.example.org", true}, Case{"GET", "https://evil.example", false},
                        Case{"OPTIONS", "https://volley.example.org", true}, Case{"OPTIONS", "https://evil.example", false}}) {
    SCOPED_TRACE(std::string(c.method) + " from " + c.origin);
    httplib::Client client = server.Client();
    const httplib::Headers headers = {{"Origin", c.origin}, {"Access-Control-Request-Method", "POST"}};
    const auto result = std::string(c.method) == "GET" ? client.Get("/v1/boards/ranking", headers)
                                                       : client.Options("/v1/games", headers);
    ASSERT_TRUE(result);
    // The status does not depend on the origin. A foreign page is kept out by the browser, which
    // withholds the answer when the allow header does not name that page's origin.
    EXPECT_EQ(result->status, std::string(c.method) == "GET" ? 200 : 204);
    EXPECT_EQ(result->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
    if (std::string(c.method) == "OPTIONS" && c.allowed) {
      // Browsers send Authorization across origins only if the preflight answer lists it, and
      // without it a page could not use a player's token.
      EXPECT_NE(result->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    }
    // The page's backoff follows the server's Retry-After only where the browser shows it.
    if (std::string(c.method) == "GET") {
      EXPECT_EQ(result->get_header_value("Access-Control-Expose-Headers"), c.allowed ? "Retry-After" : "");
    }
  }
  ASSERT_EQ(server.Stop(), 0);
  const std::string log = server.Log();
  // The loop made four requests, so one line for each gives four line ends. An extra line of any
  // kind in the log would fail this as well.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 4) << log;
  EXPECT_NE(log.find(" GET /v1/boards/ranking 200 "), std::string::npos) << log;
}

// Tests written with TEST_P run only once their suite is instantiated with parameters, so a
// fixture needs this line for its tests to run at all.
VOLLEY_ON_EVERY_STORE(ServerApi);

}  // namespace
}  // namespace ServerTest

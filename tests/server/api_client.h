/*
 * Sends single HTTP requests to a running server and hands back each reply as status, raw text,
 * headers and parsed JSON. The other helpers build on that one call: a player signs up first, the
 * returned token is needed to get a game, and the game's id is then enough to poll its state.
 * Nothing is remembered between calls.
 */
#pragma once
// Small helpers for talking JSON to the server under test.
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/server_process.h"

namespace ServerTest {

struct Answer {
  int status = 0;
  nlohmann::json body;
  std::string text;
  httplib::Headers headers;
};

// Each call makes its own client, so threads can call at once without sharing one. A method other
// than GET, POST or PUT goes out as DELETE, and only POST and PUT send the body.
inline Answer Call(const ServerProcess& server, const std::string& method, const std::string& path,
                   const std::string& token = "", const std::string& body = "",
                   const std::string& type = "application/json") {
  httplib::Client client = server.Client();
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result result = method == "GET"      ? client.Get(path, headers)
                           : method == "POST"   ? client.Post(path, headers, body, type)
                           : method == "PUT"    ? client.Put(path, headers, body, type)
                                                : client.Delete(path, headers);
  Answer answer;
  // Without a reply the status stays 0 and the body null.
  if (!result) return answer;
  answer.status = result->status;
  answer.text = result->body;
  answer.headers = result->headers;
  // With exceptions off, text that is not JSON gives a discarded value instead of throwing, so
  // replays and metrics can still be read from text.
  answer.body = nlohmann::json::parse(result->body, nullptr, false);
  return answer;
}

struct Player {
  std::string id;
  std::string token;
};

inline Player SignUp(const ServerProcess& server) {
  const Answer answer = Call(server, "POST", "/v1/players");
  if (answer.status != 201) throw std::runtime_error("sign-up answered " + std::to_string(answer.status));
  return {answer.body.at("player_id").get<std::string>(), answer.body.at("token").get<std::string>()};
}

struct Issued {
  std::string game_id;
  std::uint64_t seed = 0;
};

inline Issued Issue(const ServerProcess& server, const Player& player, const std::string& board = "ranking") {
  const Answer answer = Call(server, "POST", "/v1/games", player.token, nlohmann::json{{"board", board}}.dump());
  if (answer.status != 201) throw std::runtime_error("issuing a game answered " + std::to_string(answer.status));
  return {answer.body.at("game_id").get<std::string>(), answer.body.at("seed").get<std::uint64_t>()};
}

// Asks after a game until it is no longer queued (or a minute has gone).
inline nlohmann::json WaitSettled(const ServerProcess& server, const std::string& game_id) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const Answer answer = Call(server, "GET", "/v1/games/" + game_id);
    // The status is tested first because value() throws on JSON that is not an object.
    if (answer.status == 200 && answer.body.value("status", "") != "queued") return answer.body;
    // On timeout the last answer is returned as it is, so callers must check the status
    // themselves.
    if (std::chrono::steady_clock::now() > until) return answer.body;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace ServerTest

/*
 * Answers the HTTP calls of the score server: a player signs up for a token, asks for a game and
 * its seed, sends the replay, and asks for the verdict while the verify pool works through the
 * queue. Install registers the server-wide hooks first, then the routes, which share small helpers
 * for the token, the rate limit and the JSON body. A helper that fails has already written the
 * answer, so its caller just returns. Handlers run on several threads and keep `this`, so the Api,
 * with its store, metrics and pool, must outlive the server.
 */
#include "server/api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "server/player_name.h"
#include "server/secrets.h"

namespace Server {
namespace {

using nlohmann::json;
using httplib::Request;
using httplib::Response;

// The server-wide body limit is sized for replays; the JSON calls need far less and get this
// tighter cap in json_body.
constexpr std::size_t kMaxJsonBody = 4096;
constexpr int kMaxLimit = 100;
constexpr int kMaxRadius = 50;
// Nine digits, so it passes the length check in ParseCount, which would stop a bound of more than
// twelve.
constexpr std::int64_t kMaxOffset = 100'000'000;

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Always UTC, as the trailing Z says: 86400 gives 1970-01-02T00:00:00Z.
std::string IsoTime(std::int64_t unix_seconds) {
  const std::time_t when = static_cast<std::time_t>(unix_seconds);
  std::tm parts{};
  // The _r form writes to our own struct; plain gmtime shares one buffer between the threads that
  // answer requests.
  gmtime_r(&when, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

void Send(Response& response, int status, const json& body) {
  response.status = status;
  // Compact output with UTF-8 left unescaped. With `replace`, a broken byte sequence becomes a
  // replacement character; the default handler would throw and turn the answer into a 500.
  response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void Refuse(Response& response, int status, const std::string& reason) { Send(response, status, {{"error", reason}}); }

// Each thread answers one request at a time: when it began, for the access log.
thread_local std::chrono::steady_clock::time_point request_started;

// The address that keys the rate limits and appears in the access log. The forwarding header
// counts only when the settings say a proxy sits in front; otherwise a client could name itself
// anything.
std::string ClientAddress(const Request& request, bool trust_proxy) {
  if (trust_proxy) {
    const std::string forwarded = request.get_header_value("X-Forwarded-For");
    if (!forwarded.empty()) {
      // Each proxy appends the peer it saw, so the last entry comes from the nearest one and those
      // before it may be the client's own text: "a, b" gives "b".
      const std::size_t comma = forwarded.rfind(',');
      std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
      while (!last.empty() && last.front() == ' ') last.erase(0, 1);
      // A header that ends in a comma or blanks leaves nothing here, and the connection's address
      // is used.
      if (!last.empty()) return last;
    }
  }
  return request.remote_addr;
}

// Reads an optional whole number from the query. A missing parameter gives `fallback`, which is
// not checked against the range; a present one must be digits only, so "-1", "+5" and an empty
// value fail. On false `out` is left as it was.
bool ParseCount(const Request& request, const char* name, std::int64_t fallback, std::int64_t low, std::int64_t high,
                std::int64_t* out) {
  if (!request.has_param(name)) {
    *out = fallback;
    return true;
  }
  const std::string text = request.get_param_value(name);
  // Twelve digits keep the value below 10^12, so the sum in the loop cannot overflow 64 bits.
  if (text.empty() || text.size() > 12) return false;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  *out = value;
  return true;
}

// Leaving the parameter out means "all", but an empty "span=" is present, matches no word and is
// refused.
bool ParseSpan(const Request& request, Span* span) {
  const std::string text = request.has_param("span") ? request.get_param_value("span") : "all";
  if (text == "all") *span = Span::All;
  else if (text == "week") *span = Span::Week;
  else if (text == "day") *span = Span::Day;
  else return false;
  return true;
}

// The board routes match any short lower-case word, so this check decides which boards exist.
bool KnownBoard(const std::string& board) { return board == "ranking" || board == "daily"; }

json RowJson(const BoardRow& row) {
  return {{"rank", row.rank}, {"name", row.name},   {"score", row.score},       {"level", row.level},
          {"turns", row.turns}, {"date", IsoTime(row.at)}, {"game_id", row.game_id}};
}

// Translates the store's status into the four words clients know. A replay being worked on still
// reads "queued", and whatever is not listed reads "issued".
const char* ShownStatus(const std::string& status) {
  if (status == "verifying") return "queued";
  if (status == "queued") return "queued";
  if (status == "verified") return "verified";
  if (status == "refused") return "refused";
  return "issued";
}

}  // namespace

Api::Api(const Settings& settings, Store& store, Metrics& metrics, VerifyPool& pool)
    : settings_(settings), store_(store), metrics_(metrics), pool_(pool) {}

void Api::Install(httplib::Server& server) {
  server.set_payload_max_length(settings_.limits.max_replay_bytes);
  server.set_read_timeout(settings_.read_timeout_seconds, 0);
  server.set_write_timeout(settings_.write_timeout_seconds, 0);
  server.set_keep_alive_max_count(1000);
  // Headers and body go out in separate writes: without this, Nagle's algorithm meets the
  // client's delayed acknowledgement and a kept-alive answer waits 40 ms.
  server.set_tcp_nodelay(true);
  const int threads = settings_.http_threads;
  // httplib takes ownership of the queue this returns, hence the bare new. The thread count is
  // captured by value because the factory runs only when the server starts listening.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };

  // CORS: only the configured page origins may read answers in a browser.
  server.set_pre_routing_handler([this](const Request& request, Response& response) {
    // This hook runs before routing, on the thread that later logs the request, so the logger can
    // subtract this stamp.
    request_started = std::chrono::steady_clock::now();
    const std::string origin = request.get_header_value("Origin");
    if (!origin.empty() && std::find(settings_.cors_origins.begin(), settings_.cors_origins.end(), origin) !=
                               settings_.cors_origins.end()) {
      response.set_header("Access-Control-Allow-Origin", origin);
      // The answer names the asking page's origin, so it differs from page to page; Vary tells
      // caches to keep those copies apart.
      response.set_header("Vary", "Origin");
      // A page's fetch sees only the headers named here: the backoff reads Retry-After.
      if (request.method != "OPTIONS") response.set_header("Access-Control-Expose-Headers", "Retry-After");
      if (request.method == "OPTIONS") {
        response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, DELETE");
        response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        // A browser may reuse the preflight answer for 600 seconds, ten minutes, before asking
        // again.
        response.set_header("Access-Control-Max-Age", "600");
      }
    }
    // A preflight ends here with 204 whatever its origin. For an unlisted one the headers above
    // are absent, and the browser then withholds the real call.
    if (request.method == "OPTIONS") {
      response.status = 204;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Counted before the answer is written: a client that has its answer sees it counted.
  server.set_post_routing_handler([this](const Request&, Response& response) { metrics_.CountRequest(response.status); });

  // One line a request: never a header, a token or a body.
  server.set_logger([this](const Request& request, const Response& response) {
    if (!settings_.access_log) return;
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - request_started).count();
    std::fprintf(stderr, "%s %s %s %s %d %zu %.1fms\n", IsoTime(Now()).c_str(),
                 ClientAddress(request, settings_.trust_proxy).c_str(), request.method.c_str(), request.path.c_str(),
                 response.status, response.body.size(), ms);
  });

  // Runs when a route handler throws. The details go to stderr, while the client gets a fixed
  // sentence that reveals nothing of the inside.
  server.set_exception_handler([](const Request&, Response& response, std::exception_ptr error) {
    try {
      // An exception_ptr can only be inspected by throwing it again; the second catch takes what
      // does not derive from std::exception.
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& what) {
      std::fprintf(stderr, "volley-server: %s\n", what.what());
    } catch (...) {
      std::fprintf(stderr, "volley-server: an unknown error\n");
    }
    Refuse(response, 500, "the server failed; try again later");
  });

  server.set_error_handler([](const Request&, Response& response) {
    // httplib calls this for every status from 400 up, including those set by Refuse. A body means
    // the reason is already written; the rest are the library's own failures, such as a path that
    // matches no route.
    if (!response.body.empty()) return;
    switch (response.status) {
      case 404: Refuse(response, 404, "no such thing"); break;
      case 413: Refuse(response, 413, "the body is too large"); break;
      case 400: Refuse(response, 400, "malformed request"); break;
      default: Refuse(response, response.status, "the request failed"); break;
    }
  });

  // The player a request acts for, or "" after answering 401.
  const auto authenticate = [this](const Request& request, Response& response) -> std::string {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kScheme = "Bearer ";
    // With <= a header that holds the scheme and nothing after it is refused too.
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) {
      response.set_header("WWW-Authenticate", "Bearer");
      Refuse(response, 401, "this call needs Authorization: Bearer <token>");
      return "";
    }
    const std::string token = header.substr(kScheme.size());
    const std::string player = PlayerOfToken(token);
    // The token itself tells whose it is, so one lookup by player finds the hash to compare; a
    // token that names no player skips the store.
    const std::optional<std::string> stored = player.empty() ? std::nullopt : store_.TokenHash(player);
    // The store keeps a hash, so the token is hashed before comparing. The constant-time
    // comparison does not show by its duration how many leading characters matched.
    if (!stored || !ConstantTimeEqual(Sha256Hex(token), *stored)) {
      response.set_header("WWW-Authenticate", "Bearer error=\"invalid_token\"");
      Refuse(response, 401, "the token is not one of a player of this server");
      return "";
    }
    return player;
  };

  // False after answering 429.
  const auto allow = [this](Response& response, std::initializer_list<std::pair<std::string, int>> buckets) {
    // Buckets are taken from in order and the first empty one ends the call. What was taken from
    // those before it is not given back, so a refusal by address still counts against the player.
    for (const auto& [key, per_hour] : buckets) {
      if (const int wait = limiter_.Take(key, per_hour); wait > 0) {
        response.set_header("Retry-After", std::to_string(wait));
        Refuse(response, 429, "too many requests; try again in " + std::to_string(wait) + " seconds");
        return false;
      }
    }
    return true;
  };

  const auto json_body = [](const Request& request, Response& response, json* out) {
    if (request.body.size() > kMaxJsonBody) {
      Refuse(response, 413, "the body is too large");
      return false;
    }
    *out = json::parse(request.body, nullptr, false);
    // The parser was told not to throw: malformed text yields a discarded value, which is no
    // object either, so this one test covers both broken JSON and arrays or plain values.
    if (!out->is_object()) {
      Refuse(response, 400, "the body is not a JSON object");
      return false;
    }
    return true;
  };

  server.Post("/v1/players", [this, allow](const Request& request, Response& response) {
    // There is no player yet to count against, so the address alone limits sign-ups.
    if (!allow(response, {{"signup:" + ClientAddress(request, settings_.trust_proxy), settings_.signups_per_hour}}))
      return;
    const NewToken made = MakePlayerToken();
    // Only the hash is stored. The token leaves in this one answer and cannot be read back from
    // the store later.
    store_.CreatePlayer(made.player_id, made.hash, Now());
    Send(response, 201, {{"player_id", made.player_id}, {"token", made.token}});
  });

  server.Put("/v1/players/me", [this, authenticate, json_body](const Request& request, Response& response) {
    const std::string player = authenticate(request, response);
    if (player.empty()) return;
    json body;
    if (!json_body(request, response, &body)) return;
    if (!body.contains("name") || !body["name"].is_string()) return Refuse(response, 400, "the body needs a \"name\"");
    std::string reason;
    // The result of the check, not the text sent, is stored and returned; an empty result means
    // refused, with the cause in `reason`.
    const std::string name = CheckName(body["name"].get<std::string>(), &reason);
    if (name.empty()) return Refuse(response, 400, reason);
    store_.SetName(player, name);
    Send(response, 200, {{"player_id", player}, {"name", name}});
  });

  server.Delete("/v1/players/me", [this, authenticate](const Request& request, Response& response) {
    const std::string player = authenticate(request, response);
    if (player.empty()) return;
    store_.DeletePlayer(player);
    Send(response, 200, {{"player_id", player}, {"deleted", true}});
  });

  server.Post("/v1/games", [this, authenticate, allow, json_body](const Request& request, Response& response) {
    const std::string player = authenticate(request, response);
    if (player.empty()) return;
    json body;
    if (!json_body(request, response, &body)) return;
    // A missing board or one that is not a string becomes "", which KnownBoard refuses, so get<>
    // never meets a wrong type.
    const std::string board = body.contains("board") && body["board"].is_string() ? body["board"].get<std::string>() : "";
    if (!KnownBoard(board)) return Refuse(response, 400, "\"board\" is \"ranking\" or \"daily\"");
    const std::string address = ClientAddress(request, settings_.trust_proxy);
    // Taken after the body is checked, so a malformed request uses up no allowance. An address
    // gets four times a player's share: at 30 games an hour per player, 120 for everyone behind
    // one address.
    if (!allow(response, {{"game:" + player, settings_.games_per_hour},
                          {"game@" + address, settings_.games_per_hour * 4}}))
      return;
    Game game;
    // Must come out as 16 lower-case hex digits, the only form the game and replay routes match.
    game.game_id = RandomHex(8);
    game.player_id = player;
    game.board = board;
    game.issued_at = Now();
    // The day comes from issued_at and not from a second look at the clock, so around midnight a
    // daily game's seed and date still belong to the same day. A ranking game draws a seed of its
    // own.
    game.seed = board == "daily" ? store_.DailySeed(DayOf(game.issued_at), RandomSeed()) : RandomSeed();
    // Stored before the answer goes out, so a client that replies at once finds its game.
    store_.IssueGame(game);
    Send(response, 201, {{"game_id", game.game_id}, {"seed", game.seed}, {"board", board}});
  });

  server.Post(R"(/v1/games/([0-9a-f]{16})/replay)", [this, authenticate, allow](const Request& request,
                                                                                  Response& response) {
    const std::string player = authenticate(request, response);
    if (player.empty()) return;
    // Tested before the rate limit, so an empty upload costs nothing.
    if (request.body.empty()) return Refuse(response, 400, "the body is the replay file, and it is empty");
    const std::string address = ClientAddress(request, settings_.trust_proxy);
    if (!allow(response, {{"replay:" + player, settings_.submissions_per_hour},
                          {"replay@" + address, settings_.submissions_per_hour * 4}}))
      return;
    const std::string game_id = request.matches[1];
    // One call reports an unknown game, another player's game and a repeated upload; only Queued
    // goes on below the switch.
    switch (store_.Submit(game_id, player, request.body, Now())) {
      case SubmitResult::NoSuchGame: return Refuse(response, 404, "no such game");
      case SubmitResult::NotYours: return Refuse(response, 403, "this game was issued to another player");
      case SubmitResult::AlreadySent: return Refuse(response, 409, "a replay of this game was already sent");
      case SubmitResult::Queued: break;
    }
    metrics_.CountSubmission();
    // Comes after Submit: a worker woken earlier could look at the queue, find nothing and go back
    // to waiting.
    pool_.Wake();
    // 202 because the verdict is still open; the client learns it by asking for the game again.
    Send(response, 202, {{"game_id", game_id}, {"status", "queued"}});
  });

  server.Get(R"(/v1/games/([0-9a-f]{16}))", [this](const Request& request, Response& response) {
    const std::string game_id = request.matches[1];
    const std::optional<Game> game = store_.FindGame(game_id);
    if (!game) return Refuse(response, 404, "no such game");
    json body = {{"game_id", game_id}, {"board", game->board}, {"seed", game->seed},
                 {"status", ShownStatus(game->status)}, {"date", IsoTime(game->issued_at)}};
    // Score, level, turns and rank appear only once verified, and a reason only when refused; in
    // other states the fields are absent, not zero.
    if (game->status == "verified") {
      body["score"] = game->score;
      body["level"] = game->level;
      body["turns"] = game->turns;
      // The rank is looked up apart from the game, and is sent as null when the store has none for
      // it.
      const std::optional<std::int64_t> rank = store_.RankOfGame(game_id);
      body["rank"] = rank ? json(*rank) : json(nullptr);
    } else if (game->status == "refused") {
      body["reason"] = game->reason;
    }
    Send(response, 200, body);
  });

  server.Get(R"(/v1/boards/([a-z]{1,16}))", [this](const Request& request, Response& response) {
    const std::string board = request.matches[1];
    if (!KnownBoard(board)) return Refuse(response, 404, "no such board");
    Span span{};
    if (!ParseSpan(request, &span)) return Refuse(response, 400, "span is all, week or day");
    std::int64_t offset = 0, limit = 0;
    if (!ParseCount(request, "offset", 0, 0, kMaxOffset, &offset))
      return Refuse(response, 400, "offset is a whole number from 0");
    // Without a limit the caller gets the full 100 rows. Zero is refused here, though it is a
    // valid offset.
    if (!ParseCount(request, "limit", kMaxLimit, 1, kMaxLimit, &limit))
      return Refuse(response, 400, "limit is a whole number from 1 to 100");
    json rows = json::array();
    for (const BoardRow& row : store_.Top(board, PeriodOf(span, Now()), offset, limit)) rows.push_back(RowJson(row));
    // ParseSpan has accepted the parameter by now, so the echoed text is one of its three words.
    Send(response, 200, {{"board", board}, {"span", request.has_param("span") ? request.get_param_value("span") : "all"},
                         {"offset", offset}, {"rows", std::move(rows)}});
  });

  server.Get(R"(/v1/boards/([a-z]{1,16})/around/([0-9a-f]{16}))", [this](const Request& request, Response& response) {
    const std::string board = request.matches[1];
    const std::string player = request.matches[2];
    if (!KnownBoard(board)) return Refuse(response, 404, "no such board");
    Span span{};
    if (!ParseSpan(request, &span)) return Refuse(response, 400, "span is all, week or day");
    std::int64_t radius = 0;
    if (!ParseCount(request, "radius", 5, 0, kMaxRadius, &radius))
      return Refuse(response, 400, "radius is a whole number from 0 to 50");
    // Worked out once, so the player's row and its neighbours come from the same period even if
    // the day changes between the two queries.
    const std::string period = PeriodOf(span, Now());
    const std::optional<BoardRow> own = store_.RowOf(board, period, player);
    // A row is a player's; only without one is there anything to look up.
    if (!own && !store_.TokenHash(player)) return Refuse(response, 404, "no such player");
    // Starts as the answer for a known player without a row in this period: 200 with a null rank
    // and no rows, where an unknown player gets 404.
    json body = {{"board", board}, {"span", request.has_param("span") ? request.get_param_value("span") : "all"},
                 {"player_id", player}, {"rank", nullptr}, {"rows", json::array()}};
    if (own) {
      body["rank"] = own->rank;
      for (const BoardRow& row : store_.Around(board, period, *own, radius)) body["rows"].push_back(RowJson(row));
    }
    Send(response, 200, body);
  });

  server.Get(R"(/v1/replays/([0-9a-f]{16}))", [this](const Request& request, Response& response) {
    const std::optional<std::string> replay = store_.VerifiedReplay(request.matches[1]);
    // One answer for a game that does not exist, is still waiting or was refused; GET on the game
    // itself tells these apart.
    if (!replay) return Refuse(response, 404, "no verified replay of that game");
    response.set_content(*replay, "text/plain; charset=utf-8");
  });

  server.Get("/healthz", [this](const Request&, Response& response) {
    const bool healthy = store_.Healthy();
    // The status carries the verdict for a probe that ignores the body: 503 takes the server out
    // of use while the store is down.
    response.status = healthy ? 200 : 503;
    response.set_content(healthy ? "ok\n" : "the store does not answer\n", "text/plain");
  });

  server.Get("/metrics", [this](const Request&, Response& response) {
    // The queue's depth is asked of the store at each scrape, while requests and submissions are
    // counted as they happen.
    response.set_content(metrics_.Text(store_.QueueDepth()), "text/plain; version=0.0.4");
  });
}

}  // namespace Server

/*
 * Keeps a run's ranked play in step with a ranking server without waiting for it: requests go to
 * http_ with a callback, and Update polls for the answers, then starts whatever is due. Sign-in
 * comes first, since the requests for games, replays and the name carry its token; a 401 drops the
 * player and brings sign-in round again. Callbacks pass their answer to Answered before reading
 * it, because it sets the state they rely on: reachable_, backoff_ and the token. A finished game
 * lives as files, moving from outbox to sent and removed once its outcome is known, so the folders
 * are the queue and nothing about it is held in memory.
 */
#include "platform/services/ranking_client.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/services/player_name.h"
#include "platform/stored_settings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_page.h"
#endif

namespace Platform::Services {
namespace fs = std::filesystem;

namespace {

// Seconds between tries after failures in a row: 2, 4, 8 and so on to 512, then 600 from the tenth
// on.
constexpr double kFirstBackoff = 2;
constexpr double kLastBackoff = 600;
constexpr double kStatusSeconds = 1;
// The same two names are spelled out in BoardOf and AskAfterSent, which take any other name as
// unknown; a new board has to be added there too.
constexpr const char* kBoards[] = {"ranking", "daily"};

// The queue's files changed: in a browser the data folder lives in memory and reaches the
// browser's storage (IndexedDB) only when copied there, so a reload finds the queue as it
// was left.
void QueueChanged() {
#ifdef __EMSCRIPTEN__
  volley_web_store_files();
#endif
}

// A text that should hold one JSON object; none when it holds anything else.
std::optional<JsonDocument> ParseObject(std::string_view text) {
  auto document = JsonDocument::Read(text);
  if (!document || !document->root().isObject()) return std::nullopt;
  return document;
}

// An answer that is no JSON object becomes a default node, so callers read its fields straight
// away and judge by what comes back empty.
JsonNode RootOf(const std::optional<JsonDocument>& document) { return document ? document->root() : JsonNode(); }

// Returns a copy, so the text can be kept after the document is gone. A missing member and an
// empty one look the same to the caller.
std::string Text(JsonNode object, const char* key) {
  const auto text = object.Find(key).AsString();
  return text ? std::string(*text) : std::string();
}

std::int64_t Number(JsonNode object, const char* key) { return object.Find(key).AsInt64().value_or(0); }

// A JSON object of text members, in the order given.
std::string TextObject(std::initializer_list<std::pair<const char*, std::string_view>> members) {
  JsonTextWriter out(64);
  out.BeginObject();
  for (const auto& [key, value] : members) out.Member(key, value);
  out.EndObject();
  return out.Finish();
}

// The server's reason for a refusal: its "error" or "reason", else the status.
std::string ReasonOf(const HttpAnswer& answer) {
  const auto document = ParseObject(answer.body);
  const JsonNode body = RootOf(document);
  // The first of the three that is not empty wins. With none of them, a 503 gives "the server
  // answered 503", and status 0, where no answer came, gives the transport's own error.
  for (const char* key : {"reason", "error", "message"})
    if (std::string text = Text(body, key); !text.empty()) return text.substr(0, 200);
  return answer.status ? "the server answered " + std::to_string(answer.status) : answer.error;
}

std::optional<std::string> ReadWhole(const fs::path& file) {
  // Binary, so that the bytes sent are the bytes written. An empty file gives an empty text; none
  // means it could not be opened.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A queued game is written once and cannot be played again: on the disk before it counts as queued.
bool WriteWhole(const fs::path& file, const std::string& text, std::string* error) {
  std::error_code ec;
  // A failure here is not looked at: the write below then fails too, and its result is what the
  // caller gets.
  fs::create_directories(file.parent_path(), ec);
  return WriteFileAtomically(file, text, FileSync::Durable, error);
}

// The queue's files of a folder, oldest first: "<game id>.txt", with "<game id>.board"
// beside it naming the board.
std::vector<fs::path> QueuedFiles(const fs::path& folder) {
  std::vector<std::pair<fs::file_time_type, fs::path>> found;
  std::error_code ec;
  // The error_code forms do not throw, so a folder that does not exist yet simply gives an empty
  // list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    // Passes over the ".board" files and anything whose name is not a usable id: the stem is later
    // put into a request path.
    if (path.extension() != ".txt" || !RankingClient::IsSafeGameId(path.stem().string())) continue;
    std::error_code time_ec;
    found.emplace_back(fs::last_write_time(path, time_ec), path);
  }
  // Pairs sort by time first, then by path, so games written at the same moment still have a fixed
  // order.
  std::sort(found.begin(), found.end());
  std::vector<fs::path> files;
  for (auto& [time, path] : found) files.push_back(std::move(path));
  return files;
}

// Falls back to "ranking" when the board file is missing or holds another word. It reads the file
// beside the replay, so it has to be called before RemoveQueued.
std::string BoardOf(const fs::path& replay) {
  const auto text = ReadWhole(fs::path(replay).replace_extension(".board"));
  return text && (*text == "ranking" || *text == "daily") ? *text : "ranking";
}

void RemoveQueued(const fs::path& replay) {
  std::error_code ec;
  // The replay goes first. If the run stops between the two, the ".board" file left over is
  // ignored by QueuedFiles; the other way round a daily game would stay queued and count as
  // "ranking".
  fs::remove(replay, ec);
  fs::remove(fs::path(replay).replace_extension(".board"), ec);
  QueueChanged();
}

std::optional<BoardRow> RowOf(JsonNode item, const std::string& me) {
  if (!item.isObject()) return std::nullopt;
  BoardRow row;
  row.rank = Number(item, "rank");
  row.name = Text(item, "name").substr(0, 64);
  row.score = Number(item, "score");
  row.level = Number(item, "level");
  row.turns = Number(item, "turns");
  row.date = Text(item, "date").substr(0, 32);
  row.game_id = Text(item, "game_id");
  // Without the check for an empty id, a row that has no player_id would match a player who is not
  // signed in.
  row.mine = !me.empty() && Text(item, "player_id") == me;
  // The row is still shown; it only loses the id by which its replay could be fetched.
  if (!RankingClient::IsSafeGameId(row.game_id)) row.game_id.clear();
  // A row without a rank reads as 0 and is dropped here as well.
  if (row.rank <= 0) return std::nullopt;
  return row;
}

std::vector<BoardRow> RowsOf(JsonNode root, const std::string& me = {}) {
  // The rows may be the answer itself, as an array, or sit in an object under one of these names;
  // the first that holds an array is taken.
  JsonNode list = root;
  if (root.isObject())
    for (const char* key : {"rows", "entries", "neighbours", "neighbors", "around"})
      if (const JsonNode found = root.Find(key); found.isArray()) {
        list = found;
        break;
      }
  std::vector<BoardRow> rows;
  for (const JsonNode item : list.items())
    if (auto row = RowOf(item, me); row && rows.size() < 200) rows.push_back(std::move(*row));
  return rows;
}

// Only pointed to, not owned: whoever sets it must set it back to null before the client is
// destroyed.
RankingClient* current_client = nullptr;


}  // namespace

RankingClient* rankingClient() { return current_client; }
void SetRankingClient(RankingClient* client) { current_client = client; }

// The id becomes a file name in the queue and a part of request paths. With no dot, slash or "%"
// among the allowed characters it can neither leave the folder nor change the path. The ranges are
// written out so that the locale has no say.
bool RankingClient::IsSafeGameId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// The stored settings must be current by now: without them no earlier sign-in is found, and the
// first Update asks the server for a new player.
RankingClient::RankingClient(std::string server, fs::path data_dir)
    : http_(std::move(server)), folder_(data_dir / "ranking") {
  ReadPlayer();
}

void RankingClient::ReadPlayer() {
  const StoredSettings* store = StoredSettings::Current();
  if (!store) return;
  const auto document = ParseObject(store->GetString(kPlayerKey));
  const JsonNode kept = RootOf(document);
  // A sign-in is the server's: another server means another player.
  if (Text(kept, "server") != http_.base()) return;
  player_id_ = Text(kept, "player_id");
  token_ = Text(kept, "token");
  // signedIn looks at the token alone, so a token without its player id must not stay. With an id
  // but no token the player counts as signed out, and the next sign-in replaces both.
  if (player_id_.empty()) token_.clear();
}

void RankingClient::Backoff(double now, int retry_after) {
  // Each call doubles the wait, and Retry-After can only lengthen it: at a backoff of 2 with
  // Retry-After 30 the next try is 30 seconds away, while the following failure still counts on
  // from 2 to 4.
  backoff_ = backoff_ == 0 ? kFirstBackoff : std::min(backoff_ * 2, kLastBackoff);
  next_try_ = now + std::max<double>(backoff_, retry_after);
}

void RankingClient::Answered(const HttpAnswer& answer) {
  if (answer.status == 0) {
    // Logged when the server is lost or the error changes, not again for each retry that fails the
    // same way.
    if (reachable_ || last_error_ != answer.error)
      Log::Warning("[Ranking] " + http_.base() + ": " + answer.error);
    reachable_ = false;
    last_error_ = answer.error;
    Backoff(now_, 0);
    return;
  }
  if (!reachable_) Log::Info("[Ranking] " + http_.base() + " reached");
  reachable_ = true;
  last_error_.clear();
  if (answer.status == 429 || answer.status >= 500) {
    Backoff(now_, answer.retry_after);
  } else {
    // Any other answer, a refusal included, shows the server is working. A caller whose request
    // would be repeated at once has to call Backoff itself afterwards, which then starts again at
    // 2 seconds.
    backoff_ = 0;
  }
  if (answer.status == 401) {
    // The player is gone from the server (or the token is not known): sign in anew.
    Log::Warning("[Ranking] the server does not know this player any more; signing in again");
    token_.clear();
    player_id_.clear();
    // Games issued to the old player go with the sign-in. The queue's files stay and are sent
    // under the next token.
    issued_.clear();
  }
}

void RankingClient::Update(double now) {
  now_ = now;
  // Comes before the backoff check, so answers are taken up while new tries wait. The callbacks
  // also clear the flags tested below, so a finished request can be followed by the next in the
  // same frame.
  http_.Poll();
  if (now < next_try_) return;
  if (!signedIn()) {
    // The flag keeps this to one sign-in at a time; without it every frame until the answer would
    // create another player.
    if (!signing_in_) SignIn();
    return;
  }
  // The stored name is looked at once a second, not every frame: it changes only when the
  // player gives a new one.
  if (!naming_ && now >= next_name_look_) {
    next_name_look_ = now + 1;
    if (const NameState state = nameState(); state == NameState::Waiting || state == NameState::NotSent) SendName();
  }
  // Keeps one game in hand for each board. Once TakeIssuedGame has emptied a slot, the next Update
  // that gets this far fills it again.
  for (const char* board : kBoards)
    if (!issued_.count(board) && !asking_[board]) AskForGame(board);
  if (!sending_) SendNext(now);
  if (!asking_after_ && now >= next_status_) AskAfterSent(now);
}

void RankingClient::SignIn() {
  signing_in_ = true;
  http_.Send({"POST", "/v1/players", "{}"}, [this](const HttpAnswer& answer) {
    signing_in_ = false;
    Answered(answer);
    if (!answer.ok()) {
      if (answer.status != 0) Log::Warning("[Ranking] sign-in refused: " + ReasonOf(answer));
      // Answered has already backed off for no answer, 429 and 5xx. For other refusals it cleared
      // the backoff, and without this the next frame would ask again.
      if (answer.status != 0 && answer.status != 429 && answer.status < 500) Backoff(now_, 0);
      return;
    }
    const auto document = ParseObject(answer.body);
    const JsonNode body = RootOf(document);
    std::string id = Text(body, "player_id");
    std::string token = Text(body, "token");
    if (id.empty() || token.empty() || id.size() > 128 || token.size() > 512) {
      Log::Warning("[Ranking] the server's sign-in answer has no player id and token");
      Backoff(now_, 0);
      return;
    }
    player_id_ = std::move(id);
    token_ = std::move(token);
    // With no store the sign-in still holds, but for this run only.
    if (StoredSettings* store = StoredSettings::Current()) {
      store->SetString(kPlayerKey, TextObject({{"server", http_.base()}, {"player_id", player_id_}, {"token", token_}}));
      store->Save();
    }
    Log::Info("[Ranking] signed in to " + http_.base() + " as player " + player_id_);
  });
}

void RankingClient::AskForGame(const std::string& board) {
  asking_[board] = true;
  HttpRequest request{"POST", "/v1/games", TextObject({{"board", board}})};
  request.token = token_;
  http_.Send(std::move(request), [this, board](const HttpAnswer& answer) {
    asking_[board] = false;
    Answered(answer);
    if (!answer.ok()) {
      // After a 401 Answered has already logged the reason and signed out, so there is nothing to
      // add.
      if (answer.status != 0 && answer.status != 401) {
        Log::Warning("[Ranking] no " + board + " game issued: " + ReasonOf(answer));
        if (answer.status != 429 && answer.status < 500) Backoff(now_, 0);
      }
      return;
    }
    const auto document = ParseObject(answer.body);
    const JsonNode body = RootOf(document);
    IssuedGame game;
    game.board = board;
    game.game_id = Text(body, "game_id");
    const JsonNode seed = body.Find("seed");
    bool seed_read = false;
    // The seed may come as a number or as decimal text, which carries all 64 bits even through
    // JSON tools that round numbers above 2^53.
    if (const auto number = seed.AsUint64()) {
      game.seed = *number;
      seed_read = true;
    } else if (const auto text_seen = seed.AsString()) {
      const std::string text(*text_seen);
      std::size_t used = 0;
      try {
        game.seed = std::stoull(text, &used);
        // The whole text must be digits that were used: "12x" stops after 2 of 3 characters and is
        // not accepted. A text with no number, or one too large, throws and leaves seed_read
        // false.
        seed_read = used == text.size();
      } catch (...) {
      }
    }
    if (!IsSafeGameId(game.game_id) || !seed_read) {
      Log::Warning("[Ranking] the server's issued game has no usable id and seed");
      Backoff(now_, 0);
      return;
    }
    issued_[board] = std::move(game);
  });
}

std::optional<IssuedGame> RankingClient::TakeIssuedGame(const std::string& board) {
  const auto it = issued_.find(board);
  if (it == issued_.end()) return std::nullopt;
  IssuedGame game = std::move(it->second);
  issued_.erase(it);
  return game;
}

bool RankingClient::Enqueue(const IssuedGame& game, const std::string& replay_text, std::string* error) {
  if (!IsSafeGameId(game.game_id)) {
    if (error) *error = "the game id is not usable";
    return false;
  }
  const fs::path file = outbox() / (game.game_id + ".txt");
  // The board goes first because the ".txt" file is what makes a game queued. A failure or a stop
  // in between leaves only a ".board" file, which QueuedFiles ignores, and not a daily game that
  // would be read as "ranking".
  if (!WriteWhole(fs::path(file).replace_extension(".board"), game.board, error)) return false;
  if (!WriteWhole(file, replay_text, error)) return false;
  QueueChanged();
  Log::Info("[Ranking] game " + game.game_id + " queued for " + http_.base());
  return true;
}

// Both counts list the folder on each call, so they also hold for games left by an earlier run.
std::size_t RankingClient::queuedCount() const { return QueuedFiles(outbox()).size(); }
std::size_t RankingClient::sentCount() const { return QueuedFiles(sent()).size(); }

void RankingClient::SendNext(double now) {
  (void)now;
  const auto files = QueuedFiles(outbox());
  if (files.empty()) return;
  const fs::path file = files.front();
  const std::string game_id = file.stem().string();
  const auto text = ReadWhole(file);
  if (!text) return;
  sending_ = true;
  HttpRequest request{"POST", "/v1/games/" + game_id + "/replay", *text, "text/plain"};
  request.token = token_;
  http_.Send(std::move(request), [this, file, game_id](const HttpAnswer& answer) {
    sending_ = false;
    Answered(answer);
    // None of these says anything about the game itself, so its file stays and is sent again:
    // after the backoff, or after a 401 once signed in anew.
    if (answer.status == 0 || answer.status == 401 || answer.status == 429 || answer.status >= 500) return;
    std::error_code ec;
    if (answer.ok() || answer.status == 409) {
      // The server has it: from here on it is only asked after.
      fs::create_directories(sent(), ec);
      // The board moves first. If the run stops before the replay follows, the replay is sent
      // again, a 409 says the server has it, and it then joins its board file here.
      fs::rename(fs::path(file).replace_extension(".board"), sent() / (game_id + ".board"), ec);
      // This call sets ec anew, so the warning below is about the replay alone; a missing board
      // file does not raise it.
      fs::rename(file, sent() / (game_id + ".txt"), ec);
      if (ec) Log::Warning("[Ranking] the sent game " + game_id + " stays in the outbox: " + ec.message());
      QueueChanged();
      // Makes the first question due at once; as this runs inside Poll, the same Update can
      // already ask it.
      next_status_ = now_;
      return;
    }
    // Refused as it stands (not ours, too late, malformed): sending it again changes nothing.
    RankingOutcome outcome{game_id, BoardOf(file), false, 0, ReasonOf(answer)};
    Log::Warning("[Ranking] game " + game_id + " not taken: " + outcome.reason);
    // The outcome above has read the board file, so it can go now. It goes before on_outcome, so a
    // handler that looks at queuedCount no longer finds this game.
    RemoveQueued(file);
    if (on_outcome) on_outcome(outcome);
  });
}

void RankingClient::AskAfterSent(double now) {
  const auto files = QueuedFiles(sent());
  if (files.empty()) return;
  // One game a look, taking turns: the oldest unanswered first.
  const fs::path file = files.front();
  const std::string game_id = file.stem().string();
  asking_after_ = true;
  // Counted from the question, not the answer; asking_after_ keeps a slow answer from being
  // overtaken by a second question.
  next_status_ = now + kStatusSeconds;
  HttpRequest request{"GET", "/v1/games/" + game_id};
  request.token = token_;
  http_.Send(std::move(request), [this, file, game_id](const HttpAnswer& answer) {
    asking_after_ = false;
    Answered(answer);
    // Handled before the general failure check, which would keep the file and ask about it again
    // and again.
    if (answer.status == 404) {
      RankingOutcome outcome{game_id, BoardOf(file), false, 0, "the server does not know this game"};
      RemoveQueued(file);
      if (on_outcome) on_outcome(outcome);
      return;
    }
    if (!answer.ok()) return;
    const auto document = ParseObject(answer.body);
    const JsonNode body = RootOf(document);
    std::string state = Text(body, "state");
    if (state.empty()) state = Text(body, "status");
    // Any other state leaves the file in place, and the game is asked after again a second later.
    if (state != "verified" && state != "refused") return;  // still queued there
    RankingOutcome outcome;
    outcome.game_id = game_id;
    outcome.board = BoardOf(file);
    // The server's word on the board wins over the file's, as long as it is one of the two known
    // names.
    if (const std::string board = Text(body, "board"); board == "ranking" || board == "daily") outcome.board = board;
    outcome.ranked = state == "verified";
    outcome.rank = Number(body, "rank");
    outcome.reason = Text(body, "reason").substr(0, 200);
    if (!outcome.ranked && outcome.reason.empty()) outcome.reason = "refused by the server";
    Log::Info("[Ranking] game " + game_id + (outcome.ranked ? " ranked #" + std::to_string(outcome.rank)
                                                            : " refused: " + outcome.reason));
    RemoveQueued(file);
    if (on_outcome) on_outcome(outcome);
  });
}

void RankingClient::FetchBoard(const std::string& board, const std::string& span,
                               std::function<void(const BoardAnswer&)> done) {
  HttpRequest top{"GET", "/v1/boards/" + board + "?span=" + span + "&offset=0&limit=10"};
  // The top rows come first and the player's surroundings second, so done runs once, after the
  // last request that was needed. Neither request waits for the backoff, since a page is waiting
  // for them.
  http_.Send(std::move(top), [this, board, span, done](const HttpAnswer& answer) {
    Answered(answer);
    BoardAnswer result;
    if (!answer.ok()) {
      result.error = answer.status ? ReasonOf(answer) : answer.error;
      done(result);
      return;
    }
    result.reached = true;
    // Read directly and not through ParseObject, because a bare array of rows is accepted too.
    const auto top_rows = JsonDocument::Read(answer.body);
    result.top = RowsOf(top_rows ? top_rows->root() : JsonNode());
    if (player_id_.empty()) {
      done(result);
      return;
    }
    HttpRequest around{"GET", "/v1/boards/" + board + "/around/" + player_id_ + "?span=" + span + "&radius=2"};
    // The callback holds its own copy of the top rows and completes it, hence mutable. If this
    // second request fails, the page still gets the top with reached set and an empty around list.
    http_.Send(std::move(around), [this, result, done](const HttpAnswer& near) mutable {
      Answered(near);
      if (near.ok()) {
        const auto around_rows = JsonDocument::Read(near.body);
        const JsonNode root = around_rows ? around_rows->root() : JsonNode();
        result.around = RowsOf(root, player_id_);
        // The player's own row: the one with their id, else the one at the rank answered.
        std::int64_t mine = 0;
        for (const auto& row : result.around)
          if (row.mine) mine = row.rank;
        if (mine == 0 && root.isObject()) mine = Number(root, "rank");
        // The top rows were read without a player id, so they are marked here by rank: with mine
        // at 7, the row ranked 7 is marked in both lists.
        if (mine > 0)
          for (auto* list : {&result.top, &result.around})
            for (auto& row : *list) row.mine = row.mine || row.rank == mine;
        if (mine == 0) result.around.clear();  // not on the board
      }
      done(result);
    });
  });
}

void RankingClient::FetchReplay(const std::string& game_id,
                                std::function<void(std::optional<std::string>, const std::string&)> done) {
  if (!IsSafeGameId(game_id)) {
    // Here done runs inside the call, before FetchReplay returns; callers must be ready for that
    // as well as for a later frame.
    done(std::nullopt, "no such game");
    return;
  }
  HttpRequest request{"GET", "/v1/replays/" + game_id};
  request.max_answer = kMaxReplayBytes;
  http_.Send(std::move(request), [this, done](const HttpAnswer& answer) {
    Answered(answer);
    if (!answer.ok()) done(std::nullopt, answer.status ? ReasonOf(answer) : answer.error);
    else done(answer.body, "");
  });
}

void RankingClient::SetName(const std::string& name, std::function<void(bool, const std::string&)> done) {
  if (!signedIn()) {
    // Also answered inside the call, which SendName allows for.
    done(false, "not signed in to the ranking server");
    return;
  }
  HttpRequest request{"PUT", "/v1/players/me", TextObject({{"name", name}})};
  request.token = token_;
  http_.Send(std::move(request), [this, done](const HttpAnswer& answer) {
    Answered(answer);
    if (answer.ok()) done(true, "");
    else done(false, answer.status ? ReasonOf(answer) : answer.error);
  });
}

RankingClient::NameState RankingClient::nameState() const {
  const std::string name = StoredPlayerName();
  if (name.empty()) return NameState::None;
  // The order decides: a name on its way reports Sending whatever earlier tries left behind. The
  // Sent mark holds server, player and name, so a change in any of them makes the name due again.
  // A refusal is held in memory only, so after a restart the name is tried once more.
  if (naming_) return NameState::Sending;
  const StoredSettings* store = StoredSettings::Current();
  if (store && store->GetString(kPlayerNameSentKey) == NameSentMark(name)) return NameState::Sent;
  if (name == refused_name_) return NameState::Refused;
  if (name == failed_name_) return NameState::NotSent;
  return NameState::Waiting;
}

void RankingClient::SendName() {
  const std::string name = StoredPlayerName();
  // Taken before the request goes out, so the mark names the player it was sent for, even if
  // another sign-in happens before the answer.
  const std::string mark = NameSentMark(name);
  // Set before SetName, which may call back at once; set afterwards, it would stay true and no
  // name would be sent again.
  naming_ = true;
  SetName(name, [this, name, mark](bool ok, const std::string& reason) {
    naming_ = false;
    failed_name_.clear();
    name_note_ = reason;
    if (ok) {
      if (StoredSettings* store = StoredSettings::Current()) {
        store->SetString(kPlayerNameSentKey, mark);
        store->Save();
      }
      // Reaching the next branch means a real refusal: SetName has run Answered, so no answer
      // shows as not reachable, a 401 as signed out, and 429 or 5xx as a running backoff. Those
      // three end in failed_name_, which Update tries again.
      Log::Info("[Ranking] the player's name is on " + http_.base());
    } else if (reachable_ && signedIn() && backoff_ == 0) {
      // The server heard it and said no: asking again would hear the same.
      refused_name_ = name;
      Log::Warning("[Ranking] the server refused the player's name: " + reason);
    } else {
      failed_name_ = name;
    }
  });
}

}  // namespace Platform::Services

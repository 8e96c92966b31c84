#pragma once
// The game's side of a volley-server (API version 1), everything on the main thread and
// nothing waited for: the requests go through RankingHttp's worker and their answers are
// taken up by Update(), once a frame.
//
// - Sign-in: POST /v1/players once per server; the player id and token are kept in the
//   store under "_ranking_player_" ({"server", "player_id", "token"}; the token is never
//   logged).
// - Issued games: one game of each board asked for ahead ("ranking", "daily"), so that PLAY
//   takes its seed at once; TakeIssuedGame hands it out and asks for the next.
// - The queue: a finished ranked game's replay is written to <data dir>/ranking/outbox/
//   <game id>.txt (through a temporary file) before anything is sent, so it survives a quit,
//   a kill and a server that is down for hours. Sending goes oldest first, with backoff
//   (2 s doubling to 10 minutes, or the server's Retry-After). Once the server has it (202,
//   or 409: it had it already) the file moves to ranking/sent/, whose games are asked after
//   until verified or refused; then the file goes and on_outcome tells the player. A game
//   id is the server's: it names one game, so a replay sent twice still counts once.
// - Boards, around-me, a replay to watch and the shown name: asked for by the pages, the
//   answers checked (JSON of the expected shape, bounded in size) before they are used.
// - The player's name (kept in the store, platform/services/player_name.h) is sent once
//   signed in and again whenever it changes; a refusal is kept until the name changes, a
//   server that cannot be reached is tried again with the backoff.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ranking_http.h"

namespace Platform::Services {

struct IssuedGame {
  std::string game_id;
  std::string board;
  std::uint64_t seed = 0;
};

struct RankingOutcome {
  std::string game_id;
  std::string board;
  bool ranked = false;
  std::int64_t rank = 0;   // when ranked; 0 when verified but not the player's best on the board
  std::string reason;      // when refused
};

struct BoardRow {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  std::int64_t level = 0;
  std::int64_t turns = 0;
  std::string date;
  std::string game_id;
  bool mine = false;
};

struct BoardAnswer {
  bool reached = false;
  std::string error;          // when not reached
  std::vector<BoardRow> top;
  std::vector<BoardRow> around;  // the player's row and neighbours (empty when not on it)
};

class RankingClient {
 public:
  static constexpr const char* kPlayerKey = "_ranking_player_";
  static constexpr std::size_t kMaxReplayBytes = 16u << 20;

  RankingClient(std::string server, std::filesystem::path data_dir);

  const std::string& server() const { return http_.base(); }
  // Once a frame; `now` in seconds of a steady clock.
  void Update(double now);

  bool signedIn() const { return !token_.empty(); }
  const std::string& playerId() const { return player_id_; }
  // The last request reached the server (false before any answer).
  bool reachable() const { return reachable_; }
  const std::string& lastError() const { return last_error_; }

  // The game issued ahead for the board, taken (the next is asked for); none while there is
  // none yet, e.g. offline.
  std::optional<IssuedGame> TakeIssuedGame(const std::string& board);
  bool HasIssuedGame(const std::string& board) const { return issued_.count(board) > 0; }

  // Puts a finished game's replay in the queue; false with `error` when it cannot be written
  // (the game then counts on this computer only).
  bool Enqueue(const IssuedGame& game, const std::string& replay_text, std::string* error);
  // Games in the outbox and sent but not yet answered.
  std::size_t queuedCount() const;
  std::size_t sentCount() const;

  std::function<void(const RankingOutcome&)> on_outcome;

  void FetchBoard(const std::string& board, const std::string& span, std::function<void(const BoardAnswer&)> done);
  // The verified replay's text, or none with the reason.
  void FetchReplay(const std::string& game_id,
                   std::function<void(std::optional<std::string>, const std::string& error)> done);
  // Sets the shown name: done(true, "") or done(false, the server's reason).
  void SetName(const std::string& name, std::function<void(bool, const std::string&)> done);

  // Where the stored name stands with this server. NotSent and Refused come with a note (why).
  enum class NameState { None, Waiting, Sending, Sent, NotSent, Refused };
  NameState nameState() const;
  const std::string& nameNote() const { return name_note_; }

  // A game id the queue can use as a file name (letters, digits, '-', '_'; 1 to 64).
  static bool IsSafeGameId(const std::string& id);

 private:
  void ReadPlayer();
  void SignIn();
  void SendName();
  // Which server, and which player on it, has the name: a new sign-in is a new player.
  std::string NameSentMark(const std::string& name) const { return http_.base() + "\n" + player_id_ + "\n" + name; }
  void AskForGame(const std::string& board);
  void SendNext(double now);
  void AskAfterSent(double now);
  void Answered(const HttpAnswer& answer);
  void Backoff(double now, int retry_after);
  std::filesystem::path outbox() const { return folder_ / "outbox"; }
  std::filesystem::path sent() const { return folder_ / "sent"; }

  RankingHttp http_;
  std::filesystem::path folder_;
  std::string player_id_;
  std::string token_;
  bool signing_in_ = false;
  bool reachable_ = false;
  std::string last_error_;
  std::map<std::string, IssuedGame> issued_;
  std::map<std::string, bool> asking_;  // boards whose game is being asked for
  bool sending_ = false;
  bool asking_after_ = false;
  bool naming_ = false;
  std::string refused_name_;  // the stored name the server refused (not sent again)
  std::string failed_name_;   // the stored name last not sent (the server not reached)
  std::string name_note_;
  double next_name_look_ = 0;
  double now_ = 0;
  double next_try_ = 0;        // no sign-in, issue or send before this (backoff)
  double next_status_ = 0;     // the next look at the sent games
  double backoff_ = 0;
};

// The run's client, for the pages; none while the game is offline.
RankingClient* rankingClient();
void SetRankingClient(RankingClient* client);

}  // namespace Platform::Services

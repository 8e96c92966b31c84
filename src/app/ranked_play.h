#pragma once
// Ranked games on a volley-server: the link between the game, its recorder and the ranking
// client (platform/services/ranking_client.h).
//
// While a game issued by the server is at hand, its seed is armed for the next new game
// (the leaderboard service's slot: the game starts on it, from its first draw); once a new
// game has taken it, that game is the ranked one, noted in the store under
// "_ranking_playing_" so that a game quit and taken up in a later run still counts. When the
// recorder stores its finished replay, the replay goes into the ranking queue. Offline
// nothing is armed: the game is played on the local seed and counts on this computer only.
// The server's verdict comes back as a toast: "Ranked #1,234 in the world" (the day's board:
// "Ranked #12 today") or "Not ranked: <reason>".
//
// Wiring: AfterFrame after the recorder's, with the recorder's last stored replay.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ranking_client.h"

namespace Client::App {

class RankedPlay {
 public:
  static constexpr const char* kPlayingKey = "_ranking_playing_";

  RankedPlay(std::string server, std::filesystem::path data_dir);
  ~RankedPlay();
  RankedPlay(const RankedPlay&) = delete;
  RankedPlay& operator=(const RankedPlay&) = delete;

  void AfterFrame(const std::optional<std::filesystem::path>& last_stored);

  Platform::Services::RankingClient& client() { return client_; }
  // The next new game is the day's shared field (when the server has issued it).
  bool PlayToday();
  // The ranked game on the field, if any.
  const std::optional<Platform::Services::IssuedGame>& playing() const { return playing_; }
  // Games finished in this run that went to the queue.
  int queuedThisRun() const { return queued_this_run_; }

  // Also told every verdict (after the toast), e.g. to print it.
  std::function<void(const Platform::Services::RankingOutcome&)> on_outcome;

  // The toast's text for a verdict.
  static std::string OutcomeText(const Platform::Services::RankingOutcome& outcome);

 private:
  void Arm(Platform::Services::IssuedGame game);
  void NotePlaying();

  Platform::Services::RankingClient client_;
  std::filesystem::path data_dir_;
  std::optional<Platform::Services::IssuedGame> armed_;
  std::optional<Platform::Services::IssuedGame> spare_;  // the world game set back for TODAY's
  std::optional<Platform::Services::IssuedGame> playing_;
  std::optional<std::filesystem::path> seen_stored_;
  int queued_this_run_ = 0;
};

}  // namespace Client::App

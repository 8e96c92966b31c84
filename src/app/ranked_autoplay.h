#pragma once
// `volley --headless --autoplay N --server URL`: the bot's games are ranked games, and each
// game's JSON line waits for the server's verdict and carries it:
//
//   {"game":1,...,"frames":28811,"ranked":{"board":"ranking","rank":3}}
//   {"game":2,...,"frames":9120,"refused":"the replay does not start on the issued seed"}
//
// A game of an earlier run that the queue sends gets a line of its own when its verdict
// comes: {"game_id":"0f3c...","ranked":{...}}.
//
// A game that was not a ranked one (the server could not be reached when it began) says so
// in "refused". After the last game the run goes on until every verdict is in, for at most
// kVerdictSeconds; a game still without one is printed as refused with that reason (it stays
// queued and is sent by the next run).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/ranked_play.h"

namespace Client::App {

class RankedAutoplay {
 public:
  static constexpr double kVerdictSeconds = 120;
  // How long the bot waits for the server's next game before it plays one of its own.
  static constexpr double kIssueSeconds = 15;

  RankedAutoplay(Autoplay& bot, std::ostream& out);

  // Hooks itself to the ranked play's verdicts.
  void Attach(RankedPlay& ranked);
  // After the frame, before the ranked play's look: takes the bot's new lines (the game
  // they are about is still the one on the field).
  void Collect();
  // Whether the bot may act this frame: not while the server's next game is on its way (a
  // game started before it comes would be a local one), unless the server cannot be reached
  // or it has taken longer than kIssueSeconds.
  bool BotMayGo();
  // After the bot's frame: true while the run should go on.
  bool AfterFrame(bool bot_wants_more);

 private:
  struct Line {
    std::string json;      // the bot's line
    std::string game_id;   // empty: no ranked game
    std::optional<std::string> verdict;
  };
  void PrintReady();

  Autoplay& bot_;
  std::ostream& out_;
  RankedPlay* ranked_ = nullptr;
  std::vector<Line> lines_;
  std::size_t printed_ = 0;
  double waiting_since_ = -1;
  double issue_wait_since_ = -1;
};

}  // namespace Client::App

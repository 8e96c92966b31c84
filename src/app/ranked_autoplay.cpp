#include "app/ranked_autoplay.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "platform/json_text.h"
#include "platform/services/services.h"

namespace Client::App {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The member "refused": the reason, as it goes into a report line.
std::string Refused(const std::string& reason) {
  std::string text = "\"refused\":";
  Platform::JsonTextWriter::AppendString(reason, text);
  return text;
}

// The verdict's member of a report line, without braces around it.
std::string Verdict(const Platform::Services::RankingOutcome& outcome) {
  if (!outcome.ranked) return Refused(outcome.reason);
  Platform::JsonTextWriter out(64);
  out.BeginObject();
  out.Key("ranked");
  out.BeginObject();
  out.Member("board", outcome.board);
  out.Key("rank");
  if (outcome.rank > 0) out.Int64(outcome.rank);
  else out.Null();
  out.EndObject();
  out.EndObject();
  const std::string text = out.Finish();
  return text.substr(1, text.size() - 2);
}

}  // namespace

RankedAutoplay::RankedAutoplay(Autoplay& bot, std::ostream& out) : bot_(bot), out_(out) { bot_.SetOutput(nullptr); }

void RankedAutoplay::Attach(RankedPlay& ranked) {
  ranked_ = &ranked;
  ranked.on_outcome = [this](const Platform::Services::RankingOutcome& outcome) {
    for (auto& line : lines_)
      if (line.game_id == outcome.game_id && !line.verdict) {
        line.verdict = Verdict(outcome);
        return;
      }
    // A game of an earlier run, sent from the queue: a line of its own.
    std::string game_id;
    Platform::JsonTextWriter::AppendString(outcome.game_id, game_id);
    out_ << "{\"game_id\":" << game_id << "," << Verdict(outcome) << "}" << std::endl;
  };
}

bool RankedAutoplay::BotMayGo() {
  if (!ranked_) return true;
  if (Platform::Services::leaderboard().newGameSeedArmed() || ranked_->playing()) {
    issue_wait_since_ = -1;
    return true;
  }
  const auto& client = ranked_->client();
  if (!client.reachable() && !client.lastError().empty()) return true;  // offline: its own games
  const double now = SteadySeconds();
  if (issue_wait_since_ < 0) issue_wait_since_ = now;
  if (now - issue_wait_since_ > kIssueSeconds) return true;
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return false;
}

void RankedAutoplay::PrintReady() {
  while (printed_ < lines_.size() && lines_[printed_].verdict) {
    const Line& line = lines_[printed_++];
    out_ << line.json.substr(0, line.json.size() - 1) << "," << *line.verdict << "}" << std::endl;
  }
}

void RankedAutoplay::Collect() {
  // A game the bot has just reported was the ranked one on the field, if any.
  while (lines_.size() < bot_.reports().size()) {
    Line line;
    line.json = bot_.reports()[lines_.size()].ToJson();
    if (ranked_ && ranked_->playing()) {
      line.game_id = ranked_->playing()->game_id;
    } else {
      const std::string why = ranked_ ? ranked_->client().lastError() : std::string();
      line.verdict = Refused("not a ranked game: " + (why.empty() ? std::string("the server issued none") : why));
    }
    lines_.push_back(std::move(line));
  }
}

bool RankedAutoplay::AfterFrame(bool bot_wants_more) {
  Collect();
  PrintReady();
  if (bot_wants_more) return true;
  // Games of earlier runs still in the queue are waited for too.
  const bool queue_empty = !ranked_ || ranked_->client().queuedCount() + ranked_->client().sentCount() == 0;
  if (printed_ == lines_.size() && queue_empty) return false;
  const double now = SteadySeconds();
  if (waiting_since_ < 0) waiting_since_ = now;
  if (now - waiting_since_ > kVerdictSeconds) {
    for (std::size_t i = printed_; i < lines_.size(); ++i)  // the queue's own stay for the next run
      if (!lines_[i].verdict) lines_[i].verdict = Refused("no verdict from the server yet (the game stays queued)");
    PrintReady();
    return false;
  }
  // Nothing to play while the verdicts come: the frames need not race.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return true;
}

}  // namespace Client::App

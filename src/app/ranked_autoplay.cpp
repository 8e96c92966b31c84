#include "app/ranked_autoplay.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

namespace Client::App {
namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string Verdict(const Platform::Services::RankingOutcome& outcome) {
  const nlohmann::json value = outcome.ranked
                                   ? nlohmann::json{{"ranked", {{"board", outcome.board}, {"rank", outcome.rank}}}}
                                   : nlohmann::json{{"refused", outcome.reason}};
  const std::string text = value.dump();
  return text.substr(1, text.size() - 2);  // the member, without the braces
}

std::string Refused(const std::string& reason) {
  const std::string text = nlohmann::json{{"refused", reason}}.dump();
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
    verdicts_[outcome.game_id] = Verdict(outcome);
  };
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
      if (const auto it = verdicts_.find(line.game_id); it != verdicts_.end()) {
        line.verdict = it->second;
        verdicts_.erase(it);
      }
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
  if (printed_ == lines_.size()) return false;
  const double now = SteadySeconds();
  if (waiting_since_ < 0) waiting_since_ = now;
  if (now - waiting_since_ > kVerdictSeconds) {
    for (std::size_t i = printed_; i < lines_.size(); ++i)
      if (!lines_[i].verdict) lines_[i].verdict = Refused("no verdict from the server yet (the game stays queued)");
    PrintReady();
    return false;
  }
  // Nothing to play while the verdicts come: the frames need not race.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return true;
}

}  // namespace Client::App

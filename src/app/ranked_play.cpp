/*
 * Carries server-issued games through a small set of slots: a game sits in armed_ while its seed
 * waits in the leaderboard service, moves to playing_ once that seed is gone, and leaves when its
 * replay is handed to the client's queue. AfterFrame makes these moves and refills the empty slot,
 * while PlayToday can put the daily game in front. NotePlaying mirrors playing_ into the store,
 * from which the constructor picks it up in a later run.
 */
#include "app/ranked_play.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "platform/format.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"
#include "platform/translation.h"
#include "replay/replay_store.h"
#include "screens/play_page/number_text.h"
#include "screens/toast.h"

namespace Client::App {
namespace Services = Platform::Services;

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Binary mode keeps the replay's bytes as stored. An empty file gives an empty string; nullopt
// means it could not be opened.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string RankedPlay::OutcomeText(const Services::RankingOutcome& outcome) {
  // The server's reason stays as it wrote it (English): it is the server's own text.
  if (!outcome.ranked) return Platform::Format(Platform::Tr("Not ranked: {0}"), outcome.reason);
  // Verified, but the board keeps one best a player and this was not it.
  if (outcome.rank <= 0) return std::string(Platform::Tr("Verified: your best on the board stays ahead of it"));
  const std::string rank = "#" + UI::GroupedNumber(outcome.rank);
  return Platform::Format(outcome.board == "daily" ? Platform::Tr("Ranked {0} today") : Platform::Tr("Ranked {0} in the world"),
                          rank);
}

// client_ is declared before data_dir_, so it reads the path before the move empties it.
RankedPlay::RankedPlay(std::string server, std::filesystem::path data_dir)
    : client_(std::move(server), data_dir), data_dir_(std::move(data_dir)) {
  Services::SetRankingClient(&client_);
  Services::leaderboard().SetPlayTodayHandler([this] { return PlayToday(); });
  client_.on_outcome = [this](const Services::RankingOutcome& outcome) {
    UI::Toast::Show(OutcomeText(outcome));
    if (on_outcome) on_outcome(outcome);
  };
  // A ranked game quit in an earlier run goes on where its replay does.
  if (const Platform::StoredSettings* store = Platform::StoredSettings::Current()) {
    const auto document = Platform::JsonDocument::Read(store->GetString(kPlayingKey));
    const Platform::JsonNode kept = document ? document->root() : Platform::JsonNode();
    const auto game_id = kept.Find("game_id").AsString();
    const auto board = kept.Find("board").AsString();
    const auto kept_server = kept.Find("server").AsString();
    std::error_code ec;
    const bool going_on = std::filesystem::exists(Replay::ReplayFolder(data_dir_) / Replay::kPlayingFile, ec);
    // The note counts only while the unfinished replay is still there and the same server is in
    // use. The seed is not in the note: the game already began on it.
    if (going_on && game_id && board && kept_server && *kept_server == client_.server()) {
      Services::IssuedGame game;
      game.game_id = std::string(*game_id);
      game.board = std::string(*board);
      if (Services::RankingClient::IsSafeGameId(game.game_id)) playing_ = std::move(game);
    }
  }
}

// The services hold a pointer and a callback into this object, so both are withdrawn here; a
// client registered since by someone else stays.
RankedPlay::~RankedPlay() {
  Services::leaderboard().DisarmNewGameSeed();
  Services::leaderboard().SetPlayTodayHandler({});
  if (Services::rankingClient() == &client_) Services::SetRankingClient(nullptr);
}

void RankedPlay::Arm(Services::IssuedGame game) {
  Services::leaderboard().ArmNewGameSeed(game.seed);
  armed_ = std::move(game);
}

bool RankedPlay::PlayToday() {
  // Asking twice keeps the daily game already armed instead of taking another.
  if (armed_ && armed_->board == "daily") return true;
  auto today = client_.TakeIssuedGame("daily");
  if (!today) return false;
  if (armed_) spare_ = std::move(armed_);
  Arm(std::move(*today));
  return true;
}

void RankedPlay::NotePlaying() {
  Platform::StoredSettings* store = Platform::StoredSettings::Current();
  if (!store) return;
  if (playing_) {
    Platform::JsonTextWriter out(128);
    out.BeginObject();
    out.Member("server", client_.server());
    out.Member("game_id", playing_->game_id);
    out.Member("board", playing_->board);
    out.EndObject();
    store->SetString(kPlayingKey, out.Finish());
  } else {
    store->DeleteKey(kPlayingKey);
  }
  store->Save();
}

void RankedPlay::AfterFrame(const std::optional<std::filesystem::path>& last_stored) {
  client_.Update(SteadySeconds());
  // The armed seed was taken: a new game has begun on it.
  if (armed_ && !Services::leaderboard().newGameSeedArmed()) {
    playing_ = std::move(armed_);
    // A moved-from optional still holds a value, so without the reset the slot would look full and
    // never be refilled below.
    armed_.reset();
    NotePlaying();
    Platform::Log::Info("[Ranking] game " + playing_->game_id + " (" + playing_->board + ") started");
  }
  // The same path arrives frame after frame; only a change means a newly finished game, so each
  // replay is handled once.
  if (last_stored && last_stored != seen_stored_) {
    seen_stored_ = last_stored;
    if (playing_) {
      std::string error;
      const auto text = ReadWhole(*last_stored);
      if (!text) error = "cannot read " + last_stored->string();
      if (text && client_.Enqueue(*playing_, *text, &error)) {
        ++queued_this_run_;
      } else {
        Platform::Log::Warning("[Ranking] game " + playing_->game_id + " counts on this computer only: " + error);
        UI::Toast::Show(Platform::Tr("Not ranked: the game could not be queued"));
      }
      // Cleared whether or not queuing worked, so a later local game cannot be sent under this id.
      playing_.reset();
      NotePlaying();
    }
  }
  // Last, so that a slot emptied above is refilled in the same frame; the game set aside goes
  // before a newly issued one.
  if (!armed_) {
    if (spare_) {
      Arm(std::move(*spare_));
      spare_.reset();
    } else if (auto game = client_.TakeIssuedGame("ranking")) {
      Arm(std::move(*game));
    }
  }
}

}  // namespace Client::App

/*
 * Builds a replay of the running game by watching it. The rule's ready event opens a stretch,
 * phase changes seen after a frame open and close turns, and the end-of-game event marks a loss or
 * a leave. It all gathers in one in-memory replay, written to the unfinished file at ready, after
 * a finished turn and on a loss, then stored as finished once the result is settled. AfterFrame
 * must run once per frame, because aiming times and speed changes are counted in its ticks.
 */
#include "replay/replay_recorder.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/process_copy.h"
#include "platform/stored_settings.h"
#include "platform/time.h"
#include "play_field/actor.h"
#include "replay/replay_store.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"

namespace Client::Replay {

Recorder::Recorder(std::filesystem::path data_dir) : folder_(ReplayFolder(data_dir)) {}

void Recorder::Attach(Platform::Engine& engine) {
  run_seed_ = engine.random().seed();
  rule_watch_.Follow();
}

// Leaves the replay with a single stretch whose seed, draws, ball, coins and best score OnReady
// fills in afterwards. The game number goes up with losses only, so a game left from the pause
// menu does not raise it.
void Recorder::StartGame(StretchKind kind, const std::string& snapshot) {
  replay_ = ReplayData{};
  replay_.rules = CurrentRules();
  replay_.game = losses_ + 1;
  replay_.seed = run_seed_;
  Stretch stretch;
  stretch.kind = kind;
  stretch.snapshot = snapshot;
  replay_.stretches.push_back(std::move(stretch));
  active_ = true;
  tally_.BeginStretch(0, 0);
}

// The current replay is replaced only after the last test has passed, so on false the caller can
// still start a new one from the saved game.
bool Recorder::TakeUpPlaying(const std::string& game_text) {
  std::string error;
  const auto text = ReadFile((folder_ / kPlayingFile).string(), &error);
  if (!text) return false;
  auto earlier = ParseUnfinished(*text, &error);
  // A file of another build's rules cannot go on under this one's.
  if (!earlier || earlier->version != kFormatVersion || !OtherRules(earlier->rules).empty()) return false;
  // A run quit before its first turn added nothing to the game.
  while (earlier->stretches.size() > 1 && earlier->stretches.back().kind == StretchKind::Resume &&
         earlier->stretches.back().turns.empty())
    earlier->stretches.pop_back();
  if (earlier->stretches.back().lost) return false;
  // The save may trail the file by a turn: go on from the turn that left this very game.
  const std::uint64_t hash = Hash(game_text);
  std::vector<Turn>& turns = earlier->stretches.back().turns;
  // The search runs on to the end, so the last of several equal hashes wins. With seven turns in a
  // single stretch and a save matching the sixth, the seventh is erased and the new stretch starts
  // with 6 turns before it.
  auto match = turns.end();
  for (auto it = turns.begin(); it != turns.end(); ++it)
    if (it->hash == hash) match = it;
  if (match == turns.end()) return false;
  turns.erase(match + 1, turns.end());
  replay_ = std::move(*earlier);
  active_ = true;
  Stretch stretch;
  stretch.kind = StretchKind::Resume;
  stretch.snapshot = game_text;
  stretch.turns_before = replay_.turnCount();
  // The match guarantees a turn at the back of the last stretch. Its frame count has to be read
  // before the new, still empty stretch is pushed behind it.
  stretch.frames_before = replay_.stretches.back().turns.back().frames;
  replay_.stretches.push_back(std::move(stretch));
  tally_.BeginStretch(replay_.stretches.back().turns_before, replay_.stretches.back().frames_before);
  return true;
}

void Recorder::OnReady() {
  if (Platform::InProcessCopy()) return;
  // An empty field means a new game; bricks on it mean a continue after a loss or a saved game.
  const bool fresh = FieldBrickCount() == 0;
  if (fresh) {
    // A loss still undecided when a new game starts was not continued, so its loss result stands.
    // A game that was not lost closes with the result of its last turn.
    if (active_ && awaiting_decision_) {
      replay_.stretches.back().decided = true;
      Finish(replay_.stretches.back().loss_result);
    } else if (active_ && !last_turn_result_.empty()) {
      Finish(last_turn_result_);
    }
    RemovePlaying();
    StartGame(StretchKind::New, "");
  } else if (active_ && awaiting_decision_) {
    Stretch& lost = replay_.stretches.back();
    lost.decided = lost.continued = true;
    Stretch stretch;
    stretch.kind = StretchKind::Continue;
    stretch.turns_before = tally_.turns;
    stretch.frames_before = tally_.frames;
    replay_.stretches.push_back(std::move(stretch));
    tally_.BeginStretch(tally_.turns, tally_.frames);
  } else {
    // A saved game taken up again.
    const std::string game_text = Rule::Access::GameInfoText();
    if (!TakeUpPlaying(game_text)) StartGame(StretchKind::Resume, game_text);
  }
  awaiting_decision_ = false;
  // Whichever way was taken above, the stretch that begins now is at the back; the state it starts
  // from is noted before any throw can change it.
  Stretch& stretch = replay_.stretches.back();
  const PlayerState player = ReadPlayerState();
  stretch.seed = player.seed;
  stretch.draws = player.draws;
  stretch.ball_id = player.ball_id;
  stretch.coins = player.coins;
  stretch.best = player.best;
  last_turn_result_ = ReportNow(replay_.game, replay_.seed, tally_, false).ToJson();
  in_turn_ = false;
  WritePlaying();
}

void Recorder::OnEndGame() {
  if (Platform::InProcessCopy() || !active_) return;
  const Rule::GameRule* rule = Rule::GameRule::instance;
  if (rule && rule->isGameOver()) {
    // The losing turn never comes back to the input phase, so it is closed here. Hash 0 marks it
    // as lost, which the test below relies on.
    if (in_turn_) FinishTurn(0);
    Stretch& stretch = replay_.stretches.back();
    if (stretch.turns.empty() || stretch.turns.back().hash != 0) return;  // not a loss of a turn
    stretch.lost = true;
    stretch.loss_result = ReportNow(replay_.game, replay_.seed, tally_, true).ToJson();
    ++losses_;
    awaiting_decision_ = true;
    WritePlaying();
  } else {
    // Left from the pause menu: the game as its last turn left it.
    in_turn_ = false;
    if (replay_.turnCount() > 0) Finish(last_turn_result_);
    else RemovePlaying();
    active_ = false;
  }
}

void Recorder::FinishTurn(std::uint64_t hash) {
  in_turn_ = false;
  // The count runs over the whole game, not from this turn's start: a turn's own length is the
  // difference to the turn before.
  turn_.frames = tally_.frames;
  turn_.hash = hash;
  replay_.stretches.back().turns.push_back(turn_);
  if (hash != 0) last_turn_result_ = ReportNow(replay_.game, replay_.seed, tally_, false).ToJson();
}

void Recorder::AfterFrame(Platform::Engine& engine) {
  ++tick_;
  rule_watch_.Follow();
  if (active_) tally_.AfterFrame();

  const RulePhase phase = PlayIsLive() ? CurrentRulePhase() : RulePhase::None;
  // Only a change of phase counts, so staying in a phase for many frames opens or closes a turn
  // once.
  if (active_ && phase != phase_) {
    if (phase == RulePhase::Input) {
      if (in_turn_) {
        FinishTurn(Hash(Rule::Access::GameInfoText()));
        WritePlaying();
      }
      input_tick_ = tick_;
    } else if (phase == RulePhase::Launch && !in_turn_) {
      in_turn_ = true;
      turn_ = Turn{};
      // Frames from the start of the input phase to the launch: input at tick 100 and launch at
      // tick 160 give 60.
      turn_.think = tick_ - input_tick_;
      // A release of the pointer launches while the UI takes the frame's presses; a key
      // later in the frame, with the screens.
      turn_.by = engine.input().releasedThisFrame() ? LaunchBy::Pointer : LaunchBy::Key;
      if (const Object::Actor* actor = Rule::Access::FocusActor()) {
        turn_.aim_x = actor->launchDir().x;
        turn_.aim_y = actor->launchDir().y;
      }
      // By now the launch frame has run, so draws and speed come from the end of the frame before,
      // as they stood when the throw was made.
      turn_.draws = draws_before_;
      turn_.scale = scale_before_;
      launch_tick_ = tick_;
      last_scale_ = scale_before_;
      ++tally_.turns;
    }
  }
  phase_ = phase;
  if (active_ && in_turn_) {
    const float scale = Platform::Time::timeScale();
    // Frames are counted from the launch. A change within the launch frame itself is kept as frame
    // 0, since last_scale_ began with the speed before it.
    if (scale != last_scale_) {
      turn_.changes.push_back({tick_ - launch_tick_, scale});
      last_scale_ = scale;
    }
  }
  // Reaching the result page with the decision still open means the continue was not taken.
  if (active_ && awaiting_decision_)
    if (const Scene::Game::GameFSM* fsm = Scene::Game::GameFSM::instance;
        fsm && fsm->IsCurrState(Scene::Game::FSMType::Result)) {
      awaiting_decision_ = false;
      replay_.stretches.back().decided = true;
      Finish(replay_.stretches.back().loss_result);
    }
  // Must stay last: the next frame's launch reads these as the values before it.
  draws_before_ = engine.random().draws();
  scale_before_ = Platform::Time::timeScale();
}

void Recorder::Close() {
  // A game still in play is not closed here; its unfinished file stays for TakeUpPlaying in a
  // later run.
  if (!active_ || !awaiting_decision_) return;
  replay_.stretches.back().decided = true;
  Finish(replay_.stretches.back().loss_result);
}

void Recorder::Finish(const std::string& result) {
  active_ = false;
  awaiting_decision_ = false;
  in_turn_ = false;
  if (Platform::InProcessCopy()) return;
  replay_.result = result;
  std::string error;
  if (auto stored = StoreFinished(folder_, Write(replay_), Platform::StoredSettings::TimeStamp(), &error)) {
    last_stored_ = std::move(stored);
    RemovePlaying();
  } else if (last_error_.empty()) {
    last_error_ = error;
    Platform::Log::Warning("[Replay] the game's replay could not be stored: " + error);
  }
}

void Recorder::WritePlaying() {
  if (Platform::InProcessCopy() || !active_) return;
  std::string error;
  if (!WriteWhole(folder_ / kPlayingFile, Write(replay_), &error) && last_error_.empty()) {
    last_error_ = error;
    Platform::Log::Warning("[Replay] the game's replay could not be written: " + error);
  }
}

void Recorder::RemovePlaying() {
  if (Platform::InProcessCopy()) return;
  std::error_code ec;
  std::filesystem::remove(folder_ / kPlayingFile, ec);
}

}  // namespace Client::Replay

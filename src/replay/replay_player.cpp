/*
 * Plays a loaded replay by steering the real game, and compares the game with the record as it
 * goes. LoadText vets the text and Attach readies the engine. AfterFrame then moves step_ from the
 * lobby through play to a loss, a return to the lobby or the end, while OnReady opens each stretch
 * and OnEndGame confirms a loss. FramesToRun swaps the watcher's input for the launch that Throw
 * prepared and says how many frames to run. The first failure is kept in error_ and stops the
 * playback.
 */
#include "replay/replay_player.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/services/services.h"
#include "platform/time.h"
#include "platform/ui/ui_rect.h"
#include "play_field/actor.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"
#include "replay/replay_referee.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/game_fsm.h"
#include "screen_framework/fade_in_out_ui.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/ui_registries.h"

namespace Client::Replay {
namespace {

using Scene::Game::FSMType;

void NoAdvertisements() {
  auto& ads = Platform::Services::advertisements();
  ads.SetAvailable(Platform::Services::AdNetwork::First, false);
  ads.SetAvailable(Platform::Services::AdNetwork::Second, false);
}

bool Fading() {
  const Base::UI::FadeInOutUI* fader = Base::UI::FadeInOutUI::instance;
  return fader && fader->isFadeIn();
}

// Null unless the current page is of the asked type, so a caller has one result to test.
UI::PageUI* ShownPage(UI::PageUIType type) {
  const auto* pages = UI::PageUIManager::instance;
  return pages && pages->IsShowPageByType(type) ? pages->currPageUI() : nullptr;
}

Scene::Game::GameFSM* Flow() { return Scene::Game::GameFSM::instance; }

bool FlowIn(FSMType type) { return Flow() && Flow()->IsCurrState(type); }

}  // namespace

bool Player::Load(const std::string& path, std::string* error) {
  const auto text = ReadFile(path, error);
  return text && LoadText(*text, error);
}

// The tests work on a local replay, and replay_ is replaced only after the last one has passed, so
// a refused text leaves the player as it was.
bool Player::LoadText(std::string_view text, std::string* error) {
  if (text.size() > kLargestReplay) {
    if (error) *error = "the file is too large to be a replay";
    return false;
  }
  auto replay = Parse(text, error);
  if (!replay) return false;
  // Parse refuses a replay without stretches, so front() has something to return.
  if (replay->result.empty() || replay->stretches.front().turns.empty()) {
    if (error) *error = "the replay holds no turn to play";
    return false;
  }
  // A version 1 file names no rules, so there is nothing to compare and it goes on to the next
  // test.
  if (replay->version >= 2)
    if (std::string other = OtherRules(replay->rules); !other.empty()) {
      if (error) *error = other;
      return false;
    }
  if (std::string broken = RefereeLines(*replay); !broken.empty()) {
    if (error) *error = broken;
    return false;
  }
  replay_ = std::move(*replay);
  return true;
}

void Player::Attach(Platform::Engine& engine) {
  // The recorded game is the only one playing: no pause from the window, no presses, and
  // no advertisement card over the field (what the player watched changed nothing in it).
  engine.pauseNotificationsMuted = true;
  NoAdvertisements();
  rule_watch_.Follow();
}

void Player::Fail(const std::string& why) {
  // Only the first reason is kept, because later ones may be mere consequences of it.
  if (error_.empty()) error_ = why;
}

void Player::Mismatch(const std::string& what) {
  Fail("the replay no longer matches the game: " + what + " at turn " + std::to_string(TurnNumber()));
}

void Player::Broken(const std::string& rule) { Fail("turn " + std::to_string(TurnNumber()) + ": " + rule); }

// Counts from 1 over the whole game: with 12 turns before this stretch and turn_ at 3, this is
// turn 16.
int Player::TurnNumber() const { return (stretch() ? stretch()->turns_before : 0) + static_cast<int>(turn_) + 1; }

void Player::StartStretch() {
  const Stretch* s = stretch();
  if (!s) return;
  NoAdvertisements();
  // left_text_ is the game text kept when play last left for the lobby; the first stretch has none
  // to compare. Both sides pass through SnapshotLine, because the file holds on one line what the
  // live text may spread over several.
  if (stretch_ > 0 && SnapshotLine(s->snapshot) != SnapshotLine(left_text_)) {
    Fail("stretch " + std::to_string(stretch_ + 1) + ": a saved game that is not the one the stretch before left");
    return;
  }
  // The slot is filled before the flow is sent to Play below, so the recorded save is in place
  // when play begins.
  Scene::Game::Access::SetSlotGameText(s->kind == StretchKind::Resume ? s->snapshot : std::string());
  // A new game's player is the one the file names; so is the player of a later run (a turn
  // cut short by the quit may have added coins and a best score its save does not hold, and
  // the lobby may have changed the ball), but a best score never falls. A game continued
  // after its loss goes on with the player the game left.
  if (s->kind != StretchKind::Continue) {
    if (stretch_ > 0 && s->best < ReadPlayerState().best) {
      Fail("stretch " + std::to_string(stretch_ + 1) + ": a best score below the one the stretch before left");
      return;
    }
    SelectBall(s->ball_id);
    ApplyCoinsAndBest(s->coins, s->best);
  }
  if (Scene::Game::GameFSM* fsm = Flow()) fsm->SetNextState(FSMType::Play);
  // OnReady takes over from here once the game reports its field.
  step_ = Step::Starting;
}

// Opens a stretch: compares field, turns and player with the record, sets the random source and
// resets the counters. It is accepted after StartStretch, or straight from a loss for a continue,
// which does not pass through the lobby.
void Player::OnReady() {
  const Stretch* s = stretch();
  if (!s || !(step_ == Step::Starting || (step_ == Step::Lost && s->kind == StretchKind::Continue))) {
    Mismatch("a stretch of play the replay does not hold");
    return;
  }
  // A new game must start without bricks, and a resumed or continued one must have some.
  if ((FieldBrickCount() == 0) != (s->kind == StretchKind::New)) {
    Mismatch("a field that is not the recorded one");
    return;
  }
  // The first stretch is exempt, because a recording may open with a resumed game whose earlier
  // turns were never played here.
  if (s->turns_before != tally_.turns && stretch_ > 0) {
    Mismatch("a different count of turns");
    return;
  }
  Platform::RandomSource& random = Platform::Engine::Current().random();
  const PlayerState player = ReadPlayerState();
  const std::string which = "stretch " + std::to_string(stretch_ + 1) + ": ";
  if (s->kind != StretchKind::Continue) {
    ApplyCoinsAndBest(s->coins, s->best);
    // SelectBall reports nothing, so the selection is read back to learn whether it took.
    if (ReadPlayerState().ball_id != s->ball_id) {
      Fail(which + "a ball the game does not have");
      return;
    }
  } else if (player.ball_id != s->ball_id || player.coins != s->coins || player.best != s->best) {
    Fail(which + "a ball, coins or best score that are not the ones the loss left");
    return;
  }
  if (s->kind == StretchKind::Continue) {
    // The same run goes on: the random source is where the loss left it.
    if (random.seed() != s->seed || random.draws() != s->draws) {
      Fail(which + "a random source that is not where the game left it");
      return;
    }
  } else {
    // A new game, or a later run of the game (its own seed), set where the recording found it.
    random.Restore(s->seed, s->draws);
  }
  // The tally goes on from the recorded totals, so a turn's frames are compared as a count over
  // the whole game, not over this stretch.
  tally_.BeginStretch(s->turns_before, s->frames_before);
  step_ = Step::Playing;
  turn_ = 0;
  in_turn_ = thrown_ = false;
  // Set to something other than Input, so that the first Input phase counts as a change and starts
  // the count of aiming frames.
  phase_ = RulePhase::Ready;
  progress_tick_ = tick_;
}

void Player::OnEndGame() {
  const Rule::GameRule* rule = Rule::GameRule::instance;
  if (step_ != Step::Playing || !rule) return;
  const Stretch* s = stretch();
  if (!rule->isGameOver()) {
    Mismatch("the game was left");
    return;
  }
  // A loss fits the record only during a volley, in a stretch marked as lost, and on that
  // stretch's last turn.
  if (!in_turn_ || !s || !s->lost || turn_ + 1 != s->turns.size()) {
    Mismatch("a loss that was not recorded");
    return;
  }
  in_turn_ = false;
  const Turn& turn = s->turns[turn_];
  const std::string line = ReportNow(replay_.game, replay_.seed, tally_, true).ToJson();
  if (turn.hash != 0 || turn.frames != tally_.frames || line != s->loss_result) {
    Mismatch("a different loss (" + line + ")");
    return;
  }
  ++turn_;
  step_ = Step::Lost;
  progress_tick_ = tick_;
}

// Prepares the recorded launch for the next frame. The draws and the time scale are compared
// first, since a volley begun with others would drift from the record and be noticed only later.
void Player::Throw(Platform::Engine& engine, const Turn& turn) {
  Object::Actor* actor = Rule::Access::FocusActor();
  auto* page = dynamic_cast<UI::GamePlayPageUI*>(ShownPage(UI::PageUIType::Play));
  const UI::GamePlay_InputUI* input = page ? page->inputUI() : nullptr;
  const auto* rect = input ? input->gameObject().GetComponent<Platform::UIRect>() : nullptr;
  if (!actor || !rect) {
    Mismatch("no play page to throw on");
    return;
  }
  if (engine.random().draws() != turn.draws) {
    Broken("random draws that are not the game's (" + std::to_string(engine.random().draws()) + " taken, " +
           std::to_string(turn.draws) + " recorded)");
    return;
  }
  // An exact comparison works here because the nine digits in the file bring the same float back.
  if (Platform::Time::timeScale() != turn.scale) {
    Broken("a time scale the game did not have at the launch");
    return;
  }
  // A press and its release in one frame (or the launch key) launch along the aim set here.
  actor->SetLaunchDir({turn.aim_x, turn.aim_y, 0});
  // The events are kept as well as queued: FramesToRun empties the queues to get rid of the
  // watcher's presses and then queues these again.
  pending_.clear();
  pending_keys_.clear();
  if (turn.by == LaunchBy::Key) {
    pending_keys_ = {{Platform::Key::Enter, true}, {Platform::Key::Enter, false}};
  } else {
    const Platform::Vec2 at = rect->LocalToScreen(rect->rect().center());
    pending_ = {{Platform::PointerPhase::Down, at}, {Platform::PointerPhase::Up, at}};
  }
  for (const Platform::PointerEvent& event : pending_) engine.input().Queue(event);
  for (const Platform::KeyEvent& event : pending_keys_) engine.input().Queue(event);
  thrown_ = true;
}

// The line must equal the recorded result character for character; only then does the playback
// count as done.
void Player::Finish(const std::string& line) {
  if (line != replay_.result) {
    Fail("the replay no longer matches the game: it ends as " + line);
    return;
  }
  result_line_ = line;
  done_ = true;
  step_ = Step::Over;
}

// Returns false once the playback is done or has failed, and does nothing more from then on.
bool Player::AfterFrame(Platform::Engine& engine) {
  ++tick_;
  pending_.clear();  // the frame took them
  pending_keys_.clear();
  if (failed() || done_) return false;
  rule_watch_.Follow();
  // Comes before the switch, so the frame just run is already counted when a finished turn
  // compares its frames.
  tally_.AfterFrame();
  const Stretch* s = stretch();
  if (!s) {
    Fail("the replay holds no game");
    return false;
  }

  switch (step_) {
    case Step::Lobby:
      if (FlowIn(FSMType::Lobby) && ShownPage(UI::PageUIType::Title) && !Fading()) StartStretch();
      break;
    case Step::Starting:
      break;
    case Step::Leaving:
      if (FlowIn(FSMType::Lobby)) step_ = Step::Lobby;
      break;
    case Step::Lost:
      if (s->continued && FlowIn(FSMType::Result)) {
        // OnEndGame has moved turn_ past the losing turn; one step back makes the message name
        // that turn.
        --turn_;
        Broken("a continue the game did not offer");
        break;
      }
      if (s->continued) {
        if (FlowIn(FSMType::Continue) && tick_ >= wait_until_) {
          if (auto* page = dynamic_cast<UI::GameContinuePageEventListener*>(Flow()->stateMachine()->currState())) {
            // Advanced before the call, because OnReady accepts a start from Lost only when the
            // current stretch is a continue.
            ++stretch_;
            page->OnContinue();
            // Keeps the button from being pressed again while the flow still stands on the
            // continue page.
            wait_until_ = tick_ + Player::kStuckFrames;
          }
        }
      } else if (FlowIn(FSMType::Continue)) {
        if (auto* page = dynamic_cast<UI::GameContinuePageEventListener*>(Flow()->stateMachine()->currState()))
          page->OnGameOver();
      } else if (FlowIn(FSMType::Result)) {
        // No turn follows a refused continue, so the line OnEndGame matched at the loss is also
        // the final one.
        Finish(s->loss_result);
      }
      break;
    case Step::Playing: {
      const RulePhase phase = PlayIsLive() ? CurrentRulePhase() : RulePhase::None;
      // The work below is done once per change of phase, and each change counts as progress for
      // the test at the end.
      if (phase != phase_) {
        progress_tick_ = tick_;
        if (phase == RulePhase::Input) {
          if (in_turn_) {
            in_turn_ = false;
            const Turn& turn = s->turns[turn_];
            // Input after a launch means the volley is over. The game text and the frame total
            // must both be what the recorded turn left.
            if (turn.hash != Hash(Rule::Access::GameInfoText()) || turn.frames != tally_.frames) {
              Mismatch("a different field after the throw");
              break;
            }
            ++turn_;
          }
          input_tick_ = tick_;
          thrown_ = false;
          // The stretch has no turns left. A recorded loss should have come through OnEndGame
          // before this, a further stretch means going back to the lobby, and otherwise the game
          // ends here.
          if (turn_ == s->turns.size()) {
            if (s->lost) {
              Mismatch("a game that goes on where the recorded one was lost");
            } else if (stretch_ + 1 < replay_.stretches.size()) {
              // The recorded game was quit here and taken up later from its save.
              left_text_ = Rule::Access::GameInfoText();
              ++stretch_;
              step_ = Step::Leaving;
              if (Scene::Game::GameFSM* fsm = Flow()) fsm->SetNextState(FSMType::Lobby);
            } else {
              Finish(ReportNow(replay_.game, replay_.seed, tally_, false).ToJson());
            }
            break;
          }
        } else if (phase == RulePhase::Launch) {
          const Turn* turn = turn_ < s->turns.size() ? &s->turns[turn_] : nullptr;
          // A launch counts only if Throw queued it and it comes on the recorded frame.
          if (!thrown_ || !turn || tick_ - input_tick_ != turn->think) {
            Mismatch("a throw the replay did not make");
            break;
          }
          in_turn_ = true;
          launch_tick_ = tick_;
          change_ = 0;
          ++tally_.turns;
        }
      }
      phase_ = phase;
      // Throws one frame early, since the queued press takes effect in the next frame. With Input
      // seen at tick 100 and a think of 30, the throw is queued at tick 129 and the launch is seen
      // at 130, exactly 30 later.
      if (phase == RulePhase::Input && !thrown_ && turn_ < s->turns.size() &&
          tick_ - input_tick_ + 1 >= s->turns[turn_].think)
        Throw(engine, s->turns[turn_]);
      if (in_turn_ && tick_ - launch_tick_ > kMostTurnFrames) {
        Broken("a volley longer than a turn may run");
        break;
      }
      if (in_turn_) {
        const Turn& turn = s->turns[turn_];
        // A loop, because several changes may fall on one frame. With the launch at tick 130, a
        // change at frame 12 is set at tick 142; change_ moves past it, so it is not applied
        // twice.
        while (change_ < turn.changes.size() && turn.changes[change_].frame <= tick_ - launch_tick_)
          Platform::Time::SetTimeScale(turn.changes[change_++].scale);
      }
      break;
    }
    case Step::Over:
      break;
  }
  // Phase changes, OnReady and OnEndGame move progress_tick_; a longer wait in any step ends the
  // playback instead of hanging it.
  if (!done_ && tick_ - progress_tick_ > kStuckFrames) Mismatch("the game stopped moving");
  return !failed() && !done_;
}

int Player::turnNow() const {
  const int total = std::max(replay_.turnCount(), 1);
  // tally_.turns counts launches, so after 4 of them this is 4 during the volley and 5 while the
  // next is aimed. The clamp keeps the wait after the last volley from showing a turn beyond the
  // total.
  return std::clamp(done_ ? total : tally_.turns + (in_turn_ ? 0 : 1), 1, total);
}

int Player::FramesToRun(Platform::Engine& engine) {
  // Presses on the window are the watcher's, not the recorded player's.
  engine.input().DropQueued();
  for (const Platform::PointerEvent& event : pending_) engine.input().Queue(event);
  engine.input().SetAimAxis(0);
  // This also takes out the Enter that Throw may have queued. It matches no shortcut and is queued
  // again after the loop.
  for (const Platform::KeyEvent& event : engine.input().TakeQueuedKeys()) {
    if (!event.down) continue;
    if (event.key == Platform::Key::Escape) engine.RequestQuit();
    if (event.key == Platform::Key::Space) paused_ = !paused_;
    if (event.key == Platform::Key::F) fast_ = !fast_;
  }
  for (const Platform::KeyEvent& event : pending_keys_) engine.input().Queue(event);
  // Returning 0 does not lose a prepared launch: the pending events are cleared only after a frame
  // has run, so the next call queues them again.
  if (paused_ || done_ || failed()) return 0;
  // A pause of the recorded game shows nothing moving: it passes at once.
  if (Platform::Time::timeScale() == 0) return 60;
  return fast_ ? kFastFrames : 1;
}

}  // namespace Client::Replay

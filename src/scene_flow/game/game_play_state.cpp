#include "scene_flow/game/game_play_state.h"

#include "core/params.h"
#include "platform/expect.h"
#include "platform/services/services.h"
#include "platform/time.h"
#include "play_field/actor_manager.h"
#include "play_field/ball_manager.h"
#include "play_field/brick_manager.h"
#include "play_field/game_result_manager.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "rules/game_rule.h"
#include "scene_flow/game/game_flow_access.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/game/game_result_state.h"
#include "scene_flow/game/screen_fader.h"
#include "screens/pause_popup_ui.h"

namespace Client::Scene::Game {

using Rule::GameRule;

// The play field's managers and the turn rules are built with this flow, in the "Game"
// scene: while the flow plays, they are there.
void GamePlayState::StateEnter() {
  Access::EnsureGameCreated();

  VOLLEY_PRESENT(Object::ActorManager::instance)->Init();
  VOLLEY_PRESENT(Object::TileManager::instance)->Init();
  VOLLEY_PRESENT(Object::BallManager::instance)->Init();
  VOLLEY_PRESENT(Object::BrickManager::instance)->Init();
  VOLLEY_PRESENT(Object::StageManager::instance)->Init();

  GameRule& rule = *VOLLEY_PRESENT(GameRule::instance);
  rule.onStartGame.Add(this, &GamePlayState::OnStartGame);
  rule.onEndGame.Add(this, &GamePlayState::OnEndGame);
  rule.Init();
  rule.SetNextState(Rule::GameRuleType::Ready);
  Access::ShowPage(UI::PageUIType::Play, this);
  FadeOutIfCovered();
}

void GamePlayState::StateMoveFrame() {
  VOLLEY_PRESENT(Object::ActorManager::instance)->MoveFrame();
  VOLLEY_PRESENT(Object::TileManager::instance)->MoveFrame();
  VOLLEY_PRESENT(Object::BallManager::instance)->MoveFrame();
  VOLLEY_PRESENT(Object::BrickManager::instance)->MoveFrame();
  VOLLEY_PRESENT(Object::StageManager::instance)->MoveFrame();
  VOLLEY_PRESENT(Object::GameResultManager::instance)->MoveFrame();
  VOLLEY_PRESENT(GameRule::instance)->MoveFrame();
}

void GamePlayState::StateLeave() {
  // The flow also leaves its state when the "Game" scene comes down, and the scene's
  // objects go in no fixed order: each of them may already be gone here.
  if (GameRule* rule = GameRule::instance) {
    rule->UnInit();
    rule->onStartGame.Remove(this, &GamePlayState::OnStartGame);
    rule->onEndGame.Remove(this, &GamePlayState::OnEndGame);
  }
  if (auto* m = Object::ActorManager::instance) m->UnInit();
  if (auto* m = Object::TileManager::instance) m->UnInit();
  if (auto* m = Object::BallManager::instance) m->UnInit();
  if (auto* m = Object::BrickManager::instance) m->UnInit();
  if (auto* m = Object::StageManager::instance) m->UnInit();
  // GameResultManager is left alone on the way out: RestoreLostGame reads its snapshot after these
  // records are gone.
  Access::DestroyGame();
}

void GamePlayState::OnEndGame() {
  Access::SetSlotGameText("");
  const GameRule* rule = GameRule::instance;
  if (!rule || !rule->isGameOver()) return;
  // A run that ends before the result (on the continue offer, or quit at once) has finished
  // the game all the same: the leaderboard's next sign-in reports it.
  // Raised by the rules also while the "Game" scene comes down, its objects in no fixed order.
  if (const Object::GameResultManager* results = Object::GameResultManager::instance)
    if (const Object::GameResult* result = results->selectedGameResult())
      Platform::Services::leaderboard().NoteLostGame(GameResultState::kLeaderboardName, result->score());
  if (GameFSM* fsm = GameFSM::instance)
    fsm->SetNextState(Access::IsActorContinuable() ? FSMType::Continue : FSMType::Result);
}

void GamePlayState::OnApplicationPause(bool paused) {
  const GameFSM* fsm = GameFSM::instance;
  if (paused && fsm && fsm->IsCurrState(FSMType::Play)) OnPause();
}

void GamePlayState::OnPause() {
  // A second pause, such as losing focus with the popup already open, must change nothing.
  if (Access::IsPopupOpen(UI::PopupUIType::Pause)) return;
  Platform::Time::SetTimeScale(0);
  UI::PausePopupUI* pause = Access::OpenPopup<UI::PausePopupUI>(UI::PopupUIType::Pause);
  if (!pause) return;
  pause->onContinue = [] {
    Platform::Time::SetTimeScale(1);
    Access::ClosePopup(UI::PopupUIType::Pause);
  };
  // Both ways out end the game once the screen is covered: the saved game is cleared and
  // the flow goes on to a new game or to the title screen.
  const auto leave_to = [](FSMType next) {
    return [next] {
      Platform::Time::SetTimeScale(1);
      Access::ClosePopup(UI::PopupUIType::Pause);
      FadeInThen([next] {
        // The fade ends frames later: the scene may have been unloaded meanwhile.
        if (GameRule* rule = GameRule::instance) rule->EndGame();
        if (GameFSM* fsm = GameFSM::instance) fsm->SetNextState(next);
      });
    };
  };
  pause->onRestart = leave_to(FSMType::Play);
  pause->onMainMenu = leave_to(FSMType::Lobby);
}

}  // namespace Client::Scene::Game

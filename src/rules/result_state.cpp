/*
 * Fills in a result while the game's records still exist, then ends the game.
 */
#include "rules/result_state.h"

#include "play_field/game_result_manager.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"

namespace Client::Rule {

void ResultState::StateEnter() {
  if (Object::GameResultManager* results = Object::GameResultManager::instance)
    if (Object::GameResult* result = results->CreateGameResult()) {
      result->SetBestScore(Access::SelectedAvatarBestScore());
      result->SetScore(Access::SelectedActorScore());
      result->SetLastGameData(Access::GameInfoText());
    }
  if (GameRule* rule = GameRule::instance) {
    // Must come before EndGame: GamePlayState::OnEndGame reads isGameOver() and chooses the next
    // page only when it is true.
    rule->GameOver();
    rule->EndGame();
  }
}

}  // namespace Client::Rule

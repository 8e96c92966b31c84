#include "rules/result_state.h"

#include "platform/expect.h"
#include "play_field/game_result_manager.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"

namespace Client::Rule {

void ResultState::StateEnter() {
  // The turn is played in the "Game" scene, with the field and the rules around it.
  if (Object::GameResult* result = VOLLEY_PRESENT(Object::GameResultManager::instance)->CreateGameResult()) {
    result->SetBestScore(Access::SelectedAvatarBestScore());
    result->SetScore(Access::SelectedActorScore());
    result->SetLastGameData(Access::GameInfoText());
  }
  GameRule* rule = VOLLEY_PRESENT(GameRule::instance);
  rule->GameOver();
  rule->EndGame();
}

}  // namespace Client::Rule

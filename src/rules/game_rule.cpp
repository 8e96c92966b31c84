/*
 * Sets the rule's flags before raising the matching event, so listeners see the new state, and
 * keeps the static instance while the rule lives.
 */
#include "rules/game_rule.h"

#include "screens/page_links.h"

namespace Client::Rule {

void GameRule::Awake() {
  instance = this;
  UI::PageLinks::LinkInputPhase([] { return instance && instance->IsCurrState(GameRuleType::Input); });
}

void GameRule::StartGame() {
  game_over_ = false;
  end_game_ = false;
  onStartGame.Raise();
}

void GameRule::EndGame() {
  end_game_ = true;
  onEndGame.Raise();
}

void GameRule::OnDestroy() {
  // A newer rule may already have taken the place.
  if (instance == this) instance = nullptr;
}

}  // namespace Client::Rule

#pragma once
// Plays one game, turn after turn: aim and release (input), the volley (launch), the bricks
// stepping one row down under a new row (drop), and the record of a lost game (result). The
// scene flow starts it when play begins, steps it once per frame after the play-field
// managers and stops it when play ends; it hears of the end of a game through onEndGame.
// Every change of the rule's own state happens at once.
#include "core/mono_cache.h"
#include "core/state_machine_owner.h"
#include "platform/event.h"
#include "rules/game_rule_type.h"

namespace Client::Rule {

// The scene sets it up with the machine that holds the five states; UnInit leaves the
// current one.
class GameRule : public Base::MonoCache, public Base::StateMachineOwner<GameRuleType, Base::StateRequest::Immediate> {
 public:
  inline static GameRule* instance = nullptr;

  // A stretch of play gets going: both flags drop, then onStartGame.
  void StartGame();
  void GameOver() { game_over_ = true; }
  void EndGame();

  bool isGameOver() const { return game_over_; }
  bool isEndGame() const { return end_game_; }
  // From the release of a volley until its bricks have stepped down: the game's saved text
  // is still the one of the turn before, and what the volley gains goes with the next one.
  bool isTurnInPlay() const { return IsCurrState(GameRuleType::LaunchBall) || IsCurrState(GameRuleType::DropBrick); }

  // A stretch of play begins (the ready state is entered), before anything of it is drawn
  // at random: a recorded game notes where the random source stands here.
  Platform::Event<> onReady;
  Platform::Event<> onStartGame;
  Platform::Event<> onEndGame;

  void Awake() override;
  void OnDestroy() override;

 private:
  bool game_over_ = false;
  bool end_game_ = true;
};

}  // namespace Client::Rule

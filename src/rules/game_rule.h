#pragma once
// Plays one game, turn after turn: aim and release (input), the volley (launch), the bricks
// stepping one row down under a new row (drop), and the record of a lost game (result). The
// scene flow starts it when play begins, steps it once per frame after the play-field
// managers and stops it when play ends; it hears of the end of a game through onEndGame.
// Every change of the rule's own state happens at once.
#include "core/mono_cache.h"
#include "core/mono_state_machine.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "rules/game_rule_type.h"

namespace Client::Rule {

class GameRule : public Base::MonoCache {
 public:
  inline static GameRule* instance = nullptr;

  // Scene setting: the machine that holds the five states.
  void SetStateMachine(Base::MonoStateMachine* machine) { state_machine_.Reset(machine); }
  Base::MonoStateMachine* stateMachine() const { return state_machine_.get(); }

  void Init();
  // Leaves the current state.
  void UnInit();
  void MoveFrame();
  void SetNextState(GameRuleType type);
  Base::MonoState<>* GetState(GameRuleType type) const;
  template <typename T>
  T* GetState(GameRuleType type) const { return dynamic_cast<T*>(GetState(type)); }
  bool IsCurrState(GameRuleType type) const;

  // A stretch of play gets going: both flags drop, then onStartGame.
  void StartGame();
  void GameOver() { game_over_ = true; }
  void EndGame();

  bool isGameOver() const { return game_over_; }
  bool isEndGame() const { return end_game_; }

  // A stretch of play begins (the ready state is entered), before anything of it is drawn
  // at random: a recorded game notes where the random source stands here.
  Platform::Event<> onReady;
  Platform::Event<> onStartGame;
  Platform::Event<> onEndGame;

  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  Platform::Handle<Base::MonoStateMachine> state_machine_;
  bool game_over_ = false;
  bool end_game_ = true;
};

}  // namespace Client::Rule

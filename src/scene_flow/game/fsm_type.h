#pragma once
// The states of the game scene's flow, each showing one page.
namespace Client::Scene::Game {

enum class FSMType : int {
  Lobby = 0,       // title page
  SelectBall = 1,  // ball selection page
  Play = 2,        // play page
  Continue = 3,    // continue offer after a lost game
  Result = 4,      // result page
};

}  // namespace Client::Scene::Game

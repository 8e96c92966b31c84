#pragma once
// The main states of the application.
namespace Client::Scene::Main {

enum class FSMType : int {
  CI = 0,
  Game = 1,
};

}  // namespace Client::Scene::Main

#pragma once
// The states of the splash sequence.
namespace Client::Scene::CI {

enum class FSMType : int {
  Ready = 0,
  Play = 1,
};

}  // namespace Client::Scene::CI

#pragma once
// The game's screens by kind: the keys of the page, popup and background registries.
#include <cstdint>

namespace Client::UI {

enum class PageUIType : std::int32_t {
  Title = 0,
  SelectBall = 1,
  Play = 2,
  Continue = 3,
  Result = 4,
  // The desktop's own leaderboard screen: the kept best scores.
  Ranking = 5,
};

enum class PopupUIType : std::int32_t {
  Pause = 0,
  Option = 1,
  Reward = 2,
  Terms = 3,
  Document = 4,
};

enum class BackgroundUIType : std::int32_t {
  Game = 0,
};

}  // namespace Client::UI

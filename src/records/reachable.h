#pragma once
// What a save can hold: the bounds no game reaches. A turn adds one level and one point,
// and a row brings one ball brick at most, so a game at level 5,000 (thirty times what the
// strong bot reaches) is already out of anyone's reach. A stored value beyond these was
// edited or damaged: its text is kept aside and never played (a game of 200,000 balls
// would never end a volley).
namespace Client::Info {

inline constexpr int kMostLevel = 5000;
// A score counts the turns, so it stays at or below the level.
inline constexpr int kMostScore = kMostLevel;
// One ball at the start, one more for each level at most. A new game stands at level 0.
inline constexpr int kMostBalls = kMostLevel + 1;

}  // namespace Client::Info

#pragma once
// The states of a ball's machine; the numbers are the states' keys.
namespace Client::Object {

enum class BallStateType : int { Idle = 0, Move = 1, Drop = 2, Revert = 3 };

}  // namespace Client::Object

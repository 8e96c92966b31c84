#pragma once
// The states of a brick's machine; the numbers are the states' keys.
namespace Client::Object {

enum class BrickStateType : int { Idle = 0, Move = 1, Damage = 2, Destroy = 3 };

}  // namespace Client::Object

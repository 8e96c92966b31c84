#pragma once
// What the popups read from the player's records: the option values the options panel
// shows and the picture of a ball of the collection.
#include "platform/render/sprite.h"

namespace Client::UI {

struct OptionValues {
  bool found = false;  // there is an option record
  bool fx = true;
  bool vibration = true;
};

OptionValues ReadOptionRecord();

// The skin of the ball with that table id in the player's collection; none when the
// collection has no such ball.
Platform::Sprite BallSkinOf(int ball_id);

}  // namespace Client::UI

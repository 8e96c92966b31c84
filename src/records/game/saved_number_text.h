#pragma once
// The text forms of the few floating-point values of a saved game, which the game text
// keeps as strings. Both use a point whatever the machine's language settings.
#include <string>

#include "platform/math.h"

namespace Client::Info::Game {

// The general form with at most 7 significant digits, trailing zeros dropped, in exponent
// form only below 0.0001 or from ten million up: 0 -> "0", 1.25 -> "1.25",
// 12345678 -> "1.234568E+07".
std::string GeneralNumberText(float value);

// "(3.0, 7.0)": each component with exactly one decimal.
std::string TilePosText(Platform::Vec2 tile_pos);

}  // namespace Client::Info::Game

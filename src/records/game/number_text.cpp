/*
 * Turns floats into text with std::to_chars, which ignores the locale. One form is general with up
 * to 7 significant digits, the other a bracketed pair with one decimal each.
 */
#include "records/game/number_text.h"

#include <charconv>
#include <cmath>

namespace Client::Info::Game {
namespace {

std::string Written(char* begin, char* end) { return std::string(begin, end); }

}  // namespace

std::string GeneralNumberText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also for -0
  char text[32];
  // Seven digits hide the float's rounding error: 0.1f widens to about 0.100000001 and still gives
  // "0.1".
  const auto result = std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::general, 7);
  for (char* c = text; c != result.ptr; ++c)
    if (*c == 'e') *c = 'E';
  return Written(text, result.ptr);
}

std::string TilePosText(Platform::Vec2 tile_pos) {
  auto component = [](float value, char* at, char* end) {
    // Tiles are whole numbers: written as integers they cost a tenth of a general
    // fixed-point conversion, with the same text.
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) {
      // The limit of 1e9 keeps this cast within the range of int.
      at = std::to_chars(at, end, static_cast<int>(value)).ptr;  // -0 gives "0"
      *at++ = '.';
      *at++ = '0';
      return at;
    }
    return std::to_chars(at, end, static_cast<double>(value), std::chars_format::fixed, 1).ptr;
  };
  // A component needs at most 42 characters (sign, 39 digits, point, decimal), so two of them and
  // the 4 fixed characters take 88.
  char text[96];
  char* at = text;
  *at++ = '(';
  at = component(tile_pos.x, at, text + sizeof text);
  *at++ = ',';
  *at++ = ' ';
  at = component(tile_pos.y, at, text + sizeof text);
  *at++ = ')';
  return Written(text, at);
}

}  // namespace Client::Info::Game

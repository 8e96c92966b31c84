#include "records/game/saved_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/decimal_text.h"

namespace Client::Info::Game {
namespace {

std::string Written(char* begin, char* end) { return std::string(begin, end); }

}  // namespace

std::string GeneralNumberText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also for -0
  return Platform::GeneralText(static_cast<double>(value), 7, /*upper=*/true);
}

std::string TilePosText(Platform::Vec2 tile_pos) {
  auto component = [](float value, char* at, char* end) {
    // Tiles are whole numbers: written as integers they cost a tenth of a general
    // fixed-point conversion, with the same text.
    if (value == std::trunc(value) && std::fabs(value) < 1e9f) {
      at = std::to_chars(at, end, static_cast<int>(value)).ptr;  // -0 gives "0"
      *at++ = '.';
      *at++ = '0';
      return at;
    }
    const std::string fixed = Platform::FixedText(static_cast<double>(value), 1);
    return std::copy(fixed.begin(), fixed.end(), at);
  };
  // A float's integer part has at most 39 digits: sign, digits, point and decimal fit twice.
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

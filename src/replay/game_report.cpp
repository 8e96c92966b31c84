/*
 * Writes a game's result as one JSON object with fixed member order and no line break; all values
 * are numbers, needing no escaping.
 */
#include "replay/game_report.h"

#include <sstream>

namespace Client::Replay {

std::string GameReport::ToJson() const {
  std::ostringstream json;
  json << "{\"game\":" << game << ",\"seed\":" << seed << ",\"turns\":" << turns << ",\"score\":" << score
       << ",\"level\":" << level << ",\"best_score\":" << best_score << ",\"balls\":" << balls
       << ",\"coins\":" << coins << ",\"frames\":" << frames << "}";
  return json.str();
}

}  // namespace Client::Replay

#pragma once
// How the screens write numbers: counters and scores with their digits grouped in threes as
// the player's language writes them (English 1,234,567; German 1.234.567; French 1 234 567).
#include <cstdint>
#include <string>

namespace Client::UI {

std::string GroupedNumber(std::int64_t value);

}  // namespace Client::UI

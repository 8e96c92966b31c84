#pragma once
// How the screens write numbers: counters and scores with their digits grouped in threes
// ("#,##0" in the number format of the game's language, English: 1234567 is "1,234,567").
#include <cstdint>
#include <string>

namespace Client::UI {

std::string GroupedNumber(std::int64_t value);

}  // namespace Client::UI

/*
 * Passes the number on to Platform::Translation, where the grouping is done.
 */
#include "screens/play_page/number_text.h"

#include "platform/translation.h"

namespace Client::UI {

std::string GroupedNumber(std::int64_t value) { return Platform::Translation::GroupedNumber(value); }

}  // namespace Client::UI

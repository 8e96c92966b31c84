#pragma once
// A saved text that cannot be read is never simply dropped: before the game goes on as if
// it were absent (and later saves over it), the text is kept in the stored settings under
// "<key>.broken-<local time>", and a warning names that key.
#include <optional>
#include <string>
#include <string_view>

namespace Client::Info {

// Keys under which the texts of the selected save slot are kept when unreadable.
inline constexpr std::string_view kUnreadableGameTextKey = "_data_.game_info";
inline constexpr std::string_view kUnreadableUserTextKey = "_data_.user_info";
inline constexpr std::string_view kUnreadableOptionTextKey = "_data_.option_info";

// Keeps `text` aside and logs the warning; `what` names the text ("The saved game") and
// `problem` says what is wrong with it. Answers the key it is kept under, or none when
// there is no stored settings to keep it in or the write failed (an error says so).
std::optional<std::string> KeepUnreadableText(std::string_view key, std::string_view text, std::string_view what,
                                              std::string_view problem);

}  // namespace Client::Info

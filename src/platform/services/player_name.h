#pragma once
// The rule for a player's shown name on a ranking server: trimmed of spaces, then 1 to 16
// characters of UTF-8, every one printable. The server refuses by it and the game checks
// by it before sending, so the options page can say why at once and both always agree.
#include <string>
#include <string_view>

namespace Platform::Services {

inline constexpr int kMaxPlayerNameCharacters = 16;

// The name to store, or "" with `reason` set when it is refused.
std::string CheckPlayerName(std::string_view given, std::string* reason);

// The player's name is kept in the store under "_player_name_" (a ranking server is told it
// once signed in; the store remembers which server has which name under
// "_player_name_sent_"). "" while none was given.
inline constexpr const char* kPlayerNameKey = "_player_name_";
inline constexpr const char* kPlayerNameSentKey = "_player_name_sent_";
std::string StoredPlayerName();
// Checks the name and keeps it: the name kept, or "" with `error` (the rule's reason, or
// the store's failure: nothing is said to be saved that was not).
std::string KeepPlayerName(std::string_view given, std::string* error);

}  // namespace Platform::Services

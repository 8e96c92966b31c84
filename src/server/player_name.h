#pragma once
// A shown name: trimmed of spaces, then 1 to 16 characters of UTF-8, every one printable.
#include <string>
#include <string_view>

namespace Server {

// The name to store, or "" with `reason` set when it is refused.
std::string CheckName(std::string_view given, std::string* reason);

}  // namespace Server

#pragma once
// Whether a name is one that StoredSettings gives to data it keeps aside:
// "<base>.broken-YYYYMMDD-HHMMSS", with "-<n>" when that name was taken.
#include <cctype>
#include <string_view>

namespace VolleyTest {

inline bool IsKeptName(std::string_view name, std::string_view base) {
  const auto digits = [](std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
  };
  const std::string_view prefix = ".broken-";
  if (name.substr(0, base.size()) != base || name.substr(base.size(), prefix.size()) != prefix) return false;
  const std::string_view stamp = name.substr(base.size() + prefix.size());
  if (stamp.size() < 15 || !digits(stamp.substr(0, 8)) || stamp[8] != '-' || !digits(stamp.substr(9, 6))) return false;
  const std::string_view rest = stamp.substr(15);
  return rest.empty() || (rest[0] == '-' && digits(rest.substr(1)));
}

}  // namespace VolleyTest

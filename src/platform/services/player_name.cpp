#include "platform/services/player_name.h"

#include "platform/stored_settings.h"
#include "platform/utf8.h"

namespace Platform::Services {
namespace {

// Controls, separators of lines and paragraphs, invisible format characters (the
// direction overrides among them), private use and non-characters show nothing or mislead.
bool Printable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  if (c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F))
    return false;
  if (c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFF) || (c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return false;
  if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return false;
  return true;
}

}  // namespace

std::string CheckPlayerName(std::string_view given, std::string* reason) {
  while (!given.empty() && given.front() == ' ') given.remove_prefix(1);
  while (!given.empty() && given.back() == ' ') given.remove_suffix(1);
  if (given.empty()) {
    *reason = "the name is empty";
    return "";
  }
  int characters = 0;
  for (std::string_view rest = given; !rest.empty();) {
    const Utf8Char c = DecodeUtf8(rest);
    if (c.length == 0) {
      *reason = "the name is not valid UTF-8";
      return "";
    }
    if (!Printable(c.code)) {
      *reason = "the name holds a character that cannot be shown";
      return "";
    }
    if (++characters > kMaxPlayerNameCharacters) {
      *reason = "the name is longer than 16 characters";
      return "";
    }
    rest.remove_prefix(c.length);
  }
  return std::string(given);
}

std::string StoredPlayerName() {
  const StoredSettings* store = StoredSettings::Current();
  if (!store) return "";
  // A name written by hand into the store, or by an older game, is shown only if it passes.
  std::string reason;
  return CheckPlayerName(store->GetString(kPlayerNameKey), &reason);
}

std::string KeepPlayerName(std::string_view given, std::string* error) {
  std::string name = CheckPlayerName(given, error);
  if (name.empty()) return "";
  StoredSettings* store = StoredSettings::Current();
  if (!store) {
    *error = "there is no store to keep it in";
    return "";
  }
  store->SetString(kPlayerNameKey, name);
  if (!store->Save()) {
    *error = "it could not be written to the data folder";
    return "";
  }
  return name;
}

}  // namespace Platform::Services

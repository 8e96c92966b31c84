#pragma once
// The game in the player's language. Texts are written in English in the code, inside Tr()
// (or TrN() for a text with a count), which marks them for the message catalogue the build
// extracts (po/volley.pot) and gives them in the language chosen at start. A text with a
// number keeps a placeholder ("{0} coins") that the translation keeps too, filled in with
// Platform::Format after translating.
//
// The language comes from --lang, else from LANGUAGE, LC_ALL, LC_MESSAGES and LANG as
// gettext reads them, and is chosen once, before the first page is built. Whatever the
// machine reads (log lines, replays, the bot's lines) stays English: only what a player
// reads goes through here.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Translation {
 public:
  // The catalogue codes shipped with the game, English ("en", the source) first.
  static const std::vector<std::string>& Languages();
  // The language a list of locale names asks for ("de_DE.UTF-8", "pt_BR", "fr:de"): the
  // first with a catalogue, trying "pt_BR" before "pt"; "en" when none has one.
  static std::string LanguageFor(std::string_view locales);
  // What the environment asks for, as gettext reads it: LANGUAGE (a colon-separated list)
  // unless the locale of LC_ALL, LC_MESSAGES or LANG (the first set) is "C" or "POSIX", then
  // that locale. "en" when nothing asks for a shipped language.
  static std::string LanguageFromEnvironment();

  // Loads the catalogue of `code` ("de", "pt_BR"; "en" or empty: English) from the locale
  // folder. False with a reason when it is missing or broken; English is then in use.
  static bool Use(std::string_view code, std::string* error = nullptr);
  // The code in use ("en" until Use succeeds with another).
  static const std::string& Current();
  // Where the catalogues are looked for: <locale folder>/<code>/LC_MESSAGES/volley.mo.
  static std::filesystem::path LocaleFolder();

  static std::string_view Get(const char* english);
  static std::string_view GetPlural(const char* singular, const char* plural, std::uint64_t n);
  // Digits grouped in threes as the language writes them (1,234 / 1.234 / 1 234), the
  // minus sign in front.
  static std::string GroupedNumber(std::int64_t value);
};

// The player's language for an English text of the game (a literal).
inline std::string_view Tr(const char* english) { return Translation::Get(english); }
// The singular or one of the plurals for `n`; the chosen text usually holds "{0}".
inline std::string_view TrN(const char* singular, const char* plural, std::uint64_t n) {
  return Translation::GetPlural(singular, plural, n);
}
// Marks an English text for the catalogue where it is kept in a table; Tr() it where shown.
constexpr const char* TrMark(const char* english) { return english; }

}  // namespace Platform

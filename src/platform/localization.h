#pragma once
// The localization service: the language the player's machine is set to, named in English
// ("English", "German", "ChineseSimplified"). Taken from --lang when it was given, else from
// the environment as gettext reads it (LANGUAGE's first entry unless the locale is "C", then
// LC_ALL, LC_MESSAGES, LANG); "English" when none is set or the language is not known.
#include <string>
#include <string_view>

namespace Platform {

class Localization {
 public:
  static std::string CurrentLanguage();
  // The language --lang chose ("de", "pt_BR"), which then wins over the environment; empty
  // goes back to the environment.
  static void SetChosen(std::string_view code);
  // The language of a locale name such as "de_DE.UTF-8", "pt_BR" or "zh_TW.Big5"; none
  // (empty) for "C", "POSIX" and unknown languages.
  static std::string LanguageOfLocale(std::string_view locale);
};

}  // namespace Platform

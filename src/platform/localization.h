#pragma once
// The localization service: the language the player's machine is set to, named in English
// ("English", "German", "ChineseSimplified"). Taken from the process locale (LC_ALL, then
// LC_MESSAGES, then LANG); "English" when none is set or the language is not known.
#include <string>
#include <string_view>

namespace Platform {

class Localization {
 public:
  static std::string CurrentLanguage();
  // The language of a locale name such as "de_DE.UTF-8", "pt_BR" or "zh_TW.Big5"; none
  // (empty) for "C", "POSIX" and unknown languages.
  static std::string LanguageOfLocale(std::string_view locale);
};

}  // namespace Platform

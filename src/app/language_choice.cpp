/*
 * Settles the text language in two steps: pick a code, then load its texts. Only an untranslated
 * option stops the start; a failed load passes with a warning, and an environment language is used
 * without being recorded as the player's choice.
 */
#include "app/language_choice.h"

#include "platform/localization.h"
#include "platform/translation.h"

namespace Client::App {

bool ChooseLanguage(const std::string& option, std::string* refusal, std::string* warning) {
  std::string code = Platform::Translation::LanguageFromEnvironment();
  if (!option.empty()) {
    code = Platform::Translation::LanguageFor(option);
    // A fallback to English must not pass for the language asked: "en_GB" is cut to "en" and
    // accepted, while an unknown "xx_YY" that comes back as "en" is refused.
    const std::string asked = option.substr(0, option.find_first_of("_-.@"));
    if (code == "en" && asked != "en" && asked != "EN") {
      std::string known;
      for (const std::string& shipped : Platform::Translation::Languages()) known += " " + shipped;
      if (refusal) *refusal = "--lang: the game has no translation for \"" + option + "\"; it has" + known;
      return false;
    }
    // The options record names the language the player chose, as it would the machine's.
    Platform::Localization::SetChosen(code);
  }
  std::string error;
  if (!Platform::Translation::Use(code, &error) && warning) *warning = "the texts stay in English: " + error;
  return true;
}

}  // namespace Client::App

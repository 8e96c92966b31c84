/*
 * Turns a locale name into a language name and decides which language is current. A code stored by
 * SetChosen outranks the environment; without one, CurrentLanguage reads the locale variables on
 * each call. Both routes go through LanguageOfLocale, whose empty result means an unknown
 * language, and CurrentLanguage ends in English when nothing matches.
 */
#include "platform/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Platform {
namespace {

// Codes must be lower case, since they are compared with the output of Lower. Several codes may
// share one name.
struct Language {
  std::string_view code;  // ISO 639-1
  std::string_view name;
};

// The languages a phone game is commonly offered in, named as the engine's system
// language list names them.
constexpr Language kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},
    {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The one shared state here, built on first use; empty means no choice. No lock guards it, so
// setting and reading must not overlap between threads.
std::string& Chosen() {
  static std::string code;
  return code;
}

}  // namespace

std::string Localization::LanguageOfLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier]
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t separator = base.find_first_of("_-");
  const std::string language = Lower(base.substr(0, separator));
  // Without the npos test, npos + 1 would wrap to 0 and "de" would become its own territory.
  const std::string territory = separator == std::string_view::npos ? std::string() : Lower(base.substr(separator + 1));
  if (language == "zh") {
    // "zh_TW.UTF-8" matches by territory. "zh-Hant-HK" leaves "hant-hk" as territory, so only the
    // script search finds it.
    const bool traditional = territory == "tw" || territory == "hk" || territory == "mo" ||
                             locale.find("Hant") != std::string_view::npos;
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const Language& known : kLanguages)
    if (known.code == language) return std::string(known.name);
  return {};
}

// Copies the code; an empty one hands the decision back to the environment.
void Localization::SetChosen(std::string_view code) { Chosen().assign(code); }

std::string Localization::CurrentLanguage() {
  if (!Chosen().empty()) {
    const std::string language = LanguageOfLocale(Chosen());
    return language.empty() ? "English" : language;
  }
  const char* list = std::getenv("LANGUAGE");
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  const std::string base = locale.substr(0, locale.find_first_of(".@"));
  // LANGUAGE counts only beside a real locale, as in gettext: with LANG=C.UTF-8 the base is "C"
  // and the list is ignored.
  if (list != nullptr && *list != '\0' && !base.empty() && base != "C" && base != "POSIX") {
    // Only the first entry is tried: "de:fr" gives German, while an unknown first entry falls
    // through to the locale variables.
    const std::string_view first = std::string_view(list).substr(0, std::string_view(list).find(':'));
    const std::string language = LanguageOfLocale(first);
    if (!language.empty()) return language;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    // The first variable that is set decides, as it does for the C library.
    const std::string language = LanguageOfLocale(value);
    return language.empty() ? "English" : language;
  }
  return "English";
}

}  // namespace Platform

#include "platform/translation.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/message_catalog.h"
#include "platform/resources.h"

namespace Platform {
namespace {

struct Grouping {
  std::string_view code;
  std::string_view separator;
  int least_digits;  // a number of fewer digits is written without a separator
};

// The group separator of each language and from how many digits it is used (Spanish and
// Polish write 1234 but 12 345). French groups with a narrow no-break space, Polish and
// Russian with a no-break space: a number never breaks over two lines.
constexpr Grouping kGroupings[] = {
    {"en", ",", 4},           {"de", ".", 4}, {"fr", "\u202f", 4}, {"es", ".", 5}, {"it", ".", 4},
    {"pt_BR", ".", 4},        {"pl", "\u00a0", 5}, {"ru", "\u00a0", 4}, {"tr", ".", 4},
};

struct State {
  std::string code = "en";
  MessageCatalog catalog;
  const Grouping* grouping = &kGroupings[0];
};

State& Active() {
  static State state;
  return state;
}

// "de_DE.UTF-8@euro" → language "de", territory "DE".
void SplitLocale(std::string_view locale, std::string* language, std::string* territory) {
  const std::string_view base = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t separator = base.find_first_of("_-");
  language->clear();
  territory->clear();
  for (char c : base.substr(0, separator)) language->push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (separator != std::string_view::npos)
    for (char c : base.substr(separator + 1))
      territory->push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

bool Shipped(std::string_view code) {
  for (const std::string& known : Translation::Languages())
    if (known == code) return true;
  return false;
}

std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

const std::vector<std::string>& Translation::Languages() {
  static const std::vector<std::string> codes = {"en", "de", "es", "fr", "it", "pl", "pt_BR", "ru", "tr"};
  return codes;
}

std::string Translation::LanguageFor(std::string_view locales) {
  while (!locales.empty()) {
    const std::size_t colon = locales.find(':');
    const std::string_view one = locales.substr(0, colon);
    locales = colon == std::string_view::npos ? std::string_view() : locales.substr(colon + 1);
    std::string language, territory;
    SplitLocale(one, &language, &territory);
    if (language.empty() || language == "c" || language == "posix") continue;
    if (!territory.empty() && Shipped(language + "_" + territory)) return language + "_" + territory;
    if (Shipped(language)) return language;
    // Brazilian is the Portuguese the game ships; "pt" alone means it too.
    if (language == "pt") return "pt_BR";
  }
  return "en";
}

std::string Translation::LanguageFromEnvironment() {
  std::string locale;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = Getenv(variable);
    if (!locale.empty()) break;
  }
  // gettext leaves LANGUAGE alone in the "C" locale: a program run with LC_ALL=C speaks
  // English whatever LANGUAGE says.
  const std::string base = locale.substr(0, locale.find_first_of(".@"));
  const bool plain_c = base.empty() || base == "C" || base == "POSIX";
  const std::string list = Getenv("LANGUAGE");
  if (!plain_c && !list.empty()) {
    const std::string chosen = LanguageFor(list);
    if (chosen != "en" || LanguageFor(locale) == "en") return chosen;
    // LANGUAGE named only languages the game does not have: gettext falls back on the locale.
    return LanguageFor(locale);
  }
  return LanguageFor(locale);
}

std::filesystem::path Translation::LocaleFolder() {
  std::error_code ignored;
  const std::filesystem::path packed = Resources::Root() / "locale";
  if (std::filesystem::is_directory(packed, ignored)) return packed;
#ifdef VOLLEY_BUILD_LOCALE
  return VOLLEY_BUILD_LOCALE;
#else
  return packed;
#endif
}

bool Translation::Use(std::string_view code, std::string* error) {
  State& state = Active();
  const std::string wanted = code.empty() ? std::string("en") : std::string(code);
  state.code = "en";
  state.catalog = MessageCatalog();
  state.grouping = &kGroupings[0];
  if (wanted == "en") return true;
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!Shipped(wanted)) return fail("the game has no translation for \"" + wanted + "\"");
  const std::filesystem::path file = LocaleFolder() / wanted / "LC_MESSAGES" / "volley.mo";
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot read " + file.string());
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  MessageCatalog catalog;
  std::string why;
  if (!catalog.Read(bytes, &why)) return fail(file.string() + ": " + why);
  state.catalog = std::move(catalog);
  state.code = wanted;
  for (const Grouping& grouping : kGroupings)
    if (grouping.code == wanted) state.grouping = &grouping;
  return true;
}

const std::string& Translation::Current() { return Active().code; }

std::string_view Translation::Get(const char* english) {
  const std::string_view found = Active().catalog.Find(english);
  return found.empty() ? std::string_view(english) : found;
}

std::string_view Translation::GetPlural(const char* singular, const char* plural, std::uint64_t n) {
  const std::string_view found = Active().catalog.FindPlural(singular, n);
  if (!found.empty()) return found;
  return n == 1 ? std::string_view(singular) : std::string_view(plural);
}

std::string Translation::GroupedNumber(std::int64_t value) {
  const Grouping& grouping = *Active().grouping;
  // The magnitude as unsigned, so that the most negative value has one too.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  const bool grouped = static_cast<int>(digits.size()) >= grouping.least_digits;
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (grouped && i > 0 && (digits.size() - i) % 3 == 0) out += grouping.separator;
    out += digits[i];
  }
  return out;
}

}  // namespace Platform

/*
 * Checks how locale names select a language, how its catalogue supplies texts and plural forms,
 * and how numbers are grouped. Much of this rests on state the whole process shares: the
 * environment variables, the language in use and the resource root. Tests that change it hold a
 * LocaleEnvironment, which unsets the variables first and puts them back at the end, so results
 * depend neither on the machine's locale nor on the order of the tests.
 */
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "platform/localization.h"
#include "platform/resources.h"
#include "support/temp_dir.h"

namespace Platform {
namespace {

// Sets the locale variables for one test and puts back what the process had.
class LocaleEnvironment {
 public:
  // The constructor saves just these names, so a test that sets another variable must add it here
  // to have it put back.
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied because later changes to the environment may invalidate getenv's
      // pointer. An empty optional records a variable that was unset, which differs from one set
      // to an empty text.
      saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(name);
    }
  }
  // Runs also when a failed ASSERT leaves the test early, so the next test still starts in
  // English.
  ~LocaleEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    Localization::SetChosen("");
    Translation::Use("en");
  }
  // A null value unsets the variable, which lets a table row write "not set" as nullptr.
  void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// Entries are tried from left to right, and the first with a shipped language wins: "ja_JP:fr"
// gives French, while "en_GB:de" stops at English. Encoding and modifier are ignored, and a list
// without a match gives English.
TEST(Translation, LanguageForALocaleList) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"de", "de"},       {"fr_CA@euro", "fr"}, {"pt_BR.UTF-8", "pt_BR"},
      {"pt_PT", "pt_BR"},    {"pt-br", "pt_BR"}, {"ru_RU.KOI8-R", "ru"}, {"tr_TR", "tr"},
      {"ja_JP:fr", "fr"},    {"C", "en"},        {"POSIX", "en"},       {"", "en"},
      {"xx:yy", "en"},       {"en_GB:de", "en"}, {"::it_IT", "it"},     {"pl_PL.UTF-8", "pl"},
  };
  for (const auto& [locales, code] : cases) EXPECT_EQ(Translation::LanguageFor(locales), code) << locales;
}

// A null variable is unset. The last two fields can differ, since the record's language needs no
// shipped catalogue: "ja:ru" gives Russian texts but the Japanese record.
struct EnvironmentCase {
  const char* language;
  const char* lc_all;
  const char* lc_messages;
  const char* lang;
  const char* code;     // the texts' language
  const char* record;   // the localization service's name of it
};

// LC_ALL goes before LC_MESSAGES, and that before LANG. LANGUAGE overrides the locale they give,
// except where that is C or none is set.
TEST(Translation, TheEnvironmentIsReadAsGettextReadsIt) {
  const EnvironmentCase cases[] = {
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de", "German"},
      {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr", "French"},
      {nullptr, "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "es", "Spanish"},
      {"it:de", "es_ES.UTF-8", nullptr, nullptr, "it", "Italian"},
      {"ja:ru", nullptr, nullptr, "de_DE.UTF-8", "ru", "Japanese"},
      // gettext ignores LANGUAGE in the C locale.
      {"de", "C", nullptr, "fr_FR.UTF-8", "en", "English"},
      {"de", nullptr, nullptr, nullptr, "en", "English"},
      // LANGUAGE names no shipped language: the locale decides.
      {"ja", nullptr, nullptr, "tr_TR.UTF-8", "tr", "Japanese"},
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", "en", "Japanese"},
      {nullptr, nullptr, nullptr, nullptr, "en", "English"},
  };
  for (const EnvironmentCase& c : cases) {
    LocaleEnvironment environment;
    environment.Set("LANGUAGE", c.language);
    environment.Set("LC_ALL", c.lc_all);
    environment.Set("LC_MESSAGES", c.lc_messages);
    environment.Set("LANG", c.lang);
    // Unset variables show as "-", since adding a null pointer to a std::string is undefined.
    const std::string where = std::string("LANGUAGE=") + (c.language ? c.language : "-") + " LC_ALL=" +
                              (c.lc_all ? c.lc_all : "-") + " LC_MESSAGES=" + (c.lc_messages ? c.lc_messages : "-") +
                              " LANG=" + (c.lang ? c.lang : "-");
    EXPECT_EQ(Translation::LanguageFromEnvironment(), c.code) << where;
    EXPECT_EQ(Localization::CurrentLanguage(), c.record) << where;
  }
}

TEST(Translation, ChosenLanguageNamesTheRecordsLanguage) {
  LocaleEnvironment environment;
  environment.Set("LANG", "de_DE.UTF-8");
  // The chosen language wins over the environment, which alone would give German.
  Localization::SetChosen("pt_BR");
  EXPECT_EQ(Localization::CurrentLanguage(), "Portuguese");
}

TEST(Translation, ShippedCataloguesTranslateTextsAndCounts) {
  LocaleEnvironment environment;
  // The English text is itself the key, so English gives it back unchanged, as does a catalogue
  // without an entry for it.
  EXPECT_EQ(Tr("PLAY"), "PLAY");
  std::string error;
  ASSERT_TRUE(Translation::Use("de", &error)) << error;
  EXPECT_EQ(Translation::Current(), "de");
  EXPECT_EQ(Tr("PLAY"), "SPIELEN");
  EXPECT_EQ(Tr("You run out of coins."), "Du hast nicht genug Münzen.");
  EXPECT_EQ(Tr("a text the catalogue does not have"), "a text the catalogue does not have");
  // The count only selects the form; {0} stays in the result.
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 1), "{0} Zug");
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 7), "{0} Züge");
  ASSERT_TRUE(Translation::Use("ru", &error)) << error;
  // Russian has three forms, and the last digit alone does not decide: 21 takes the singular, but
  // 11 takes the form for many.
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 21), "{0} ход");
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 3), "{0} хода");
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 11), "{0} ходов");
  ASSERT_TRUE(Translation::Use("en", &error));
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 1), "{0} turn");
  EXPECT_EQ(TrN("{0} turn", "{0} turns", 0), "{0} turns");
}

TEST(Translation, NumbersAreGroupedAsTheLanguageWritesThem) {
  LocaleEnvironment environment;
  // Spanish and Polish leave four digits ungrouped, so 1234 stays whole while 12345 is split.
  // INT64_MIN checks the sign's handling, as its magnitude does not fit in an int64_t.
  const struct {
    const char* code;
    std::int64_t value;
    const char* text;
  } cases[] = {
      {"en", 1234567, "1,234,567"}, {"en", 999, "999"},         {"en", -1234, "-1,234"},
      {"de", 1234, "1.234"},        {"it", 12345, "12.345"},     {"pt_BR", 1000000, "1.000.000"},
      {"tr", 1234, "1.234"},        {"fr", 1234, "1\u202f234"},  {"ru", 1234567, "1\u00a0234\u00a0567"},
      {"es", 1234, "1234"},         {"es", 12345, "12.345"},     {"pl", 1234, "1234"},
      {"pl", 12345, "12\u00a0345"}, {"de", INT64_MIN, "-9.223.372.036.854.775.808"},
  };
  for (const auto& c : cases) {
    // Grouping follows the language in use, so a failed switch must end the test before the
    // comparison.
    ASSERT_TRUE(Translation::Use(c.code)) << c.code;
    EXPECT_EQ(Translation::GroupedNumber(c.value), c.text) << c.code << " " << c.value;
  }
}

TEST(Translation, AMissingOrBrokenCatalogueLeavesEnglishWithAReason) {
  LocaleEnvironment environment;
  std::string error;
  EXPECT_FALSE(Translation::Use("xx", &error));
  EXPECT_NE(error.find("no translation for \"xx\""), std::string::npos) << error;

  ASSERT_TRUE(Translation::Use("fr"));  // a language in use before the failure is left
  Testing::TempDir assets;
  // Must be built before SetRoot, because it reads the old root on construction. Declared after
  // the temporary folder, it is destroyed first, so the root no longer points there when the
  // folder object goes.
  struct RootBack {
    std::filesystem::path previous = Resources::Root();
    ~RootBack() { Resources::SetRoot(previous); }
  } root_back;
  Resources::SetRoot(assets.path());
  std::filesystem::create_directories(assets.path() / "locale/de/LC_MESSAGES");
  // The unnamed stream closes at the end of this statement, so the bytes are written before Use
  // reads the file.
  std::ofstream(assets.path() / "locale/de/LC_MESSAGES/volley.mo") << "not a catalogue";
  error.clear();
  EXPECT_FALSE(Translation::Use("de", &error)) << "the broken catalogue was taken";
  EXPECT_NE(error.find("locale/de/LC_MESSAGES/volley.mo"), std::string::npos) << error;
  EXPECT_EQ(Translation::Current(), "en");
  EXPECT_EQ(Tr("PLAY"), "PLAY");
  error.clear();
  // Unlike "xx", "it" is a known code, so the failure comes from reading: the temporary root holds
  // only a German file.
  EXPECT_FALSE(Translation::Use("it", &error)) << "a catalogue missing from the folder was found";
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace Platform

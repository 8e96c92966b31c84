/*
 * Checks how a locale string is turned into a language name and which environment variable
 * supplies that string. The first test is a pure table lookup. The second edits the process
 * environment, so it saves three variables, clears them, sets them from lowest to highest
 * priority, and finally puts the old values back.
 */
#include "platform/localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

using Platform::Localization;

TEST(Localization, NamesTheLanguageOfALocale) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {
      {"de_DE.UTF-8", "German"},       {"en_US", "English"},          {"fr", "French"},
      {"pt_BR.UTF-8", "Portuguese"},   {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW.Big5", "ChineseTraditional"},
      {"nb_NO.UTF-8", "Norwegian"},    {"ja_JP.eucJP", "Japanese"},   {"sr_RS@latin", "SerboCroatian"},
      {"ES_es", "Spanish"},            {"C", ""},                     {"POSIX", ""},
      {"C.UTF-8", ""},                 {"xx_YY", ""},                 {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Localization::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG. Only EXPECT checks are used here, so a failure
// still reaches the restoring loop.
TEST(Localization, TheFirstVariableSetDecides) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    // Copied at once, because later setenv and unsetenv calls may invalidate the pointer from
    // getenv.
    if (value) saved[i] = value;
    ::unsetenv(names[i]);
  }
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  ::setenv("LANG", "it_IT.UTF-8", 1);
  EXPECT_EQ(Localization::CurrentLanguage(), "Italian");
  ::setenv("LC_MESSAGES", "pl_PL", 1);
  EXPECT_EQ(Localization::CurrentLanguage(), "Polish");
  ::setenv("LC_ALL", "C", 1);
  // "C" names no language but still decides: the result is English, not the Polish of LC_MESSAGES.
  EXPECT_EQ(Localization::CurrentLanguage(), "English");
  ::setenv("LC_ALL", "", 1);  // set but empty: passed over
  EXPECT_EQ(Localization::CurrentLanguage(), "Polish");
  for (int i = 0; i < 3; ++i) {
    if (had[i]) {
      ::setenv(names[i], saved[i].c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
}

}  // namespace

// The language the game starts in, as a player starts it: from LANG (and the other locale
// variables) or --lang, seen in the texts and in the language the options record keeps.
#include "app/language_choice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/localization.h"
#include "platform/translation.h"
#include "support/run_process.h"
#include "support/stored_save.h"
#include "support/temp_dir.h"

namespace Client::App {
namespace {

// The language the options record of a data folder's save keeps.
std::string StoredLanguage(const std::filesystem::path& dir) {
  // SQLite may hand back a handle even when the open fails, so both paths close it. Failures come
  // back as words such as "cannot open", which match no language name, so the caller's comparison
  // fails and prints the reason.
  sqlite3* db = nullptr;
  if (sqlite3_open_v2((dir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  const std::string data = Testing::One(db, "SELECT value FROM settings WHERE key = '_data_'");
  sqlite3_close(db);
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object and so ends as "no save".
  const auto root = nlohmann::json::parse(data, nullptr, false);
  if (!root.is_object() || !root.contains("info_list")) return "no save";
  // The options are JSON text held as a string inside the outer JSON, so they need a parse of
  // their own. Only the first entry of info_list is read.
  const auto options = nlohmann::json::parse(root["info_list"][0]["option_info"].get<std::string>(), nullptr, false);
  if (!options.is_object() || !options.contains("Localization")) return "no options";
  return options["Localization"]["language"].get<std::string>();
}

// The locale variables cleared for one test and put back after it.
class LocaleVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
      // Only variables that were set are remembered, so one that was absent is absent again after
      // the test. The value is copied before unsetenv, which may invalidate the pointer from
      // getenv.
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // All four go first, because a test may have set one that did not exist before, and putting
    // the saved ones back would not remove it.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
    // The chosen language and the loaded texts outlive the fixture, so they are reset here or the
    // next test in this process would start with them.
    Platform::Localization::SetChosen("");
    Platform::Translation::Use("en");
  }

 private:
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(LocaleVariables, LangOfTheEnvironmentOrTheOptionChoosesTheTexts) {
  std::string refusal, warning;
  setenv("LANG", "de_DE.UTF-8", 1);
  ASSERT_TRUE(ChooseLanguage("", &refusal, &warning)) << refusal;
  EXPECT_EQ(warning, "");
  EXPECT_EQ(Platform::Tr("PLAY"), "SPIELEN");
  EXPECT_EQ(Platform::Localization::CurrentLanguage(), "German");

  // LANG is still German from here on, so "JOGAR" and then "PLAY" show that the option wins over
  // the environment. The option is written with a hyphen, while the refusal below lists the same
  // language as pt_BR.
  ASSERT_TRUE(ChooseLanguage("pt-BR", &refusal, &warning)) << refusal;
  EXPECT_EQ(Platform::Tr("PLAY"), "JOGAR");
  EXPECT_EQ(Platform::Localization::CurrentLanguage(), "Portuguese");
  ASSERT_TRUE(ChooseLanguage("en", &refusal, &warning)) << refusal;
  EXPECT_EQ(Platform::Tr("PLAY"), "PLAY");
  EXPECT_EQ(Platform::Localization::CurrentLanguage(), "English");

  EXPECT_FALSE(ChooseLanguage("xx", &refusal, &warning));
  EXPECT_NE(refusal.find("no translation for \"xx\""), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("pt_BR"), std::string::npos) << "the refusal lists what the game has: " << refusal;
}

TEST(LanguageProcess, TheGameStartsInTheLanguageOfLangAndKeepsItInTheOptions) {
  // The env prefix removes the variables that would outrank the one under test. In the last row
  // LC_ALL=C is set on purpose and beats LANG=ru_RU, so the game stays English; in the second,
  // --lang fr beats a German LANG.
  const struct {
    const char* env;
    std::vector<std::string> extra;
    const char* stored;
  } cases[] = {
      {"env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8", {}, "German"},
      {"env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8", {"--lang", "fr"}, "French"},
      {"env -u LANGUAGE -u LC_MESSAGES LC_ALL=C LANG=ru_RU.UTF-8", {}, "English"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so the stored language can only come from this run and not from
    // the options of the case before.
    Testing::TempDir dir;
    std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", dir.path().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto run = Testing::RunVolley(args, c.env);
    ASSERT_EQ(run.status, 0) << c.env << "\n" << run.out;
    EXPECT_EQ(run.out.find("stay in English"), std::string::npos) << run.out;
    EXPECT_EQ(StoredLanguage(dir.path()), c.stored) << c.env;
  }
  const auto refused = Testing::RunVolley({"--headless", "--frames", "1", "--lang", "klingon"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("volley: --lang: the game has no translation for \"klingon\""), std::string::npos)
      << refused.out;
}

}  // namespace
}  // namespace Client::App

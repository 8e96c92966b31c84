// Where the executable looks for its assets: the environment, beside itself, the prefix it
// is installed in, the source tree, in that order.
#include "platform/resources.h"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Platform::Resources;

// One arrangement of folders on disk and the place that must win in it.
struct LayoutCase {
  const char* name;
  bool env;           // VOLLEY_ASSETS is set
  bool beside;        // <prefix>/bin/assets exists
  bool installed;     // <prefix>/share/games/volley exists
  const char* chosen; // "env", "beside", "installed" or "source"
};

// GoogleTest finds this overload through the argument's type and prints the case's name in
// failures instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class ResourcesLocateRoot : public testing::TestWithParam<LayoutCase> {};

TEST_P(ResourcesLocateRoot, TakesTheFirstPlaceThatExists) {
  const auto& c = GetParam();
  Testing::TempDir dir;
  const auto prefix = dir.path() / "prefix";
  fs::create_directories(prefix / "bin");
  if (c.beside) fs::create_directories(prefix / "bin" / "assets");
  if (c.installed) fs::create_directories(prefix / "share" / "games" / "volley");
  // This folder is never created: the cases that set the variable expect its value to be taken
  // without a check that it exists.
  const auto env = (dir.path() / "elsewhere").string();

  // The executable's path need not exist either; only the folders around it matter. From
  // prefix/bin/volley the installed place is prefix/share/games/volley.
  const auto root = Resources::LocateRoot(c.env ? env.c_str() : nullptr, prefix / "bin" / "volley");

  const std::map<std::string, fs::path> places = {
      {"env", env},
      {"beside", prefix / "bin" / "assets"},
      // The prefix's folder comes out without "bin/..", as the messages that name it show it.
      {"installed", prefix / "share" / "games" / "volley"},
      {"source", VOLLEY_SOURCE_ASSETS}};
  // Paths compare by their text, so an unnormalised spelling of the right folder fails too. A
  // misspelt place in a case makes at() throw.
  EXPECT_EQ(root, places.at(c.chosen));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ResourcesLocateRoot,
    testing::Values(LayoutCase{"EnvWinsOverEverything", true, true, true, "env"},
                    LayoutCase{"EnvWinsOverThePrefix", true, false, true, "env"},
                    LayoutCase{"BesideWinsOverThePrefix", false, true, true, "beside"},
                    LayoutCase{"InstalledPrefix", false, false, true, "installed"},
                    LayoutCase{"NothingFallsBackToTheSourceTree", false, false, false, "source"}),
    [](const testing::TestParamInfo<LayoutCase>& layout) { return std::string(layout.param.name); });

// An empty value counts as unset and the search goes on. No bin folder is created here, so the
// installed place must be found even though the executable's own folder is absent.
TEST(ResourcesLocateRoot, EmptyEnvironmentValueIsNotAFolder) {
  Testing::TempDir dir;
  fs::create_directories(dir.path() / "share" / "games" / "volley");
  EXPECT_EQ(Resources::LocateRoot("", dir.path() / "bin" / "volley"), dir.path() / "share" / "games" / "volley");
}

// Both candidates exist as plain files, so a bare existence test would stop at the first one. Only
// a directory counts, which leaves the source tree.
TEST(ResourcesLocateRoot, AFileNamedLikeTheFolderIsSkipped) {
  Testing::TempDir dir;
  fs::create_directories(dir.path() / "bin");
  fs::create_directories(dir.path() / "share" / "games");
  std::ofstream(dir.path() / "bin" / "assets") << "not a folder";
  std::ofstream(dir.path() / "share" / "games" / "volley") << "not a folder";
  EXPECT_EQ(Resources::LocateRoot(nullptr, dir.path() / "bin" / "volley"), fs::path(VOLLEY_SOURCE_ASSETS));
}

// With an empty executable path there is nothing to look beside, and no prefix to derive.
TEST(ResourcesLocateRoot, UnknownExecutableFallsBackToTheSourceTree) {
  EXPECT_EQ(Resources::LocateRoot(nullptr, {}), fs::path(VOLLEY_SOURCE_ASSETS));
}

}  // namespace

namespace {

struct LanguageCase {
  const char* language;
  const char* shown;  // the text the page gets
};

// The empty language would print as nothing, so it gets a visible label.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << (*c.language ? c.language : "(none)"); }

class ResourcesInLanguage : public testing::TestWithParam<LanguageCase> {};

// A game with the English document and its German translation only.
TEST_P(ResourcesInLanguage, TakesTheTranslationOrFallsBackToEnglish) {
  Testing::TempDir dir;
  fs::create_directories(dir.path() / "Texts" / "de");
  std::ofstream(dir.path() / "Texts" / "terms.txt") << "english";
  std::ofstream(dir.path() / "Texts" / "de" / "terms.txt") << "deutsch";
  // The root is shared by the whole process, so the old one is kept here and put back before the
  // checks: a failing ASSERT_TRUE leaves the function at once and would otherwise leave later
  // tests with a deleted folder.
  const fs::path previous = Resources::Root();
  Resources::SetRoot(dir.path());

  const auto text = Resources::LoadText("Texts/terms", GetParam().language);
  // This document is written in neither language, so the fallback to English finds nothing as
  // well.
  const auto missing = Resources::LoadText("Texts/privacy", GetParam().language);
  Resources::SetRoot(previous);

  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, GetParam().shown);
  EXPECT_FALSE(missing.has_value()) << "a document missing in English too stays missing";
}

// Only "de" has a folder of its own. "tr" stands for a language without a translation, "en" has no
// Texts/en folder and still reads the plain document, and the empty string asks for no language.
INSTANTIATE_TEST_SUITE_P(Languages, ResourcesInLanguage,
                         testing::Values(LanguageCase{"de", "deutsch"}, LanguageCase{"tr", "english"},
                                         LanguageCase{"en", "english"}, LanguageCase{"", "english"}));

}  // namespace

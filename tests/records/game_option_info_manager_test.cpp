// The option registry and records: a new player's options, the change events, partial
// and unreadable option texts.
#include "records/game_option_info_manager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <vector>

#include "platform/log.h"
#include "records/base_gameoption_info.h"
#include "records/localization_game_option_info.h"
#include "records/no_ads_game_option_info.h"
#include "records/records_fixture.h"

namespace {

using namespace Client::Info;
using Platform::LogCapture;
using Platform::LogLevel;

// Each accessor reads the static instance pointer again on every call, so a test may use it after
// ReInit without holding an old reference. It dereferences without a check: each test runs Init or
// StartRecords before its first use.
BaseGameoptionInfo& Sound() { return *GameOptionInfo<BaseGameoptionInfo>::instance; }
LocalizationGameOptionInfo& Language() { return *GameOptionInfo<LocalizationGameOptionInfo>::instance; }
NoAdsGameOptionInfo& Ads() { return *GameOptionInfo<NoAdsGameOptionInfo>::instance; }

// The process locale for the length of a test.
class ScopedLocale {
 public:
  // All three variables are cleared before LANG is set, because LC_ALL and LC_MESSAGES outrank
  // LANG and a value from the machine would hide the one asked for. A null lang leaves all three
  // unset.
  explicit ScopedLocale(const char* lang) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      // The value is copied into a string because the pointer from getenv may not outlive the
      // unsetenv below. An unset variable is kept as nullopt, apart from an empty one, so that the
      // destructor unsets it instead of setting it to "".
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    if (lang) ::setenv("LANG", lang, 1);
  }
  ~ScopedLocale() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

using GameOptionInfoManagerTest = VolleyTest::RecordsTest;

TEST_F(GameOptionInfoManagerTest, NewPlayerHasEverythingOnInTheMachinesLanguage) {
  // Set before StartRecords, since the default language is chosen in there: de_DE.UTF-8 must give
  // "German".
  ScopedLocale locale("de_DE.UTF-8");
  StartRecords();
  EXPECT_EQ(options_->SaveToJsonText(),
            R"({"Base":{"bgm":true,"fx":true,"vibration":true,"reduce_motion":false},"Localization":{"language":"German",)"
            R"("notification":true},"NoAds":{"remove_ads":false}})");
}

TEST_F(GameOptionInfoManagerTest, SettersRaiseTheirEventOnlyOnAChange) {
  StartRecords();
  std::vector<bool> fx;
  Sound().onChangeFx().Add([&](bool value) { fx.push_back(value); });
  // A new player has fx on, so the first call is a change, the second repeats false and stays
  // silent, and the third changes it back. Hence two events from three calls.
  Sound().SetFx(false);
  Sound().SetFx(false);
  Sound().SetFx(true);
  EXPECT_EQ(fx, (std::vector<bool>{false, true}));

  int removed = 0;
  Ads().onRemoveAds().Add([&] { ++removed; });
  Ads().RemoveAds();
  Ads().RemoveAds();
  EXPECT_EQ(removed, 1);
  EXPECT_TRUE(Ads().isRemoveAds());

  std::vector<std::string> languages;
  Language().onChangeLanguage().Add([&](const std::string& value) { languages.push_back(value); });
  // Sets the language to the one already held, whichever the machine's locale gave, so this call
  // must raise nothing.
  Language().SetLanguage(Language().language());
  Language().SetLanguage("French");
  EXPECT_EQ(languages, std::vector<std::string>{"French"});

  std::vector<bool> vibration;
  Sound().onChangeVibration().Add([&](bool value) { vibration.push_back(value); });
  Sound().SetViaration(false);
  EXPECT_EQ(vibration, std::vector<bool>{false});
  // The saved text is searched as well as the event list, to show that the setter changed the
  // record that gets saved.
  EXPECT_NE(options_->SaveToJsonText().find(R"("vibration":false)"), std::string::npos);

  std::vector<bool> reduce;
  Sound().onChangeReduceMotion().Add([&](bool value) { reduce.push_back(value); });
  Sound().SetReduceMotion(true);
  Sound().SetReduceMotion(true);
  EXPECT_EQ(reduce, std::vector<bool>{true});
  EXPECT_NE(options_->SaveToJsonText().find(R"("reduce_motion":true)"), std::string::npos);
}

TEST_F(GameOptionInfoManagerTest, LoadingSetsValuesWithoutEventsAndFillsWhatIsMissing) {
  LoadTables();
  // Init is called directly instead of through StartRecords, which would already have applied the
  // defaults; the load under test would then be refused. The handlers are added between Init and
  // the load so that they would see an event raised by it.
  options_->Init();
  int events = 0;
  Sound().onChangeBgm().Add([&](bool) { ++events; });
  Sound().onChangeFx().Add([&](bool) { ++events; });
  ScopedLocale locale("fr_FR.UTF-8");
  // No "vibration", no "NoAds": vibration stays on, advertisements get the defaults.
  ASSERT_TRUE(options_->LoadFromJsonText(
      R"({"Base":{"bgm":false,"fx":false},"Localization":{"language":"Klingon","notification":false}})"));
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(Sound().isBgm());
  EXPECT_FALSE(Sound().isFx());
  EXPECT_TRUE(Sound().isVibration());
  EXPECT_FALSE(Sound().isReduceMotion()) << "saved before the option: motion stays on";
  EXPECT_EQ(Language().language(), "Klingon");  // unknown to the service, kept all the same
  EXPECT_FALSE(Language().isNotification());
  EXPECT_FALSE(Ads().isRemoveAds());

  LogCapture log;
  // The registry is already loaded, so the second load and DefaultSetting are both refused with a
  // warning each, which makes two. bgm stays false from the first text although the refused one
  // says true.
  EXPECT_FALSE(options_->LoadFromJsonText(R"({"Base":{"bgm":true}})"));
  options_->DefaultSetting();
  EXPECT_EQ(log.Count(LogLevel::Warning, "Loaded GameOptionInfo"), 2u);
  EXPECT_FALSE(Sound().isBgm());
}

TEST_F(GameOptionInfoManagerTest, UnreadableOptionTextIsKeptAsideAndTheDefaultsApply) {
  LoadTables();
  options_->Init();
  // Only fx has the wrong type: 1 is an integer, and it is not taken as true. That one member is
  // enough to refuse the whole text.
  const std::string text = R"({"Base":{"bgm":true,"fx":1,"vibration":true}})";
  LogCapture log;
  EXPECT_FALSE(options_->LoadFromJsonText(text));
  EXPECT_FALSE(options_->isLoaded());
  const auto kept = settings_->Keys("_data_.option_info.broken-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(settings_->Get(kept[0]), text);
  // A single log entry has to carry both the member at fault and the key under which the text was
  // kept.
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_NE(log.entries()[0].text.find("Base.fx is an integer, not a boolean"), std::string::npos)
      << log.entries()[0].text;
  EXPECT_NE(log.entries()[0].text.find(kept[0]), std::string::npos);
  // A refused text leaves the registry unloaded, so DefaultSetting is still accepted here, unlike
  // after a successful load.
  options_->DefaultSetting();
  EXPECT_TRUE(Sound().isFx());
}

TEST_F(GameOptionInfoManagerTest, ReInitForgetsTheLoad) {
  StartRecords();
  options_->ReInit();
  EXPECT_FALSE(options_->isLoaded());
  // With nothing loaded there is nothing to save, and the result is an empty text instead of the
  // defaults. The load that follows succeeds only because ReInit cleared the loaded state.
  EXPECT_EQ(options_->SaveToJsonText(), "");
  EXPECT_TRUE(options_->LoadFromJsonText(R"({"NoAds":{"remove_ads":true}})"));
  EXPECT_TRUE(Ads().isRemoveAds());
}

TEST_F(GameOptionInfoManagerTest, LookupByTypeAnswersOnlyTheMatchingInterface) {
  options_->Init();
  EXPECT_EQ(options_->GetGameInfoByGameOptionType<NoAdsGameOptionInfo>(GameOptionType::NoAds), &Ads());
  // The Base entry exists but is not a NoAdsGameOptionInfo, so the lookup yields null instead of a
  // wrongly typed pointer. Init alone is enough for lookups; no tables or loaded text are needed.
  EXPECT_EQ(options_->GetGameInfoByGameOptionType<NoAdsGameOptionInfo>(GameOptionType::Base), nullptr);
}

}  // namespace

// The user registry and its records: a new player's text, saving and loading, the ball
// collection, coins, and texts that cannot be read.
#include "records/user_info_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/log.h"
#include "records/game/actor_info_manager.h"
#include "records/game_info.h"
#include "records/records_fixture.h"
#include "records/text_edit.h"
#include "records/user/avatar_info_manager.h"
#include "records/user/ball_info_manager.h"
#include "records/user/currency_info_manager.h"

namespace {

using namespace Client::Info;
using Client::Data::CurrencyType;
using Platform::LogCapture;
using Platform::LogLevel;
using VolleyTest::Replaced;

// These accessors dereference the current instance at each call and keep nothing, which matters in
// the tests that run UnInit and Init halfway through. They may be used only while the registry is
// initialised.
User::AvatarInfoManager& Avatars() { return *UserInfo<User::AvatarInfoManager>::instance; }
User::CurrencyInfoManager& Coins() { return *UserInfo<User::CurrencyInfoManager>::instance; }
User::BallInfoManager& Collection() { return *UserInfo<User::BallInfoManager>::instance; }

// The exact text saved for a new player: first avatar 5, no coins, ball 3 owned and selected.
// Balls 7 and 9 are not owned and so have no entry. The damaged texts further down are made from
// it by replacing pieces, so a change of spelling or member order here has to be carried over to
// those pieces.
const std::string kNewPlayer =
    R"({"privacy_consent":false,"Avatar":{"id_count":1,"info_list":[{"unique_id":1,"avatar_id":5,"best_score":0}],)"
    R"("selected_avatar_uid":1},"Currency":{"currency_type_Coin":{"type":"Coin","value":0}},)"
    R"("Ball":{"ball_id_3":{"ball_id":3,"collect":true},"selected_ball_id":3}})";

using UserInfoManagerTest = VolleyTest::RecordsTest;

TEST_F(UserInfoManagerTest, NewPlayerHasTheFirstAvatarAndBallAndNoCoins) {
  StartRecords();
  EXPECT_TRUE(users_->isLoaded());
  EXPECT_EQ(users_->SaveToJsonText(), kNewPlayer);
  EXPECT_EQ(Coins().Value(CurrencyType::Coin), 0);
  ASSERT_NE(Avatars().selectedAvatarInfo(), nullptr);
  EXPECT_EQ(Avatars().selectedAvatarInfo()->avatarID(), 5);
  ASSERT_NE(Avatars().selectedAvatarInfo()->definitionData(), nullptr);
  EXPECT_EQ(Avatars().selectedAvatarInfo()->definitionData()->avatarID(), 5);
  int collected = 0;
  // Adds up the collect flags over all balls of the table, so a second ball owned by mistake would
  // show as 2.
  for (int i = 0; i < Collection().GetCountOfBallInfo(); ++i) collected += Collection().GetBallInfoByIndex(i)->isCollect();
  EXPECT_EQ(collected, 1);
  EXPECT_TRUE(Collection().GetBallInfoByBallID(3)->isSelected());
}

TEST_F(UserInfoManagerTest, WhatThePlayerHasComesBack) {
  StartRecords();
  users_->ContentPrivacy();
  Coins().Supply(CurrencyType::Coin, 130);
  Collection().CollectBallInfo(9);
  ASSERT_TRUE(Collection().SelectBallInfo(9));
  Avatars().selectedAvatarInfo()->UpdateBestScore(77);
  // The state is changed in each record first (consent, coins, ball, best score), so that a member
  // lost in saving or loading cannot pass for its default.
  const std::string saved = users_->SaveToJsonText();
  EXPECT_EQ(saved,
            R"({"privacy_consent":true,"Avatar":{"id_count":1,"info_list":[{"unique_id":1,"avatar_id":5,)"
            R"("best_score":77}],"selected_avatar_uid":1},"Currency":{"currency_type_Coin":{"type":"Coin",)"
            R"("value":130}},"Ball":{"ball_id_3":{"ball_id":3,"collect":true},"ball_id_9":{"ball_id":9,)"
            R"("collect":true},"selected_ball_id":9}})");

  // A loaded registry refuses another load, so it is taken down and initialised again before the
  // saved text goes in.
  users_->UnInit();
  users_->Init();
  ASSERT_TRUE(users_->LoadFromJsonText(saved));
  EXPECT_TRUE(users_->isConsentPrivacy());
  EXPECT_EQ(Coins().Value(CurrencyType::Coin), 130);
  EXPECT_TRUE(Collection().IsCollectedBallInfo(9));
  EXPECT_FALSE(Collection().IsCollectedBallInfo(7));
  // Being selected follows selected_ball_id alone: ball 3 is still owned after the load, but 9 is
  // the selected one.
  EXPECT_FALSE(Collection().GetBallInfoByBallID(3)->isSelected());
  EXPECT_EQ(Collection().selectedBallInfo()->ballID(), 9);
  EXPECT_EQ(Avatars().selectedAvatarInfo()->bestScore(), 77);
  // Saving what was just loaded must give the same text, so repeated runs do not alter a player's
  // record.
  EXPECT_EQ(users_->SaveToJsonText(), saved);
}

TEST_F(UserInfoManagerTest, LoadingAfterTheDefaultsIsRefusedEvenForAnEmptyText) {
  StartRecords();
  LogCapture log;
  // The defaults applied by StartRecords count as loaded. The loaded state is therefore reported
  // even for an empty text, which would have had nothing to apply. DefaultSetting is refused in
  // the same way, for three warnings in all.
  EXPECT_FALSE(users_->LoadFromJsonText(""));
  EXPECT_FALSE(users_->LoadFromJsonText(kNewPlayer));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Loaded UserInfo"), 2u);
  users_->DefaultSetting();
  EXPECT_EQ(log.Count(LogLevel::Warning, "Loaded UserInfo"), 3u);
}

TEST_F(UserInfoManagerTest, MissingMembersFallBackRecordByRecord) {
  // No "Ball" member: the collection gets a new player's; no ball_id_7: not owned.
  StartRecords("",
               R"({"Avatar":{"id_count":2,"info_list":[{"unique_id":2,"avatar_id":6,"best_score":9}],)"
               R"("selected_avatar_uid":2},"Currency":{"currency_type_Coin":{"value":40}}})");
  EXPECT_FALSE(users_->isConsentPrivacy());
  EXPECT_EQ(Avatars().selectedAvatarInfo()->avatarID(), 6);
  EXPECT_EQ(Coins().Value(CurrencyType::Coin), 40);
  EXPECT_EQ(Collection().selectedBallInfo()->ballID(), 3);
  EXPECT_FALSE(Collection().IsCollectedBallInfo(7));
  // The counter is restored from id_count, here 2, so the next avatar gets unique id 3 and cannot
  // collide with the saved entry 2.
  EXPECT_EQ(Avatars().CreateAvatarInfo(5)->uniqueID(), 3);
}

TEST_F(UserInfoManagerTest, SavedBallThatTheTableNoLongerHasIsPassedOver) {
  StartRecords("",
               R"({"Avatar":{"id_count":1,"info_list":[{"unique_id":1,"avatar_id":5}],"selected_avatar_uid":1},)"
               R"("Ball":{"ball_id_4":{"ball_id":4,"collect":true},"ball_id_7":{"ball_id":7,"collect":true},)"
               R"("selected_ball_id":7}})");
  // Ball 4 is not in the table, and its entry is dropped without refusing the text: ball 7 beside
  // it still loads. The next save then no longer contains ball 4. This leniency covers only owned
  // balls; a selected ball outside the table makes the whole text unreadable, as a case of the
  // next test shows.
  EXPECT_TRUE(Collection().IsCollectedBallInfo(7));
  EXPECT_EQ(Collection().GetBallInfoByBallID(4), nullptr);
  EXPECT_EQ(users_->SaveToJsonText().find("ball_id_4"), std::string::npos);
}

TEST_F(UserInfoManagerTest, UnreadableUserTextIsKeptAsideAndTheDefaultsApply) {
  // Each row holds a complete text with one fault and the part of the warning that must name it,
  // down to the member's path. Replaced fails the test when its piece is not found, so a row
  // cannot pass on an undamaged text.
  const struct {
    const char* name;
    std::string text;
    const char* problem;
  } cases[] = {
      {"not JSON", "{\"privacy_consent\":tru", "not JSON"},
      {"consent as text", Replaced(kNewPlayer, "false", "\"false\""),
       "privacy_consent is a string"},
      {"repeated avatar id",
       Replaced(kNewPlayer, R"({"unique_id":1,"avatar_id":5,"best_score":0})",
                R"({"unique_id":1,"avatar_id":5},{"unique_id":1,"avatar_id":6})"),
       "Avatar.info_list[1].unique_id repeats the unique id 1"},
      {"no selected avatar", Replaced(kNewPlayer, R"(,"selected_avatar_uid":1)", ""),
       "Avatar.selected_avatar_uid is missing"},
      {"selection naming no avatar",
       Replaced(kNewPlayer, R"("selected_avatar_uid":1)", R"("selected_avatar_uid":5)"),
       "Avatar.selected_avatar_uid names no avatar entry (5)"},
      {"no selected ball", Replaced(kNewPlayer, R"(,"selected_ball_id":3)", ""),
       "Ball.selected_ball_id is missing"},
      {"selected ball not in the table",
       Replaced(kNewPlayer, R"("selected_ball_id":3)", R"("selected_ball_id":4)"),
       "Ball.selected_ball_id names no ball of the table (4)"},
      {"ball id under another ball's name",
       Replaced(kNewPlayer, R"("ball_id":3,)", R"("ball_id":7,)"),
       "Ball.ball_id_3.ball_id is 7"},
      {"coins as text", Replaced(kNewPlayer, R"("value":0)", R"("value":"250")"),
       "Currency.currency_type_Coin.value is a string"},
      {"negative coins", Replaced(kNewPlayer, R"("value":0)", R"("value":-500)"),
       "Currency.currency_type_Coin.value is below nothing (-500)"},
      {"best score beyond reach", Replaced(kNewPlayer, R"("best_score":0)", R"("best_score":2147483647)"),
       "Avatar.info_list[0].best_score is beyond any game's reach (2147483647)"},
      {"coins as a list", Replaced(kNewPlayer, R"("currency_type_Coin":{"type":"Coin","value":0})",
                                   R"("currency_type_Coin":[250])"),
       "Currency.currency_type_Coin is an array"},
  };
  StartRecords();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case an initialised registry with nothing loaded. Without this the load would be
    // refused for being a second one, and the text would never be examined.
    users_->UnInit();
    users_->Init();
    LogCapture log;
    EXPECT_FALSE(users_->LoadFromJsonText(c.text));
    EXPECT_FALSE(users_->isLoaded());
    users_->DefaultSetting();
    // The defaults, nothing half-loaded (the avatar counter goes on across UnInit).
    EXPECT_FALSE(users_->isConsentPrivacy());
    // Exactly one avatar shows that entries read before the fault was met did not stay behind; the
    // repeated id row, for instance, has a valid first entry.
    ASSERT_EQ(Avatars().GetCountOfAvatarInfo(), 1);
    // Compared with the first entry and not with unique id 1, because the avatar counter is not
    // reset between the cases.
    EXPECT_EQ(Avatars().selectedAvatarInfo(), Avatars().GetAvatarInfoAtFirst());
    EXPECT_EQ(Avatars().selectedAvatarInfo()->avatarID(), 5);
    EXPECT_EQ(Avatars().selectedAvatarInfo()->bestScore(), 0);
    EXPECT_EQ(Coins().Value(CurrencyType::Coin), 0);
    EXPECT_EQ(Collection().selectedBallInfo()->ballID(), 3);
    EXPECT_FALSE(Collection().IsCollectedBallInfo(7));
    EXPECT_FALSE(Collection().IsCollectedBallInfo(9));

    const auto kept = settings_->Keys("_data_.user_info.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(settings_->Get(kept[0]), c.text);
    // One and the same warning must name both the kept key and the problem. Other log entries are
    // allowed beside it.
    bool named = false;
    for (const auto& entry : log.entries())
      named |= entry.level == LogLevel::Warning && entry.text.find(kept[0]) != std::string::npos &&
               entry.text.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << (log.entries().empty() ? "" : log.entries().back().text);
    // Removed so that the next case again finds exactly one key with this prefix.
    settings_->DeleteKey(kept[0]);
  }
}

TEST_F(UserInfoManagerTest, DrawingABallOnlyAmongThoseNotOwned) {
  StartRecords();
  Collection().CollectBallInfo(9);
  // Ball 3 (new player) and 9 are owned: 7 is the only one left.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Collection().GetBallInfoByRandom(true)->ballID(), 7);
  std::set<int> drawn;
  // With false, owned balls take part too. 200 draws among three balls are plenty for each to turn
  // up at least once.
  for (int i = 0; i < 200; ++i) drawn.insert(Collection().GetBallInfoByRandom(false)->ballID());
  EXPECT_EQ(drawn, (std::set<int>{3, 7, 9}));
  Collection().CollectBallInfo(7);
  // With all three balls owned nothing is left to draw, and the result is null; a caller asking
  // for an unowned ball has to allow for that.
  EXPECT_EQ(Collection().GetBallInfoByRandom(true), nullptr);
  // Ball 4 is not in the table: collecting it yields null, selecting it yields false, and the
  // selection stays on ball 3.
  EXPECT_EQ(Collection().CollectBallInfo(4), nullptr);
  EXPECT_FALSE(Collection().SelectBallInfo(4));
  EXPECT_EQ(Collection().selectedBallInfo()->ballID(), 3);
}

TEST_F(UserInfoManagerTest, CoinsNeverGoBelowZero) {
  StartRecords();
  Coins().Supply(CurrencyType::Coin, 30);
  EXPECT_FALSE(Coins().IsConsumable(CurrencyType::Coin, 100));
  EXPECT_TRUE(Coins().IsConsumable(CurrencyType::Coin, 30));
  // Consume does not refuse an amount that is too large: 30 less 100 ends at 0, not at -70.
  // Whether the player can pay has to be asked beforehand with IsConsumable, which accepts the
  // exact balance.
  Coins().Consume(CurrencyType::Coin, 100);
  EXPECT_EQ(Coins().Value(CurrencyType::Coin), 0);
  // A currency the player does not hold.
  EXPECT_EQ(Coins().GetCurrencyInfoOfType(CurrencyType::Max), nullptr);
  // Even an amount of 0 is not consumable when the player has no record of that currency.
  // Supplying it creates none either, so the value still reads 0.
  EXPECT_FALSE(Coins().IsConsumable(CurrencyType::Max, 0));
  Coins().Supply(CurrencyType::Max, 5);
  EXPECT_EQ(Coins().Value(CurrencyType::Max), 0);
}

TEST_F(UserInfoManagerTest, AvatarEntriesKeepTheirIdsAndSelection) {
  StartRecords();
  User::AvatarInfo* second = Avatars().CreateAvatarInfo(6);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->uniqueID(), 2);
  // Creating an avatar does not select it; the selection stays with unique id 1.
  EXPECT_EQ(Avatars().selectedAvatarInfo()->uniqueID(), 1);
  EXPECT_FALSE(Avatars().SelectAvatarInfo(3));
  EXPECT_TRUE(Avatars().IsInvalidAvatarUID(3));
  // Removing the selected avatar moves the selection to the first one left, here unique id 2. Once
  // that is removed too, there is no selection and the pointer is null.
  Avatars().DestroyAvatarInfo(1);
  EXPECT_EQ(Avatars().selectedAvatarInfo(), Avatars().GetAvatarInfoAtFirst());
  EXPECT_EQ(Avatars().selectedAvatarInfo()->uniqueID(), 2);
  Avatars().DestroyAvatarInfo(2);
  EXPECT_EQ(Avatars().selectedAvatarInfo(), nullptr);
  // Ids are not reused: 1 and 2 are gone and the list is empty, yet the next avatar gets 3.
  EXPECT_EQ(Avatars().CreateAvatarInfo(5)->uniqueID(), 3);
}

TEST_F(UserInfoManagerTest, ScoreRaisesTheBestScoreOnlyWhenItPassesIt) {
  StartRecords();
  games_->CreateGame();
  Game::ActorInfo* actor = GameInfo<Game::ActorInfoManager>::instance->selectedInfo();
  ASSERT_NE(actor, nullptr);
  // The actor refers to the selected avatar's own record, which is how ScoreUp reaches the best
  // score checked below.
  ASSERT_EQ(actor->avatarInfo(), Avatars().selectedAvatarInfo());
  // In the first row the score goes from 10 to 15 and passes the best of 12, so both end at 15. In
  // the second, 15 stays under 20 and the best is kept. The rows share one avatar, so the third
  // works only because the 20 left behind is put back to 0 before the last ScoreUp.
  const struct {
    int score, best, up, score_after, best_after;
  } cases[] = {{10, 12, 5, 15, 15}, {10, 20, 5, 15, 20}, {0, 0, 1, 1, 1}};
  for (const auto& c : cases) {
    // A new game for each row makes the score start from 0. The actor is fetched again afterwards
    // because it belongs to the game just created.
    games_->CreateGame();
    actor = GameInfo<Game::ActorInfoManager>::instance->selectedInfo();
    actor->ScoreUp(c.score);
    Avatars().selectedAvatarInfo()->UpdateBestScore(c.best);
    actor->ScoreUp(c.up);
    EXPECT_EQ(actor->score(), c.score_after);
    EXPECT_EQ(Avatars().selectedAvatarInfo()->bestScore(), c.best_after);
  }
}

}  // namespace

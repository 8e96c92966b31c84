// The save slots: the stored document, first and later starts, texts inside texts, and
// documents that cannot be read.
#include "records/save_slot_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>


#include "platform/log.h"
#include "records/game/actor_info_manager.h"
#include "records/game/brick_info_manager.h"
#include "records/game_info.h"
#include "platform/kept_name.h"
#include "records/records_fixture.h"
#include "records/text_edit.h"
#include "records/user/currency_info_manager.h"

namespace {

using namespace Client::Info;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::StoredSettings;

// A text as a JSON string: quotes and backslashes escaped (the saved texts hold nothing
// else that needs an escape).
std::string Quoted(const std::string& text) {
  // The text goes between outer quotes with a backslash put before every inner quote or backslash,
  // so a"b becomes "a\"b". The tests use it to build the stored document by hand, apart from the
  // code that writes it.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Member order and spacing are exactly what SaveToJsonText writes, because
// LaterStartSelectsTheStoredSlot compares the two texts whole. The selected slot is the second, so
// that picking the first by mistake shows. Other cases cut pieces out of this text with Replaced,
// which changes the first match only, so a piece such as "unique_id":2 has to stay unique.
const std::string kTwoSlots =
    R"({"id_count":2,"info_list":[)"
    R"({"unique_id":1,"create_time":"03/04/2025 10:11:12","save_time":"01/01/0001 00:00:00",)"
    R"("user_info":"u1","game_info":"","option_info":"o1"},)"
    R"({"unique_id":2,"create_time":"12/23/2026 01:45:01","save_time":"01/01/0001 00:00:00",)"
    R"("user_info":"u2","game_info":"g2","option_info":"o2"}],"selected_slot_uid":2})";

using SaveSlotManagerTest = VolleyTest::RecordsTest;

TEST_F(SaveSlotManagerTest, FirstStartCreatesSlotOneAndThePauseStoresIt) {
  slots_->Init();
  slots_->Load();
  EXPECT_FALSE(slots_->isLoaded());
  EXPECT_FALSE(slots_->hasSaveSlot());
  // Save has to refuse here, or a start that never got as far as a slot would leave an empty
  // document behind.
  EXPECT_FALSE(slots_->Save());  // nothing loaded or created: nothing written
  EXPECT_FALSE(settings_->HasKey("_data_"));

  const DateTime before = DateTime::Now();
  SaveSlot* slot = slots_->CreateSaveSlot();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->uniqueID(), 1);
  // With nothing selected before, the new slot becomes the selected one.
  // LaterStartSelectsTheStoredSlot shows the other case, where an existing selection stays.
  EXPECT_EQ(slots_->selectedSaveSlot(), slot);
  EXPECT_TRUE(slots_->isLoaded());
  // Characters 6 to 9 of MM/DD/YYYY are the year, so "12/23/2026 01:45:01" gives "2026".
  // Four-digit years compare as text just as they do as numbers, and "not earlier" still holds if
  // the year turns between the two calls.
  EXPECT_GE(slot->createTime().ToText().substr(6, 4), before.ToText().substr(6, 4));

  StartRecords(slot->optionInfoText(), slot->userInfoText());
  // The slot holds only texts, not the records themselves, so both have to be copied in before
  // Save. Later changes to the records do not reach the document until this is done again.
  slot->SetOptionInfoText(options_->SaveToJsonText());
  slot->SetUserInfoText(users_->SaveToJsonText());
  ASSERT_TRUE(slots_->Save());

  const std::string stored = settings_->GetString("_data_");
  // Built after Save because Save stamps the selected slot: saveTime read any earlier would not
  // match the stored text.
  const std::string expected =
      R"({"id_count":1,"info_list":[{"unique_id":1,"create_time":")" + slot->createTime().ToText() +
      R"(","save_time":")" + slot->saveTime().ToText() + R"(","user_info":)" + Quoted(users_->SaveToJsonText()) +
      R"(,"game_info":"","option_info":)" + Quoted(options_->SaveToJsonText()) + R"(}],"selected_slot_uid":1})";
  EXPECT_EQ(stored, expected);
  EXPECT_TRUE(DateTime::Parse(slot->createTime().ToText()));
}

TEST_F(SaveSlotManagerTest, LaterStartSelectsTheStoredSlot) {
  settings_->SetString("_data_", kTwoSlots);
  slots_->Init();
  slots_->Load();
  EXPECT_TRUE(slots_->isLoaded());
  ASSERT_EQ(slots_->GetCountOfSaveSlot(), 2);
  ASSERT_NE(slots_->selectedSaveSlot(), nullptr);
  EXPECT_EQ(slots_->selectedSaveSlot()->uniqueID(), 2);
  EXPECT_EQ(slots_->gameInfoTextOfSelectSlot(), "g2");
  EXPECT_EQ(slots_->userInfoTextOfSelectSlot(), "u2");
  // The text is month first, so "03/04/2025" is the 4th of March.
  EXPECT_EQ(slots_->GetSaveSlotByUniqueID(1)->createTime(), (DateTime{2025, 3, 4, 10, 11, 12}));
  EXPECT_EQ(slots_->GetSaveSlotByIndex(2), nullptr);
  EXPECT_EQ(slots_->GetSaveSlotByUniqueID(3), nullptr);
  // Written back as it was read.
  EXPECT_EQ(slots_->SaveToJsonText(), kTwoSlots);

  // The new id is the stored id_count plus one, 2 + 1 = 3. Creating a slot does not move a
  // selection that already exists.
  SaveSlot* third = slots_->CreateSaveSlot();
  EXPECT_EQ(third->uniqueID(), 3);
  EXPECT_EQ(slots_->selectedSaveSlot()->uniqueID(), 2);
  // An id that no slot has leaves the selection as it was.
  slots_->SelectSaveSlot(7);
  EXPECT_EQ(slots_->selectedSaveSlot()->uniqueID(), 2);
  // Destroying the selected slot leaves nothing selected, although slots 1 and 3 remain. From here
  // on the text of the selected slot reads as empty, and setting it is silently dropped.
  slots_->DestroySaveSlot(2);
  EXPECT_EQ(slots_->selectedSaveSlot(), nullptr);
  EXPECT_EQ(slots_->gameInfoTextOfSelectSlot(), "");
  slots_->SetGameInfoTextOfSelectSlot("ignored");
  EXPECT_EQ(slots_->GetCountOfSaveSlot(), 2);
}

TEST_F(SaveSlotManagerTest, SaveStampsTheSelectedSlot) {
  settings_->SetString("_data_", kTwoSlots);
  slots_->Load();
  ASSERT_TRUE(slots_->Save());
  // Slot 2 is the selected one, so slot 1 keeps the minimum date it was loaded with.
  EXPECT_EQ(slots_->GetSaveSlotByUniqueID(1)->saveTime(), DateTime::MinValue());
  EXPECT_NE(slots_->GetSaveSlotByUniqueID(2)->saveTime(), DateTime::MinValue());
}

TEST_F(SaveSlotManagerTest, DocumentWithoutSlotsLeavesNoSlot) {
  // A missing info_list is accepted as long as no selection is given either. With a
  // selected_slot_uid the same document is refused, as the last case of the unreadable documents
  // shows. The counter still counts: the next id is 4 + 1 = 5.
  settings_->SetString("_data_", R"({"id_count":4})");
  slots_->Load();
  EXPECT_FALSE(slots_->hasSaveSlot());
  EXPECT_EQ(slots_->CreateSaveSlot()->uniqueID(), 5);
}

TEST_F(SaveSlotManagerTest, NullDocumentIsLikeNone) {
  settings_->SetString("_data_", "null");
  LogCapture log;
  slots_->Load();
  EXPECT_FALSE(slots_->isLoaded());
  EXPECT_TRUE(log.entries().empty());
  // An unreadable document would be copied to a key that starts with "_data_."; for null there is
  // neither a copy nor a warning.
  EXPECT_TRUE(settings_->Keys("_data_.").empty());
}

TEST_F(SaveSlotManagerTest, UnreadableDocumentIsKeptAsideAndANewSlotStarts) {
  // Replaced reports a failure when the piece is not found, so a case cannot pass by testing the
  // undamaged text.
  const auto with = [](const char* from, const char* to) { return VolleyTest::Replaced(kTwoSlots, from, to); };
  const struct {
    const char* name;
    std::string text;
    const char* problem;
  } cases[] = {
      {"not JSON", kTwoSlots.substr(0, kTwoSlots.size() - 1), "not JSON"},
      {"a list", "[" + kTwoSlots + "]", "not an object"},
      {"slots not a list", R"({"id_count":1,"info_list":{"unique_id":1},"selected_slot_uid":1})",
       "info_list is an object, not an array"},
      {"id as text", with(R"("unique_id":2)", R"("unique_id":"2")"), "info_list[1].unique_id is a string"},
      {"text as an object", with(R"("game_info":"g2")", R"("game_info":{"Actor":{}})"),
       "info_list[1].game_info is an object"},
      {"date that does not parse", with("12/23/2026", "23.12.2026"), "info_list[1].create_time is no date"},
      {"date that does not exist", with("12/23/2026", "02/30/2026"), "info_list[1].create_time is no date"},
      {"repeated slot id", with(R"("unique_id":2)", R"("unique_id":1)"), "info_list[1].unique_id repeats"},
      {"no selection", with(R"(,"selected_slot_uid":2)", ""), "selected_slot_uid is missing"},
      {"selection naming no slot", with(R"("selected_slot_uid":2)", R"("selected_slot_uid":3)"),
       "selected_slot_uid names no slot (3)"},
      {"selection without slots", R"({"id_count":1,"selected_slot_uid":1})", "selected_slot_uid names no slot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the slot that the previous case created, so that each case begins like a fresh start.
    slots_->UnInit();
    settings_->SetString("_data_", c.text);
    ASSERT_TRUE(settings_->Save());
    LogCapture log;
    slots_->Init();
    slots_->Load();
    EXPECT_FALSE(slots_->isLoaded());
    EXPECT_FALSE(slots_->hasSaveSlot());

    const auto kept = settings_->Keys("_data_.broken-");
    // Exactly one copy is expected, which holds only because each case deletes its own at the end.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(VolleyTest::IsKeptName(kept[0], "_data_")) << kept[0];
    EXPECT_EQ(settings_->Get(kept[0]), c.text);
    // One warning has to carry both the key of the copy and the reason, so that the log alone
    // tells where the old document went and why.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    EXPECT_NE(log.entries()[0].text.find(kept[0]), std::string::npos) << log.entries()[0].text;
    EXPECT_NE(log.entries()[0].text.find(c.problem), std::string::npos) << log.entries()[0].text;

    // Start-up goes on with a new slot; saving it leaves the kept document alone.
    slots_->CreateSaveSlot();
    ASSERT_TRUE(slots_->Save());
    EXPECT_NE(settings_->GetString("_data_"), c.text);
    EXPECT_EQ(settings_->Get(kept[0]), c.text);
    settings_->DeleteKey(kept[0]);
  }
}

TEST_F(SaveSlotManagerTest, NoStoredSettingsIsAnErrorNotACrash) {
  // The manager reaches its store through the current one, so clearing that is enough; the fixture
  // still owns its settings.
  Platform::StoredSettings::SetCurrent(nullptr);
  LogCapture log;
  slots_->Load();
  slots_->CreateSaveSlot();
  EXPECT_FALSE(slots_->Save());
  // Three calls give two entries in all, and the last is an error. Creating the slot works without
  // a store; only writing it fails.
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[1].level, LogLevel::Error);
}

TEST(DateTime, ReadsBackWhatItWrites) {
  const DateTime now = DateTime::Now();
  // The text stops at whole seconds, so this equality also needs Now() to carry nothing finer.
  EXPECT_EQ(DateTime::Parse(now.ToText()), now);
  EXPECT_EQ(DateTime::MinValue().ToText(), "01/01/0001 00:00:00");
  EXPECT_EQ(DateTime::Parse("02/29/2024 23:59:59"), (DateTime{2024, 2, 29, 23, 59, 59}));
  // Each text breaks one rule: a day or month that does not exist, hour 24, missing leading zeros,
  // year zero, another separator, a trailing space, a sign in place of a digit.
  for (const char* text : {"02/29/2023 00:00:00", "13/01/2024 00:00:00", "01/01/2024 24:00:00", "1/1/2024 00:00:00",
                           "01/01/0000 00:00:00", "01/01/2024T00:00:00", "01/01/2024 00:00:00 ", "+1/01/2024 00:00:00"})
    EXPECT_EQ(DateTime::Parse(text), std::nullopt) << text;
}

// The whole way between two runs, through a real settings file: the first run plays and
// pauses; the second, a new store and new registries on the same folder, resumes.
class RestartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Clearing it first removes what a run that never reached TearDown may have left.
    dir_ = std::filesystem::temp_directory_path() / ("volley_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  struct Run : VolleyTest::RecordsScene {
    explicit Run(const std::filesystem::path& dir) : RecordsScene(Open(dir)) {}
    // Static because it runs to supply the argument of the base constructor, before any part of
    // the Run exists.
    static std::unique_ptr<StoredSettings> Open(const std::filesystem::path& dir) {
      std::string error;
      auto settings = StoredSettings::Open(dir, &error);
      EXPECT_NE(settings, nullptr) << error;
      return settings;
    }
    // Start-up as the application runs it.
    void Start() {
      // The order matters: the slot comes first because it holds the texts of everything else, and
      // the game comes last because its actor refers to the selected avatar of the user records.
      slots_->Init();
      slots_->Load();
      if (!slots_->hasSaveSlot()) slots_->CreateSaveSlot();
      StartRecords(slots_->selectedSaveSlot()->optionInfoText(), slots_->selectedSaveSlot()->userInfoText());
      if (!games_->LoadFromJsonText(slots_->gameInfoTextOfSelectSlot())) games_->CreateGame();
    }
    // The game text is not refreshed here. A caller that wants the current game kept sets it on
    // the slot before calling this.
    void Pause() {
      slots_->selectedSaveSlot()->SetOptionInfoText(options_->SaveToJsonText());
      slots_->selectedSaveSlot()->SetUserInfoText(users_->SaveToJsonText());
      ASSERT_TRUE(slots_->Save());
    }
  };

  std::filesystem::path dir_;
};

TEST_F(RestartTest, ASecondRunResumesTheGameAndThePlayer) {
  std::string game_text, user_text, option_text;
  {
    // The inner block ends the first run before the second is built. Its destructor sets the
    // current store to null, which would take the store away from the second run if it happened
    // later.
    Run first(dir_);
    first.Start();
    auto& bricks = *GameInfo<Game::BrickInfoManager>::instance;
    Game::BrickInfo* brick = bricks.CreateBrickInfo(2);
    brick->SetTilePos({4, 6});
    brick->SetHp(5);
    GameInfo<Game::ActorInfoManager>::instance->selectedInfo()->ScoreUp(3);
    UserInfo<User::CurrencyInfoManager>::instance->Supply(Client::Data::CurrencyType::Coin, 7);
    game_text = first.games_->SaveToJsonText();
    first.slots_->SetGameInfoTextOfSelectSlot(game_text);
    first.Pause();
    user_text = first.users_->SaveToJsonText();
    option_text = first.options_->SaveToJsonText();
    // The game text travels inside the document as a string: every quote escaped.
    EXPECT_NE(first.settings_->GetString("_data_").find(R"("game_info":"{\"Actor\":{\"id_count\":1,)"),
              std::string::npos);
  }
  Run second(dir_);
  second.Start();
  // Still one slot: the second run found the first one's and did not create its own.
  EXPECT_EQ(second.slots_->GetCountOfSaveSlot(), 1);
  EXPECT_EQ(second.games_->SaveToJsonText(), game_text);
  EXPECT_EQ(second.users_->SaveToJsonText(), user_text);
  EXPECT_EQ(second.options_->SaveToJsonText(), option_text);
  EXPECT_EQ(UserInfo<User::CurrencyInfoManager>::instance->Value(Client::Data::CurrencyType::Coin), 7);
}

}  // namespace

// The main flow in one process: the start-up order, the sub scenes, and saving on pause,
// resume and quit.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/scene_manager.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/engine.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"
#include "records/save_slot_manager.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"
#include "scene_flow/game/fsm_type.h"
#include "scene_flow/game/game_fsm.h"
#include "scene_flow/main/game_state.h"
#include "scene_flow/main/main_manager.h"
#include "scenes/scene_registration.h"
#include "screens/ui_manager.h"
#include "screen_framework/toast_popup_ui.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"

namespace {

// What the database holds (the store keeps settings.db to itself while it is open).
std::string StoredData(const Platform::StoredSettings& store) { return store.CommittedValue("_data_").value_or(""); }

class MainFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    settings_ = Platform::StoredSettings::Open(dir_.path(), &error);
    ASSERT_TRUE(settings_) << error;
    Platform::StoredSettings::SetCurrent(settings_.get());
    engine_ = std::make_unique<Platform::Engine>(7);
    Platform::HeadlessBackend backend;
    Platform::InstallEngineSystems(*engine_, backend);
    Client::Scenes::RegisterAll();
    ASSERT_TRUE(engine_->scenes().LoadSceneNow("Main", Platform::LoadSceneMode::Single));
  }
  void TearDown() override {
    engine_.reset();
    Platform::StoredSettings::SetCurrent(nullptr);
    // A test may sign in to the leaderboard; the next one starts signed out.
    Platform::Services::Reset(Platform::AppSettings{});
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(1.f / 60.f);
  }
  static void AddCoins(int coins) {
    Client::Info::UserInfo<Client::Info::User::CurrencyInfoManager>::instance->Supply(Client::Data::CurrencyType::Coin,
                                                                                     coins);
  }

  Testing::TempDir dir_;
  std::unique_ptr<Platform::StoredSettings> settings_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace

TEST_F(MainFlowTest, FirstRunLoadsBothSubScenesBeforeTheLobby) {
  using Client::Scene::Game::FSMType;
  Frames(1);  // start-up runs in the first frame and asks for "UI" and "Game"
  auto* scenes = Client::Base::SceneManager::instance();
  ASSERT_NE(scenes, nullptr);
  // After one frame the loading of "UI" has been asked for but is not finished: the sub scene is
  // locked and the game state is not loaded yet. Save slot 1 is already selected at this point,
  // before either sub scene is there.
  EXPECT_TRUE(scenes->IsLockSubScene("UI"));
  EXPECT_FALSE(Client::Scene::Main::GameState::Instance()->loaded());
  EXPECT_EQ(Client::Info::SaveSlotManager::instance->selectedSaveSlot()->uniqueID(), 1);
  Frames(3);
  EXPECT_TRUE(scenes->IsLoadedSubSceneByName("UI"));
  EXPECT_TRUE(scenes->IsLoadedSubSceneByName("Game"));
  EXPECT_TRUE(Client::Scene::Main::GameState::Instance()->loaded());
  ASSERT_NE(Client::UI::UIManager::instance, nullptr);
  EXPECT_TRUE(Client::UI::UIManager::instance->isInited());
  auto* fsm = Client::Scene::Game::GameFSM::instance;
  ASSERT_NE(fsm, nullptr);
  EXPECT_TRUE(fsm->stateMachine()->IsCurrStateType(static_cast<int>(FSMType::Lobby)));
}

TEST_F(MainFlowTest, PauseResumeAndQuitEachSaveTheLatestRecords) {
  Frames(5);
  const Platform::StoredSettings& db = *settings_;
  std::string last = StoredData(db);

  AddCoins(3);
  engine_->NotifyPause(true);
  const std::string paused = StoredData(db);
  EXPECT_NE(paused, last) << "pausing saves";
  EXPECT_EQ(paused, Client::Info::SaveSlotManager::instance->SaveToJsonText());

  AddCoins(4);
  engine_->NotifyPause(false);
  const std::string resumed = StoredData(db);
  EXPECT_NE(resumed, paused) << "resuming saves again";

  AddCoins(5);
  engine_->NotifyQuit();
  EXPECT_NE(StoredData(db), resumed) << "quitting saves once more";
}

namespace {

int StoredCoins(const Platform::StoredSettings& store) {
  const std::string data = StoredData(store);
  const std::string mark = R"(currency_type_Coin\":{\"type\":\"Coin\",\"value\":)";
  const auto at = data.find(mark);
  return at == std::string::npos ? -1 : std::atoi(data.c_str() + at + mark.size());
}

TEST_F(MainFlowTest, AChangeIsStoredAtTheEndOfItsFrameWithoutAPause) {
  Frames(5);
  const Platform::StoredSettings& db = *settings_;
  AddCoins(3);
  Frames(1);
  settings_->Flush();  // the store's thread has it a moment later
  EXPECT_EQ(StoredCoins(db), 3);
  // A frame without a change commits nothing.
  const auto transactions = settings_->transactionCount();
  Frames(3);
  settings_->Flush();
  EXPECT_EQ(settings_->transactionCount(), transactions);
}

// The records are not the store's only writer: the local leaderboard keeps its scores there
// too. The frame a score is reported in commits it, though no record changed, so a game
// ended by a crash right after still has its score on the board.
TEST_F(MainFlowTest, AnotherWritersChangeIsCommittedAtTheEndOfItsFrame) {
  Frames(5);
  const Platform::StoredSettings& db = *settings_;
  const auto changes_before = Client::Info::SaveSlotManager::instance->gameTextChanges();
  auto& board = Platform::Services::leaderboard();
  board.Initialize();
  ASSERT_TRUE(board.ReportScore("Ranking", 4242));
  Frames(1);
  EXPECT_EQ(Client::Info::SaveSlotManager::instance->gameTextChanges(), changes_before) << "no record changed";
  // Waits for the store's own thread without handing it anything (Save and Flush would).
  std::string stored;
  for (int i = 0; i < 500 && stored.empty(); ++i) {
    stored = db.CommittedValue("_leaderboard_").value_or("");
    if (stored.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(stored.find("4242"), std::string::npos) << stored;
}

TEST_F(MainFlowTest, AFailedSaveIsToldOnceOnTheScreenAndInTheLog) {
  Frames(5);
  auto* toast = Client::Base::UI::ToastPopupUI::instance;
  ASSERT_TRUE(toast && toast->rootObject());
  EXPECT_FALSE(toast->rootObject()->activeSelf());
  Platform::LogCapture log;
  settings_->Flush();  // nothing still on its way to the disk while the folder goes
  std::filesystem::remove_all(dir_.path());
  // Each round makes one failed save: the frame hands the change over, Flush waits for the
  // attempt, and the second frame gives the main thread a chance to report it. Three rounds must
  // still produce a single error entry.
  for (int change = 0; change < 3; ++change) {
    AddCoins(1);
    Frames(1);
    settings_->Flush();
    Frames(1);
  }
  EXPECT_TRUE(toast->rootObject()->activeSelf());
  const Platform::Text* text = toast->rootObject()->GetComponentInChildren<Platform::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "Not saved: folder removed");
  std::size_t errors = 0;
  for (const auto& entry : log.entries())
    errors += entry.level == Platform::LogLevel::Error && entry.text.find("cannot save") != std::string::npos;
  EXPECT_EQ(errors, 1u);
  // 360 frames of 1/60 second make six seconds. The toast has to be gone by then although the
  // changes are still unsaved.
  Frames(6 * 60);  // the toast goes after a few seconds
  EXPECT_FALSE(toast->rootObject()->activeSelf());
  // The coins are still the player's, ready for the next save that can reach the disk.
  EXPECT_TRUE(settings_->hasUnsavedChanges());
}

}  // namespace

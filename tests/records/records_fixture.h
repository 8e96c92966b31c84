#pragma once
// A main scene as start-up builds it, for the record tests: an engine, the balance tables
// of tests/records/fixtures (avatars 5 and 6, balls 3, 7 and 9, bricks 1 Normal, 2 Coin,
// 3 Ball, stages 1 and 2), a stored settings store made current, and the save slot and
// record registries, not yet initialised.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "definition/definition_data_manager.h"
#include "definition/table_fixture.h"
#include "platform/engine.h"
#include "platform/stored_settings.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"

namespace VolleyTest {

inline std::filesystem::path RecordFixtures() { return std::filesystem::path(VOLLEY_TEST_FIXTURES) / "records" / "fixtures"; }

struct RecordsScene {
  explicit RecordsScene(std::unique_ptr<Platform::StoredSettings> settings = Platform::StoredSettings::InMemory())
      : resources_(RecordFixtures()), engine_(7), settings_(std::move(settings)) {
    Platform::StoredSettings::SetCurrent(settings_.get());
    main_ = &engine_.CreateGameObject("Main");
    tables_ = &main_->AddComponent<Client::Data::DefinitionDataManager>();
    slots_ = &main_->AddComponent<Client::Info::SaveSlotManager>();
    options_ = &main_->AddComponent<Client::Info::GameOptionInfoManager>();
    users_ = &main_->AddComponent<Client::Info::UserInfoManager>();
    games_ = &main_->AddComponent<Client::Info::GameInfoManager>();
  }
  ~RecordsScene() { Platform::StoredSettings::SetCurrent(nullptr); }
  RecordsScene(const RecordsScene&) = delete;
  RecordsScene& operator=(const RecordsScene&) = delete;

  void LoadTables() {
    tables_->Init();
    ASSERT_TRUE(tables_->Load()) << tables_->loadError();
  }
  // Start-up up to the records: tables, the three registries initialised, options and
  // user records from `option_text` and `user_text` or the defaults.
  void StartRecords(const std::string& option_text = "", const std::string& user_text = "") {
    LoadTables();
    options_->Init();
    users_->Init();
    games_->Init();
    if (!options_->LoadFromJsonText(option_text)) options_->DefaultSetting();
    if (!users_->LoadFromJsonText(user_text)) users_->DefaultSetting();
  }

  ScopedResourceRoot resources_;
  Platform::Engine engine_;
  std::unique_ptr<Platform::StoredSettings> settings_;
  Platform::GameObject* main_ = nullptr;
  Client::Data::DefinitionDataManager* tables_ = nullptr;
  Client::Info::SaveSlotManager* slots_ = nullptr;
  Client::Info::GameOptionInfoManager* options_ = nullptr;
  Client::Info::UserInfoManager* users_ = nullptr;
  Client::Info::GameInfoManager* games_ = nullptr;
};

class RecordsTest : public ::testing::Test, public RecordsScene {};

}  // namespace VolleyTest

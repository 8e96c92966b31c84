#pragma once
// What the fuzz targets share: the main scene's record registries on the shipped balance
// tables with an in-memory store made current (as start-up builds them), a silent log, and
// the way a target reports a broken promise (abort, so libFuzzer keeps the input).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "definition/definition_data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/stored_settings.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"

namespace VolleyFuzz {

[[noreturn]] inline void Fail(const char* promise, std::string_view detail = {}) {
  std::fprintf(stderr, "broken: %s\n%.*s\n", promise, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Drops every log line: the targets feed damaged texts on purpose, and the warnings about
// them would only slow the run.
inline void SilenceLog() {
  Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
}

struct RecordsWorld {
  RecordsWorld() : engine(1), store(Platform::StoredSettings::InMemory()) {
    SilenceLog();
    Platform::Resources::SetRoot(VOLLEY_SOURCE_ASSETS);
    Platform::StoredSettings::SetCurrent(store.get());
    Platform::GameObject& main = engine.CreateGameObject("Main");
    tables = &main.AddComponent<Client::Data::DefinitionDataManager>();
    slots = &main.AddComponent<Client::Info::SaveSlotManager>();
    options = &main.AddComponent<Client::Info::GameOptionInfoManager>();
    users = &main.AddComponent<Client::Info::UserInfoManager>();
    games = &main.AddComponent<Client::Info::GameInfoManager>();
    tables->Init();
    if (!tables->Load()) Fail("the shipped balance tables load", tables->loadError());
  }

  // Every text kept aside goes, so that the store stays small over a long run.
  void DropKeptAside() {
    for (const std::string& key : store->Keys())
      if (key.find(".broken") != std::string::npos) store->DeleteKey(key);
  }

  Platform::Engine engine;
  std::unique_ptr<Platform::StoredSettings> store;
  Client::Data::DefinitionDataManager* tables = nullptr;
  Client::Info::SaveSlotManager* slots = nullptr;
  Client::Info::GameOptionInfoManager* options = nullptr;
  Client::Info::UserInfoManager* users = nullptr;
  Client::Info::GameInfoManager* games = nullptr;
};

}  // namespace VolleyFuzz

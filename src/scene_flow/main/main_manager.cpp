#include "scene_flow/main/main_manager.h"

#include "core/game_sound_manager.h"
#include "definition/definition_data_manager.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/services/services.h"
#include "records/base_gameoption_info.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"
#include "scene_flow/main/main_fsm.h"

namespace Client::Scene::Main {

MainManager* MainManager::instance = nullptr;

bool MainManager::StartUp() {
  Platform::Application::SetTargetFrameRate(60);
  Platform::Screen::SetSleepTimeout(Platform::Screen::kNeverSleep);
  Platform::Input::SetMultiTouchEnabled(false);
  auto& mobile = Platform::Services::mobileServices();
  if (!mobile.IsInitialized()) mobile.Initialize();

  // The balance tables come first: a broken or incomplete table stops the game here,
  // before a single stored byte has been touched.
  auto* definitions = Data::DefinitionDataManager::instance;
  if (!definitions) {
    Platform::FailStartup("the balance table registry is missing from the main scene");
    return false;
  }
  definitions->Init();
  definitions->Load();
  std::string reason;
  if (!definitions->HasWhatTheGameNeeds(&reason)) {
    Platform::FailStartup(reason);
    return false;
  }

  auto* slots = Info::SaveSlotManager::instance;
  slots->Init();
  slots->Load();
  if (!slots->hasSaveSlot()) slots->CreateSaveSlot();

  auto* options = Info::GameOptionInfoManager::instance;
  auto* user = Info::UserInfoManager::instance;
  auto* game = Info::GameInfoManager::instance;
  options->Init();
  user->Init();
  game->Init();

  auto* slot = slots->selectedSaveSlot();
  if (!slot || !options->LoadFromJsonText(slot->optionInfoText())) options->DefaultSetting();
  if (!slot || !user->LoadFromJsonText(slot->userInfoText())) user->DefaultSetting();

  if (auto* base = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance) {
    base->onChangeBgm().Add(this, &MainManager::OnChangeBGM);
    base->onChangeFx().Add(this, &MainManager::OnChangeFx);
    base->onChangeVibration().Add(this, &MainManager::OnVibration);
    if (auto* sound = Base::GameSoundManager::instance) {
      sound->PlayBgm(base->isBgm());
      sound->EnableFxSound(base->isFx());
    }
  }

  auto* fsm = MainFSM::instance;
  fsm->Init();
  started_ = true;
  fsm->SetNextState(FSMType::Game);
  return true;
}

void MainManager::Update() {
  if (started_ && MainFSM::instance) MainFSM::instance->MoveFrame();
}

void MainManager::OnChangeBGM(bool change) {
  if (auto* sound = Base::GameSoundManager::instance) sound->PlayBgm(change);
}

void MainManager::OnChangeFx(bool change) {
  if (auto* sound = Base::GameSoundManager::instance) sound->EnableFxSound(change);
}

void MainManager::Save() {
  // Nothing is written before the start-up sequence has read what is stored.
  if (!started_) return;
  auto* slots = Info::SaveSlotManager::instance;
  if (!slots) return;
  if (auto* slot = slots->selectedSaveSlot()) {
    slot->SetOptionInfoText(Info::GameOptionInfoManager::instance->SaveToJsonText());
    slot->SetUserInfoText(Info::UserInfoManager::instance->SaveToJsonText());
  }
  slots->Save();
}

}  // namespace Client::Scene::Main

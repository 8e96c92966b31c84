#include "scene_flow/main/main_manager.h"

#include "core/game_sound_manager.h"
#include "definition/definition_data_manager.h"
#include "platform/application.h"
#include "platform/expect.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/services/services.h"
#include "platform/stored_settings.h"
#include "platform/translation.h"
#include "records/base_gameoption_info.h"
#include "records/game_info_manager.h"
#include "records/game_option_info_manager.h"
#include "records/save_slot_manager.h"
#include "records/user_info_manager.h"
#include "rules/game_rule.h"
#include "scene_flow/main/main_fsm.h"
#include "screen_framework/toast_popup_ui.h"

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

  // The records, the sound and the main flow are built with this manager, in the main scene.
  auto* slots = VOLLEY_PRESENT(Info::SaveSlotManager::instance);
  slots->Init();
  slots->Load();
  if (!slots->hasSaveSlot()) slots->CreateSaveSlot();

  auto* options = VOLLEY_PRESENT(Info::GameOptionInfoManager::instance);
  auto* user = VOLLEY_PRESENT(Info::UserInfoManager::instance);
  auto* game = VOLLEY_PRESENT(Info::GameInfoManager::instance);
  options->Init();
  user->Init();
  game->Init();

  auto* slot = slots->selectedSaveSlot();
  if (!slot || !options->LoadFromJsonText(slot->optionInfoText())) options->DefaultSetting();
  if (!slot || !user->LoadFromJsonText(slot->userInfoText())) user->DefaultSetting();

  auto* base = VOLLEY_PRESENT(Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance);
  base->onChangeBgm().Add(this, &MainManager::OnChangeBGM);
  base->onChangeFx().Add(this, &MainManager::OnChangeFx);
  base->onChangeVibration().Add(this, &MainManager::OnVibration);
  auto* sound = VOLLEY_PRESENT(Base::GameSoundManager::instance);
  sound->PlayBgm(base->isBgm());
  sound->EnableFxSound(base->isFx());

  auto* fsm = VOLLEY_PRESENT(MainFSM::instance);
  fsm->Init();
  started_ = true;
  // What start-up read (or a new player's defaults) is no change to commit: a start-up that
  // stops later (a missing picture) must leave the store as it found it.
  saved_changes_ = CurrentChanges();
  if (const auto* settings = Platform::StoredSettings::Current()) tried_serial_ = settings->changeSerial();
  fsm->SetNextState(FSMType::Game);
  return true;
}

void MainManager::Update() {
  if (started_) VOLLEY_PRESENT(MainFSM::instance)->MoveFrame();
  // Every step of the frame's game logic and screens has run: one commit holds them all.
  CommitChanges();
  if (!toast_watch_.isStoped() && toast_watch_.MoveFrame()) {
    toast_watch_.UnInit();
    // The toast lives in the "UI" sub scene, which loads after this scene has started.
    if (auto* toast = Base::UI::ToastPopupUI::instance; toast && toast->rootObject())
      toast->rootObject()->SetActive(false);
  }
}

namespace {

// The saved game is one moment: the game text and the coins, balls and best score that go
// with it. The game text is written when a turn ends, so while a volley is in play the
// user's records stay saved as they were when it began: a quit in the middle of it gives
// the next start that turn again, with the coins it had then.
bool UserRecordsHeld() {
  const Rule::GameRule* rule = Rule::GameRule::instance;  // none outside the "Game" sub scene
  return rule && rule->isTurnInPlay();
}

}  // namespace

MainManager::Changes MainManager::CurrentChanges() const {
  Changes changes;
  // Asked once the start-up has found the records (main scene).
  changes.game = VOLLEY_PRESENT(Info::SaveSlotManager::instance)->gameTextChanges();
  changes.user = UserRecordsHeld() ? saved_changes_.user : VOLLEY_PRESENT(Info::UserInfoManager::instance)->changeCount();
  changes.option = VOLLEY_PRESENT(Info::GameOptionInfoManager::instance)->changeCount();
  return changes;
}

void MainManager::CommitChanges() {
  if (!started_) return;
  // The store's thread may have failed (or recovered) since the last frame.
  if (auto* settings = Platform::StoredSettings::Current()) ShowSaveResult(settings->Poll());
  if (CurrentChanges() != saved_changes_) {
    Save();
    return;
  }
  // Something else wrote to the store (the local leaderboard): commit that too.
  auto* settings = Platform::StoredSettings::Current();
  if (!settings || settings->changeSerial() == tried_serial_) return;
  tried_serial_ = settings->changeSerial();
  ShowSaveResult(settings->Save());
}

void MainManager::ShowSaveResult(bool saved) {
  if (saved == !save_failing_) return;
  save_failing_ = !saved;
  const auto* settings = Platform::StoredSettings::Current();
  auto* toast = Base::UI::ToastPopupUI::instance;  // none before the "UI" sub scene has loaded
  if (!toast || !toast->rootObject()) return;
  const std::string why = settings ? settings->saveProblemBrief() : std::string(Platform::TrMark("no store"));
  toast->Show(saved ? std::string(Platform::Tr("Your progress is saved again"))
                    : Platform::Format(Platform::Tr("Not saved: {0}"), std::string(Platform::Tr(why.c_str()))));
  toast->rootObject()->SetActive(true);
  toast_watch_.Init(saved ? 2.f : 5.f);
}

void MainManager::OnChangeBGM(bool change) {
  VOLLEY_PRESENT(Base::GameSoundManager::instance)->PlayBgm(change);
}

void MainManager::OnChangeFx(bool change) {
  VOLLEY_PRESENT(Base::GameSoundManager::instance)->EnableFxSound(change);
}

bool MainManager::Save(bool wait) {
  // Nothing is written before the start-up sequence has read what is stored.
  if (!started_) return false;
  auto* slots = VOLLEY_PRESENT(Info::SaveSlotManager::instance);
  if (auto* slot = slots->selectedSaveSlot()) {
    slot->SetOptionInfoText(VOLLEY_PRESENT(Info::GameOptionInfoManager::instance)->SaveToJsonText());
    if (!UserRecordsHeld()) slot->SetUserInfoText(VOLLEY_PRESENT(Info::UserInfoManager::instance)->SaveToJsonText());
  }
  saved_changes_ = CurrentChanges();
  bool saved = slots->Save();
  if (auto* settings = Platform::StoredSettings::Current()) {
    if (wait) saved = settings->Flush();
    tried_serial_ = settings->changeSerial();
  }
  ShowSaveResult(saved);
  return saved;
}

}  // namespace Client::Scene::Main

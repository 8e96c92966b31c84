#include "scene_flow/game/option_dialog.h"

#include "platform/expect.h"
#include "platform/services/player_name.h"
#include "records/base_gameoption_info.h"
#include "records/game_option_info.h"
#include "scene_flow/game/game_flow_access.h"
#include "screens/option_popup_ui.h"

namespace Client::Scene::Game {
namespace {

// The options are read at start-up, before any page can open the dialog.
Info::BaseGameoptionInfo* Options() { return VOLLEY_PRESENT(Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance); }

}  // namespace

void OpenOptionDialog() {
  auto* popup = Access::OpenPopup<UI::OptionPopupUI>(UI::PopupUIType::Option);
  if (!popup) return;
  popup->onSoundOnOff = [](bool on) {
    Options()->SetFx(on);
  };
  popup->onVibrationOnOff = [](bool on) {
    Options()->SetViaration(on);
  };
  // The music stops or starts at once: the record's change reaches the sound player.
  popup->onMusicOnOff = [](bool on) {
    Options()->SetBgm(on);
  };
  popup->onReduceMotionOnOff = [](bool on) {
    Options()->SetReduceMotion(on);
  };
  // The name is kept in the store at once; the ranking client sends it when it can.
  popup->onNameSubmit = [popup](const std::string& given) {
    // Only looked at, or left as it was: nothing to keep (an empty field is no refusal then).
    if (given == Platform::Services::StoredPlayerName()) return popup->ShowNameResult(given, "");
    std::string error;
    const std::string kept = Platform::Services::KeepPlayerName(given, &error);
    popup->ShowNameResult(kept, error);
  };
  popup->onClose = [] { Access::ClosePopup(UI::PopupUIType::Option); };
}

}  // namespace Client::Scene::Game

#include "scene_flow/game/option_dialog.h"

#include "platform/expect.h"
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
  popup->onClose = [] { Access::ClosePopup(UI::PopupUIType::Option); };
}

}  // namespace Client::Scene::Game

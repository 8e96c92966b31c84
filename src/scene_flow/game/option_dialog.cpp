#include "scene_flow/game/option_dialog.h"

#include "records/base_gameoption_info.h"
#include "records/game_option_info.h"
#include "scene_flow/game/game_flow_access.h"
#include "screens/option_popup_ui.h"

namespace Client::Scene::Game {

void OpenOptionDialog() {
  auto* popup = Access::OpenPopup<UI::OptionPopupUI>(UI::PopupUIType::Option);
  if (!popup) return;
  popup->onSoundOnOff = [](bool on) {
    if (Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance) options->SetFx(on);
  };
  popup->onVibrationOnOff = [](bool on) {
    if (Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance)
      options->SetViaration(on);
  };
  // The music stops or starts at once: the record's change reaches the sound player.
  popup->onMusicOnOff = [](bool on) {
    if (Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance) options->SetBgm(on);
  };
  popup->onReduceMotionOnOff = [](bool on) {
    if (Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance)
      options->SetReduceMotion(on);
  };
  popup->onClose = [] { Access::ClosePopup(UI::PopupUIType::Option); };
}

}  // namespace Client::Scene::Game

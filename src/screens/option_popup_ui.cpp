#include "screens/option_popup_ui.h"

#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/translation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "records/base_gameoption_info.h"
#include "screens/popup_layout.h"
#include "screens/ui_kit.h"

namespace Client::UI {

void Option_MenuItemUI::Init(bool on_off) {
  if (on_off)
    onReadyOn.Raise();
  else
    onReadyOff.Raise();
}

void Option_MenuItemUI::OnOptionToggle(bool toggle) {
  if (toggle)
    onToggleOn.Raise();
  else
    onToggleOff.Raise();
  onChangeToggle.Raise(toggle);
}

void Option_MenuUI::SetRows(Option_MenuItemUI* sound, Option_MenuItemUI* vibration, Option_MenuItemUI* music,
                            Option_MenuItemUI* reduce_motion) {
  sound_ui_.Reset(sound);
  vibration_ui_.Reset(vibration);
  music_ui_.Reset(music);
  reduce_motion_ui_.Reset(reduce_motion);
}

void Option_MenuUI::Init() {
  const Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance;
  if (!options) return;
  if (Option_MenuItemUI* sound = sound_ui_.get()) sound->Init(options->isFx());
  if (Option_MenuItemUI* vibration = vibration_ui_.get()) vibration->Init(options->isVibration());
  if (Option_MenuItemUI* music = music_ui_.get()) music->Init(options->isBgm());
  if (Option_MenuItemUI* reduce = reduce_motion_ui_.get()) reduce->Init(options->isReduceMotion());
}

void OptionPopupUI::Active(const Base::Params&) {
  SetActive(true);
  if (Option_MenuUI* menu = menu_ui_.get()) menu->Init();
}

void OptionPopupUI::Deactive() {
  if (Option_MenuUI* menu = menu_ui_.get()) menu->UnInit();
  SetActive(false);
}

namespace {

constexpr float kPanelHeight = 900;

// A row: the option's icon and name, and its switch on the right. The switch position and
// the icon follow the row's ready and toggle reports.
Option_MenuItemUI& BuildRow(Platform::GameObject& panel, std::string name, std::string_view title,
                            std::string_view icon_on, std::string_view icon_off, float y) {
  auto& rect = Kit::Node(panel, std::move(name), {520, 104}, {0, y});
  Platform::GameObject& object = rect.gameObject();
  auto& row = object.AddComponent<Option_MenuItemUI>();
  Platform::Image& icon = Kit::Picture(object, "Icon", icon_on, {72, 72}, {-260 + 36, 0});
  Kit::Label(object, "Title", title, Style::kBody, {280, 72}, {-260 + 96 + 140, 0}, Platform::TextAnchor::MiddleLeft);
  Platform::Toggle& toggle = Kit::Switch(object, "Switch", {260 - 64, 0});

  const Platform::Sprite on = Platform::Sprite::Load(icon_on);
  const Platform::Sprite off = Platform::Sprite::Load(icon_off);
  auto show = [&toggle, &icon, on, off](bool value, bool move_switch) {
    if (move_switch) toggle.SetIsOnWithoutNotify(value);
    icon.SetSprite(value ? on : off);
  };
  row.onReadyOn.Add([show] { show(true, true); });
  row.onReadyOff.Add([show] { show(false, true); });
  row.onToggleOn.Add([show] { show(true, false); });
  row.onToggleOff.Add([show] { show(false, false); });
  toggle.onValueChanged.Add(&row, &Option_MenuItemUI::OnOptionToggle);
  return row;
}

}  // namespace

OptionPopupUI& OptionPopupUI::Build(Platform::GameObject& parent) {
  constexpr Platform::Vec2 kPanel{Style::kPopupWidth, kPanelHeight};
  const PopupFrame frame = BuildPopupFrame(parent, "OptionPopupUI", kPanel, Platform::Tr("OPTIONS"));
  auto& popup = frame.root->AddComponent<OptionPopupUI>();
  Platform::GameObject& panel = frame.panel->gameObject();

  auto& menu_rect = Kit::Node(panel, "Option_MenuUI", {520, 360}, {0, 70});
  auto& menu = menu_rect.gameObject().AddComponent<Option_MenuUI>();
  auto& sound = BuildRow(menu_rect.gameObject(), "Sound", Platform::Tr("Sound"), Style::kIconSoundOn, Style::kIconSoundOff, 120);
  auto& music = BuildRow(menu_rect.gameObject(), "Music", Platform::Tr("Music"), Style::kIconMusicOn, Style::kIconMusicOff, 0);
  auto& vibration =
      BuildRow(menu_rect.gameObject(), "Vibration", Platform::Tr("Vibration"), Style::kIconVibration, Style::kIconVibrationOff, -120);
  auto& reduce = BuildRow(menu_rect.gameObject(), "ReduceMotion", Platform::Tr("Reduce motion"), Style::kIconMotionCalm,
                          Style::kIconMotion, -298);
  menu.SetRows(&sound, &vibration, &music, &reduce);
  reduce.onChangeToggle.Add(&popup, &OptionPopupUI::OnReduceMotionOnOff);
  sound.onChangeToggle.Add(&popup, &OptionPopupUI::OnSoundOnOff);
  music.onChangeToggle.Add(&popup, &OptionPopupUI::OnMusicOnOff);
  vibration.onChangeToggle.Add(&popup, &OptionPopupUI::OnVibrationOnOff);
  Kit::Label(panel, "VibrationNote", Platform::Tr(kVibrationNote), Style::kSmall, {520, 70}, {0, -135});

  Kit::WideButton(panel, "CloseButton", Kit::ButtonStyle::Danger, Platform::Tr("CLOSE"), Style::kIconClose,
                  {0, -kPanelHeight / 2 + 56 + Style::kButtonHeight / 2})
      .button->onClick.Add(&popup, &OptionPopupUI::OnCloseClick);

  popup.SetMenu(&menu);
  return popup;
}

}  // namespace Client::UI

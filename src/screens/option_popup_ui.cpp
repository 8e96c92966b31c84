/*
 * Connects the option switches and the player name field to the popup. On opening, Active reads
 * the stored options and name into the controls without reporting them as changes. A player's
 * toggle goes from the switch to its row, which updates its icon and then reports to the popup. A
 * submitted name goes to the popup as well, and its outcome comes back through ShowNameResult to
 * the line under the field. Build makes these connections once.
 */
#include "screens/option_popup_ui.h"

#include "platform/engine.h"
#include "platform/render/sprite.h"
#include "platform/services/player_name.h"
#include "platform/services/ranking_client.h"
#include "platform/translation.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "records/base_gameoption_info.h"
#include "screens/popup_layout.h"
#include "screens/ui_kit.h"

namespace Client::UI {

// Shows a stored value. It raises the ready events and not onChangeToggle, so opening the popup
// does not look like the player changing an option.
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
  // Raised last, so the row's icon has already changed when the popup's handler runs.
  onChangeToggle.Raise(toggle);
}

void Option_NameUI::SetParts(Platform::TextField* field, Platform::Image* outline, Platform::Text* status) {
  field_.Reset(field);
  outline_.Reset(outline);
  status_.Reset(status);
}

void Option_NameUI::Init(bool reduce_motion) {
  // A refusal from an earlier opening is dropped, and the stored name replaces whatever was left
  // typed in the field.
  refused_ = false;
  SetReduceMotion(reduce_motion);
  if (Platform::TextField* field = field_.get()) field->SetText(Platform::Services::StoredPlayerName());
  Update();
}

void Option_NameUI::SetReduceMotion(bool reduce_motion) {
  // A blinking caret is motion too, so it follows the same option.
  if (Platform::TextField* field = field_.get()) field->SetCaretBlink(!reduce_motion);
}

void Option_NameUI::ShowResult(const std::string& kept, const std::string& error) {
  // An empty error means success. On a refusal the typed text stays in the field to be corrected;
  // on success the field takes `kept`, and Update chooses the line to show.
  refused_ = !error.empty();
  if (refused_) {
    ShowStatus(std::string(Platform::Tr(kNotSaved)) + error, true);
    return;
  }
  if (Platform::TextField* field = field_.get()) field->SetText(kept);
  Update();
}

void Option_NameUI::ShowStatus(const std::string& text, bool bad) {
  Platform::Text* status = status_.get();
  if (!status) return;
  status->SetText(text);
  // The colour is set with every text, otherwise a red refusal would tint the ordinary line after
  // it.
  status->SetColor(bad ? Style::kDanger : Style::kMutedText);
}

// Works out the outline and the status line afresh from the field, the stored name and the ranking
// client. Nothing here subscribes to the client, so a change in its state appears only when this
// runs again.
void Option_NameUI::Update() {
  Platform::TextField* field = field_.get();
  // Done before the refusal check, which may return early, so the outline follows the focus even
  // while a refusal is displayed.
  if (Platform::Image* outline = outline_.get())
    outline->SetColor(field && field->focused() ? Style::kSecondary : Style::kPanelBorder);
  // A refusal stays until the field has lost focus and holds the stored name again. If "Kite" is
  // stored and another name was refused, the message remains until the field reads "Kite" and is
  // no longer being edited.
  if (refused_) {
    // Escape put the stored name back: the refusal is over.
    if (!field || field->focused() || field->text() != Platform::Services::StoredPlayerName()) return;
    refused_ = false;
  }
  namespace Services = Platform::Services;
  // With no stored name there is nothing to report on, so the hint is shown without asking the
  // client.
  if (Services::StoredPlayerName().empty()) return ShowStatus(std::string(Platform::Tr(kHint)), false);
  const Services::RankingClient* client = Services::rankingClient();
  if (!client) return ShowStatus(std::string(Platform::Tr(kSavedHere)), false);
  using State = Services::RankingClient::NameState;
  // NotSent and Refused add the client's note to their text, and of these states only Refused is
  // drawn as bad. There is no default case: a state added without a case here would leave the
  // previous line standing.
  switch (client->nameState()) {
    case State::None:
      return ShowStatus(std::string(Platform::Tr(kHint)), false);
    case State::Waiting:
      return ShowStatus(std::string(Platform::Tr(kWaiting)), false);
    case State::Sending:
      return ShowStatus(std::string(Platform::Tr(kSending)), false);
    case State::Sent:
      return ShowStatus(std::string(Platform::Tr(kSent)), false);
    case State::NotSent:
      return ShowStatus(std::string(Platform::Tr(kNotSent)) + client->nameNote(), false);
    case State::Refused:
      return ShowStatus(std::string(Platform::Tr(kServerRefused)) + client->nameNote(), true);
  }
}

// The order of the arguments differs from the order on screen, where music stands above vibration.
// All four have the same type, so a swapped pair would compile and show the wrong option's value.
void Option_MenuUI::SetRows(Option_MenuItemUI* sound, Option_MenuItemUI* vibration, Option_MenuItemUI* music,
                            Option_MenuItemUI* reduce_motion) {
  sound_ui_.Reset(sound);
  vibration_ui_.Reset(vibration);
  music_ui_.Reset(music);
  reduce_motion_ui_.Reset(reduce_motion);
}

void Option_MenuUI::Init() {
  const Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance;
  // Without an options record the rows keep what they last showed.
  if (!options) return;
  if (Option_MenuItemUI* sound = sound_ui_.get()) sound->Init(options->isFx());
  if (Option_MenuItemUI* vibration = vibration_ui_.get()) vibration->Init(options->isVibration());
  if (Option_MenuItemUI* music = music_ui_.get()) music->Init(options->isBgm());
  if (Option_MenuItemUI* reduce = reduce_motion_ui_.get()) reduce->Init(options->isReduceMotion());
}

void OptionPopupUI::Active(const Base::Params&) {
  SetActive(true);
  // The values are read again at each opening, so changes made elsewhere in the meantime show up.
  // With no options record, reduced motion counts as off and the caret blinks.
  if (Option_MenuUI* menu = menu_ui_.get()) menu->Init();
  const Info::BaseGameoptionInfo* options = Info::GameOptionInfo<Info::BaseGameoptionInfo>::instance;
  if (Option_NameUI* name = name_ui_.get()) name->Init(options && options->isReduceMotion());
}

void OptionPopupUI::OnReduceMotionOnOff(bool on_off) {
  // The popup's own caret is changed directly, before the slot is run, so it does not depend on
  // what the slot does.
  if (Option_NameUI* name = name_ui_.get()) name->SetReduceMotion(on_off);
  RunSlot(onReduceMotionOnOff, on_off);
}

void OptionPopupUI::ShowNameResult(const std::string& kept, const std::string& error) {
  if (Option_NameUI* name = name_ui_.get()) name->ShowResult(kept, error);
}

void OptionPopupUI::Deactive() {
  if (Option_MenuUI* menu = menu_ui_.get()) menu->UnInit();
  SetActive(false);
}

namespace {

constexpr float kPanelHeight = 1120;
// The switches sit this far below the panel's middle, under the name.
constexpr float kRowsY = -110;

// A row: the option's icon and name, and its switch on the right. The switch position and
// the icon follow the row's ready and toggle reports.
Option_MenuItemUI& BuildRow(Platform::GameObject& panel, std::string name, std::string_view title,
                            std::string_view icon_on, std::string_view icon_off, float y) {
  auto& rect = Kit::Node(panel, std::move(name), {520, 104}, {0, y});
  Platform::GameObject& object = rect.gameObject();
  auto& row = object.AddComponent<Option_MenuItemUI>();
  // Across the 520-wide row the icon covers -260 to -188, the title -164 to 116, and the switch is
  // centred at 196, 64 in from the right edge.
  Platform::Image& icon = Kit::Picture(object, "Icon", icon_on, {72, 72}, {-260 + 36, 0});
  Kit::Label(object, "Title", title, Style::kBody, {280, 72}, {-260 + 96 + 140, 0}, Platform::TextAnchor::MiddleLeft);
  Platform::Toggle& toggle = Kit::Switch(object, "Switch", {260 - 64, 0});

  const Platform::Sprite on = Platform::Sprite::Load(icon_on);
  const Platform::Sprite off = Platform::Sprite::Load(icon_off);
  // The sprites are captured by value, so a toggle loads nothing. The switch and icon are captured
  // by reference and the handlers outlive this function, so both must exist as long as the row can
  // raise its events.
  auto show = [&toggle, &icon, on, off](bool value, bool move_switch) {
    // Only a ready report moves the switch; after a toggle it already stands at the new value.
    // Setting it without notifying keeps a stored value from coming back through onValueChanged as
    // a player's change.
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

// The caption, the field in its outlined box, and the line under it.
Option_NameUI& BuildName(Platform::GameObject& panel, OptionPopupUI& popup) {
  auto& rect = Kit::Node(panel, "Option_NameUI", {520, 200}, {0, 318});
  Platform::GameObject& object = rect.gameObject();
  auto& name = object.AddComponent<Option_NameUI>();
  Kit::Label(object, "Caption", Platform::Tr(Option_NameUI::kCaption), Style::kSmall, {520, 40}, {0, 74},
             Platform::TextAnchor::MiddleLeft);
  // The outline is 8 larger each way than the box over it, which leaves a rim of 4 on every side.
  // Update recolours that rim to show the focus.
  Platform::Image& outline = Kit::Sliced(object, "Outline", Style::kButtonRect, Style::kButtonRectBorder, {520, 92},
                                         {0, 4}, Style::kPanelBorder);
  Kit::Sliced(object, "Box", Style::kButtonRect, Style::kButtonRectBorder, {512, 84}, {0, 4}, Style::kCell);
  auto& field_rect = Kit::Node(object, "Field", {512, 84}, {0, 4});
  auto& field = field_rect.gameObject().AddComponent<Platform::TextField>();
  field.SetFont(Style::kFontRegular);
  field.SetFontSize(Style::kBody.size);
  field.SetColor(Style::kText);
  field.SetPlaceholder(Platform::Tr(Option_NameUI::kPlaceholder));
  field.SetPlaceholderColor(Style::kDisabledText);
  field.SetPadding(20);
  field.SetMaxLength(Platform::Services::kMaxPlayerNameCharacters);
  // Goes to the popup and not to Option_NameUI, which only displays the result.
  field.onSubmit.Add(&popup, &OptionPopupUI::OnNameSubmit);
  Platform::Text& status = Kit::Label(object, "Status", Platform::Tr(Option_NameUI::kHint), Style::kSmall, {520, 64}, {0, -74},
                                      Platform::TextAnchor::UpperLeft);
  name.SetParts(&field, &outline, &status);
  return name;
}

}  // namespace

OptionPopupUI& OptionPopupUI::Build(Platform::GameObject& parent) {
  constexpr Platform::Vec2 kPanel{Style::kPopupWidth, kPanelHeight};
  const PopupFrame frame = BuildPopupFrame(parent, "OptionPopupUI", kPanel, Platform::Tr("OPTIONS"));
  auto& popup = frame.root->AddComponent<OptionPopupUI>();
  Platform::GameObject& panel = frame.panel->gameObject();

  popup.SetName(&BuildName(panel, popup));
  // The rows are placed from this node, centred at -40 on the panel: sound at 80, music at -40,
  // vibration at -160. Its 360 height spans those three; the reduce motion row hangs below it at
  // -338.
  auto& menu_rect = Kit::Node(panel, "Option_MenuUI", {520, 360}, {0, 70 + kRowsY});
  auto& menu = menu_rect.gameObject().AddComponent<Option_MenuUI>();
  auto& sound = BuildRow(menu_rect.gameObject(), "Sound", Platform::Tr("Sound"), Style::kIconSoundOn, Style::kIconSoundOff, 120);
  auto& music = BuildRow(menu_rect.gameObject(), "Music", Platform::Tr("Music"), Style::kIconMusicOn, Style::kIconMusicOff, 0);
  auto& vibration =
      BuildRow(menu_rect.gameObject(), "Vibration", Platform::Tr("Vibration"), Style::kIconVibration, Style::kIconVibrationOff, -120);
  auto& reduce = BuildRow(menu_rect.gameObject(), "ReduceMotion", Platform::Tr("Reduce motion"), Style::kIconMotionCalm,
                          Style::kIconMotion, -298);
  // Lets the menu's Init give each row its stored value at every opening; a row not handed over
  // would miss it.
  menu.SetRows(&sound, &vibration, &music, &reduce);
  reduce.onChangeToggle.Add(&popup, &OptionPopupUI::OnReduceMotionOnOff);
  sound.onChangeToggle.Add(&popup, &OptionPopupUI::OnSoundOnOff);
  music.onChangeToggle.Add(&popup, &OptionPopupUI::OnMusicOnOff);
  vibration.onChangeToggle.Add(&popup, &OptionPopupUI::OnVibrationOnOff);
  // A child of the panel and not of the menu node, so its y of -245 is the panel's own. That puts
  // it in the gap between the vibration row and the reduce motion row.
  Kit::Label(panel, "VibrationNote", Platform::Tr(kVibrationNote), Style::kSmall, {520, 70}, {0, -135 + kRowsY});

  Kit::WideButton(panel, "CloseButton", Kit::ButtonStyle::Danger, Platform::Tr("CLOSE"), Style::kIconClose,
                  {0, -kPanelHeight / 2 + 56 + Style::kButtonHeight / 2})
      .button->onClick.Add(&popup, &OptionPopupUI::OnCloseClick);

  // Active and Deactive reach the rows through this handle, so without it the switches would not
  // take the stored options.
  popup.SetMenu(&menu);
  return popup;
}

}  // namespace Client::UI

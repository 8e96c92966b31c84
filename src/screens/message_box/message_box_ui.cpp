/*
 * Shows one message at a time from a set of settings that lasts for that message only. A caller
 * fills in the settings and callbacks, then calls Show, which switches in the right panels and
 * copies the settings to them. A button click or a key ends in OnConfirmClick or OnCancelClick,
 * which close the box, raise the matching event and clear both. Build makes the whole tree once,
 * and afterwards only its parts are switched on and off.
 */
#include "screens/message_box/message_box_ui.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_kit.h"

namespace Client::UI {

using namespace MessageBox;

void MessageBoxUI::SetUp(Platform::GameObject* game_root, Platform::GameObject* disable_obj,
                         MessageBox_ContentUI* content, MessageBox_MenuUI* menu) {
  game_root_.Reset(game_root);
  disable_obj_.Reset(disable_obj);
  content_ui_.Reset(content);
  menu_ui_.Reset(menu);
}

// Looks at the box root, not at this component's own object, which Build leaves active while the
// box is closed. Without a root the box counts as closed, so keys pass it by.
bool MessageBoxUI::IsShow() const {
  const Platform::GameObject* root = game_root_.get();
  return root && root->activeSelf();
}

void MessageBoxUI::Show(std::string_view message, MenuType menu_type) {
  if (Platform::GameObject* dim = disable_obj_.get()) dim->SetActive(true);
  if (Platform::GameObject* root = game_root_.get()) root->SetActive(true);
  RefreshContentUI(message);
  // Must come before the two button steps: they write to the active button panel, which this call
  // chooses. Setters called after Show change only the settings, not what is on screen, until a
  // refresh step runs.
  RefreshButtonUI(menu_type);
  RefreshButtonConfirm();
  RefreshButtonCancel();
}

void MessageBoxUI::Close() {
  if (Platform::GameObject* root = game_root_.get()) root->SetActive(false);
  if (Platform::GameObject* dim = disable_obj_.get()) dim->SetActive(false);
  // Keeps one message's look out of the next: a red "Quit" button is followed by a plain "OK"
  // unless the next caller asks for red again. The callbacks are left alone here because the click
  // handlers raise them after closing.
  setting_.Copy(default_setting_);
}

void MessageBoxUI::OnConfirmClick() {
  // Closing first means that a callback already finds the box hidden and the settings back at
  // their defaults.
  Close();
  if (!onConfirmOnce.Empty()) onConfirmOnce.Raise();
  ResetCallBack();
}

void MessageBoxUI::OnCancelClick() {
  Close();
  onCancelOnce.Raise();
  ResetCallBack();
}

void MessageBoxUI::ResetCallBack() {
  // Both events are cleared whichever button was pressed; otherwise the unused callback would
  // still be waiting when a later message is answered.
  onConfirmOnce.Clear();
  onCancelOnce.Clear();
}

void MessageBoxUI::RefreshContentUI(std::string_view message) {
  if (MessageBox_ContentUI* content = content_ui_.get()) {
    content->ActiveContentUI(setting_.contentType);
    content->SetContentText(message);
  }
}

void MessageBoxUI::RefreshButtonUI(MenuType type) {
  if (MessageBox_MenuUI* menu = menu_ui_.get()) menu->ActiveMenuUI(type);
}

void MessageBoxUI::RefreshButtonConfirm() {
  if (MessageBox_MenuUI* menu = menu_ui_.get()) {
    menu->SetConfirmText(setting_.confirmText);
    menu->SetConfirmIcon(setting_.confirmIcon);
    // Passed on even when false, since the same button may have been painted red by the message
    // before.
    menu->SetConfirmDanger(setting_.confirmDanger);
  }
}

void MessageBoxUI::RefreshButtonCancel() {
  // On the one-button panel these calls find no cancel button and have no effect.
  if (MessageBox_MenuUI* menu = menu_ui_.get()) {
    menu->SetCancelText(setting_.cancelText);
    menu->SetCancelIcon(setting_.cancelIcon);
  }
}

void MessageBoxUI::OnDestroy() {
  // If another box has taken over as the instance since, it must stay registered when this one
  // goes.
  if (instance == this) instance = nullptr;
}

// ---- the look

namespace {

constexpr Platform::Vec2 kPanel{Style::kPopupWidth, 480};
// Measured from the panel's centre: -240 is its bottom edge, and the button's lower edge stands 56
// above that.
constexpr float kButtonsY = -kPanel.y / 2 + 56 + Style::kButtonHeight / 2;
// Icons are drawn from 96-pixel pictures; on a button they stand at the style's icon size.
constexpr float kIconScale = Style::kIconOnButton / 96;

MessageBox_ButtonUI& BuildButton(Platform::GameObject& panel, std::string name, Kit::ButtonStyle style, float x,
                                 float width, void (MessageBoxUI::*handler)(), MessageBoxUI& box) {
  // A click travels from the styled button to OnButtonClick, which raises onButtonClick, which
  // calls the handler on the box. The label starts empty because Show fills it from the settings.
  const Kit::StyledButton styled =
      Kit::WideButton(panel, std::move(name), style, "", {}, {x, 0}, {width, Style::kButtonHeight});
  Platform::GameObject& face = styled.face->gameObject();
  // The icon sits before the label's centre; hidden until a message gives it a picture.
  Platform::Image& icon = Kit::Picture(face, "Icon", {}, {96, 96}, {-width / 2 + 40 + Style::kIconOnButton / 2, 4},
                                       Kit::LabelColor(style));
  // Scaled rather than resized, because SetIconImage puts the size back to the picture's own
  // pixels with every new icon. The scale survives that.
  icon.transform().SetLocalScale({kIconScale, kIconScale, 1});
  icon.gameObject().SetActive(false);
  auto& button = face.AddComponent<MessageBox_ButtonUI>();
  // Takes the face and label as styled above, so the colours of this style become the ones
  // SetDanger(false) returns to.
  button.SetUp(styled.label, &icon, styled.face);
  styled.button->onClick.Add(&button, &MessageBox_ButtonUI::OnButtonClick);
  button.onButtonClick.Add(&box, handler);
  return button;
}

}  // namespace

MessageBoxUI& MessageBoxUI::Build(Platform::GameObject& parent) {
  Platform::GameObject& root = Kit::FullScreen(parent, "MessageBoxUI").gameObject();
  auto& box = root.AddComponent<MessageBoxUI>();
  Platform::Image& dim = Kit::Dim(root, "Disable");
  Platform::Image& panel = Kit::Panel(root, "Box", kPanel);
  // The panel body sits under the box root, which also holds its shadow.
  Platform::GameObject& box_root = panel.transform().parent()->gameObject();

  auto& content = Kit::Node(panel.gameObject(), "MessageBox_ContentUI", {520, 260}, {0, 64})
                      .gameObject()
                      .AddComponent<MessageBox_ContentUI>();
  auto& normal_rect = Kit::Node(content.gameObject(), "Normal", {520, 260});
  Platform::Text& text = Kit::Label(normal_rect.gameObject(), "Text", "", Style::kBody, {520, 260});
  text.SetWrap(true);
  auto& normal = normal_rect.gameObject().AddComponent<MessageBox_ContentTypeUI>();
  normal.SetUp(ContentType::Normal, &text);
  content.AddContentType(&normal);
  // Panels start hidden because the switch hides only the panel it has recorded as shown; one left
  // active here would stay on screen beside another.
  normal_rect.gameObject().SetActive(false);

  auto& menu = Kit::Node(panel.gameObject(), "MessageBox_MenuUI", {520, Style::kButtonHeight}, {0, kButtonsY})
                   .gameObject()
                   .AddComponent<MessageBox_MenuUI>();
  {
    auto& ok_rect = Kit::Node(menu.gameObject(), "Ok", {520, Style::kButtonHeight});
    auto& confirm = BuildButton(ok_rect.gameObject(), "ConfirmButton", Kit::ButtonStyle::Primary, 0,
                                Style::kWideButtonWidth, &MessageBoxUI::OnConfirmClick, box);
    auto& ok = ok_rect.gameObject().AddComponent<MessageBox_MenuTypeUI>();
    // No cancel button on this panel, though Escape still runs OnCancelClick through the key
    // dispatch.
    ok.SetUp(MenuType::Ok, &confirm, nullptr);
    menu.AddMenuType(&ok);
    ok_rect.gameObject().SetActive(false);
  }
  {
    // The two buttons and the gap fill the 520 width. If the gap were 20, each button would be 250
    // wide and centred at -135 and 135, covering -260 to -10 and 10 to 260.
    constexpr float kHalf = (520 - Style::kButtonGap) / 2;
    auto& both_rect = Kit::Node(menu.gameObject(), "Ok_Cancel", {520, Style::kButtonHeight});
    auto& cancel = BuildButton(both_rect.gameObject(), "CancelButton", Kit::ButtonStyle::Secondary,
                               -(kHalf + Style::kButtonGap) / 2, kHalf, &MessageBoxUI::OnCancelClick, box);
    auto& confirm = BuildButton(both_rect.gameObject(), "ConfirmButton", Kit::ButtonStyle::Primary,
                                (kHalf + Style::kButtonGap) / 2, kHalf, &MessageBoxUI::OnConfirmClick, box);
    auto& both = both_rect.gameObject().AddComponent<MessageBox_MenuTypeUI>();
    both.SetUp(MenuType::Ok_Cancel, &confirm, &cancel);
    menu.AddMenuType(&both);
    both_rect.gameObject().SetActive(false);
  }

  box.SetUp(&box_root, &dim.gameObject(), &content, &menu);
  // Box and dim layer start hidden, so IsShow is false until the first Show.
  box_root.SetActive(false);
  dim.gameObject().SetActive(false);
  return box;
}

}  // namespace Client::UI

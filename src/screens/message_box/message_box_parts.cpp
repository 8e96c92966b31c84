/*
 * Passes the look of a message down to whichever panels are switched in. The two area classes keep
 * a list of panels and a handle to the shown one; activating a type changes that handle, and the
 * text, icon and danger setters reach only the panel it points to. The type must therefore be
 * activated before anything is set. Button panels forward to their buttons, which change the
 * label, icon and colours.
 */
#include "screens/message_box/message_box_parts.h"

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/ui_kit.h"

namespace Client::UI::MessageBox {
namespace {

// Switches a list of panels to the first of `type`: the shown panel stays when it is of that
// type already; otherwise it is hidden and the new one (if any) shown.
template <typename Panel, typename Type, typename TypeOf>
void Switch(const std::vector<Platform::Handle<Panel>>& list, Platform::Handle<Panel>& shown, Type type, TypeOf type_of) {
  // The current panel is not touched again when its type already matches, so it is expected to be
  // active still.
  if (Panel* current = shown.get(); current && type_of(*current) == type) return;
  if (Panel* current = shown.get()) current->SetActive(false);
  // Cleared before the search, so if no panel has the type nothing stays recorded as shown and
  // later setters do nothing.
  shown.Reset();
  for (const auto& handle : list) {
    Panel* panel = handle.get();
    // The first match wins: a second panel added with the same type is never shown.
    if (panel && type_of(*panel) == type) {
      shown.Reset(panel);
      panel->SetActive(true);
      return;
    }
  }
}

}  // namespace

// ---- button

void MessageBox_ButtonUI::SetUp(Platform::Text* text, Platform::Image* icon, Platform::Image* face) {
  button_text_.Reset(text);
  button_icon_.Reset(icon);
  button_face_.Reset(face);
  // The button's own colours are read here, once, so SetUp must run while it still has its normal
  // look; run on a red button, it would record red as its own. Without both a face and a label,
  // SetDanger leaves the button as it is.
  own_face_known_ = face != nullptr && text != nullptr;
  if (own_face_known_) {
    own_face_ = face->color();
    own_label_ = text->color();
  }
}

void MessageBox_ButtonUI::SetDanger(bool danger) {
  Platform::Image* face = button_face_.get();
  if (!face || !own_face_known_) return;
  // The normal colour comes from what SetUp stored, not from the present face, so repeated calls
  // with the same value change nothing and false always brings the first look back.
  face->SetColor(danger ? Kit::FaceColor(Kit::ButtonStyle::Danger) : own_face_);
  if (Platform::Text* label = button_text_.get())
    label->SetColor(danger ? Kit::LabelColor(Kit::ButtonStyle::Danger) : own_label_);
}

void MessageBox_ButtonUI::SetButtonText(std::string_view text) {
  if (Platform::Text* label = button_text_.get()) label->SetText(text);
}

void MessageBox_ButtonUI::ShowIcon(bool show) {
  if (Platform::Image* icon = button_icon_.get()) icon->gameObject().SetActive(show);
}

void MessageBox_ButtonUI::SetIconImage(const Platform::Sprite& icon) {
  if (Platform::Image* image = button_icon_.get()) {
    image->SetSprite(icon);
    // Must follow SetSprite, since the native size is that of the sprite now set.
    image->SetNativeSize();
  }
}

// ---- button panel

void MessageBox_MenuTypeUI::SetUp(MenuType type, MessageBox_ButtonUI* confirm, MessageBox_ButtonUI* cancel) {
  menu_type_ = type;
  confirm_button_ui_.Reset(confirm);
  cancel_button_ui_.Reset(cancel);
}

void MessageBox_MenuTypeUI::SetConfirmText(std::string_view text) {
  if (MessageBox_ButtonUI* button = confirm_button_ui_.get()) button->SetButtonText(text);
}

// A panel built with one button has no cancel button, and the text is then dropped.
void MessageBox_MenuTypeUI::SetCancelText(std::string_view text) {
  if (MessageBox_ButtonUI* button = cancel_button_ui_.get()) button->SetButtonText(text);
}

void MessageBox_MenuTypeUI::SetIcon(MessageBox_ButtonUI* button, const Platform::Sprite& icon) {
  if (!button) return;
  // Panels are reused between messages, so an empty sprite has to hide the icon left by an earlier
  // one.
  button->ShowIcon(static_cast<bool>(icon));
  button->SetIconImage(icon);
}

void MessageBox_MenuTypeUI::SetConfirmIcon(const Platform::Sprite& icon) { SetIcon(confirm_button_ui_.get(), icon); }

void MessageBox_MenuTypeUI::SetCancelIcon(const Platform::Sprite& icon) { SetIcon(cancel_button_ui_.get(), icon); }

void MessageBox_MenuTypeUI::SetConfirmDanger(bool danger) {
  if (MessageBox_ButtonUI* button = confirm_button_ui_.get()) button->SetDanger(danger);
}

// ---- button area

void MessageBox_MenuUI::ActiveMenuUI(MenuType type) {
  // Going from Ok to Ok_Cancel hides the one-button panel and shows the other. The new panel still
  // carries the texts and icons of its last use until they are set again.
  Switch(menu_type_list_, actived_menu_ui_, type, [](const MessageBox_MenuTypeUI& p) { return p.menuType(); });
}

void MessageBox_MenuUI::SetConfirmText(std::string_view text) {
  if (MessageBox_MenuTypeUI* panel = actived_menu_ui_.get()) panel->SetConfirmText(text);
}

void MessageBox_MenuUI::SetCancelText(std::string_view text) {
  if (MessageBox_MenuTypeUI* panel = actived_menu_ui_.get()) panel->SetCancelText(text);
}

void MessageBox_MenuUI::SetConfirmIcon(const Platform::Sprite& icon) {
  if (MessageBox_MenuTypeUI* panel = actived_menu_ui_.get()) panel->SetConfirmIcon(icon);
}

void MessageBox_MenuUI::SetCancelIcon(const Platform::Sprite& icon) {
  if (MessageBox_MenuTypeUI* panel = actived_menu_ui_.get()) panel->SetCancelIcon(icon);
}

void MessageBox_MenuUI::SetConfirmDanger(bool danger) {
  if (MessageBox_MenuTypeUI* panel = actived_menu_ui_.get()) panel->SetConfirmDanger(danger);
}

// ---- text

void MessageBox_ContentTypeUI::SetUp(ContentType type, Platform::Text* text) {
  content_type_ = type;
  content_text_.Reset(text);
}

void MessageBox_ContentTypeUI::SetText(std::string_view message) {
  if (Platform::Text* text = content_text_.get()) text->SetText(message);
}

void MessageBox_ContentUI::ActiveContentUI(ContentType type) {
  Switch(content_ui_list_, actived_content_ui_, type, [](const MessageBox_ContentTypeUI& p) { return p.contentType(); });
}

void MessageBox_ContentUI::SetContentText(std::string_view message) {
  // With no panel active the message is dropped, so ActiveContentUI has to come first.
  if (MessageBox_ContentTypeUI* panel = actived_content_ui_.get()) panel->SetText(message);
}

}  // namespace Client::UI::MessageBox

#pragma once
// The parts of the message box: text panels (one per content type) and button panels (one
// per menu type), each switched in by type; buttons with a label and an optional icon.
// A panel or button the scene does not provide is skipped without error.
#include <string_view>
#include <vector>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/math.h"
#include "platform/handle.h"
#include "platform/render/sprite.h"
#include "screens/message_box/message_box_types.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Client::UI::MessageBox {

class MessageBox_ButtonUI : public Base::MonoCache {
 public:
  Platform::Event<> onButtonClick;

  void SetUp(Platform::Text* text, Platform::Image* icon, Platform::Image* face = nullptr);
  void SetButtonText(std::string_view text);
  void ShowIcon(bool show);
  // The icon picture shows `icon` at the icon's own pixel size.
  void SetIconImage(const Platform::Sprite& icon);
  // Paints the button as the one that does something that cannot be undone (red), or back
  // in its own colour.
  void SetDanger(bool danger);
  void OnButtonClick() { onButtonClick.Raise(); }

  Platform::Text* buttonText() const { return button_text_.get(); }
  Platform::Image* buttonIcon() const { return button_icon_.get(); }

 private:
  Platform::Handle<Platform::Text> button_text_;
  Platform::Handle<Platform::Image> button_icon_;
  Platform::Handle<Platform::Image> button_face_;
  Platform::Color own_face_{};
  Platform::Color own_label_{};
  bool own_face_known_ = false;
};

class MessageBox_MenuTypeUI : public Base::MonoCache {
 public:
  void SetUp(MenuType type, MessageBox_ButtonUI* confirm, MessageBox_ButtonUI* cancel);
  MenuType menuType() const { return menu_type_; }

  void SetConfirmText(std::string_view text);
  void SetCancelText(std::string_view text);
  // The button's icon shows exactly when `icon` is a picture.
  void SetConfirmIcon(const Platform::Sprite& icon);
  void SetCancelIcon(const Platform::Sprite& icon);
  void SetConfirmDanger(bool danger);

  MessageBox_ButtonUI* confirmButton() const { return confirm_button_ui_.get(); }
  MessageBox_ButtonUI* cancelButton() const { return cancel_button_ui_.get(); }

 private:
  static void SetIcon(MessageBox_ButtonUI* button, const Platform::Sprite& icon);

  MenuType menu_type_ = MenuType::Ok;
  Platform::Handle<MessageBox_ButtonUI> confirm_button_ui_;
  Platform::Handle<MessageBox_ButtonUI> cancel_button_ui_;
};

class MessageBox_MenuUI : public Base::MonoCache {
 public:
  void AddMenuType(MessageBox_MenuTypeUI* panel) { menu_type_list_.emplace_back(panel); }

  // Shows the first panel of that type (hiding the one shown); none when there is none.
  void ActiveMenuUI(MenuType type);
  void SetConfirmText(std::string_view text);
  void SetCancelText(std::string_view text);
  void SetConfirmIcon(const Platform::Sprite& icon);
  void SetCancelIcon(const Platform::Sprite& icon);
  void SetConfirmDanger(bool danger);

  MessageBox_MenuTypeUI* activedMenuUI() const { return actived_menu_ui_.get(); }

  // Scene-editing aid; nothing reads it at run time.
  bool auto_setting_ = false;

 private:
  std::vector<Platform::Handle<MessageBox_MenuTypeUI>> menu_type_list_;
  Platform::Handle<MessageBox_MenuTypeUI> actived_menu_ui_;
};

class MessageBox_ContentTypeUI : public Base::MonoCache {
 public:
  void SetUp(ContentType type, Platform::Text* text);
  ContentType contentType() const { return content_type_; }
  void SetText(std::string_view message);
  Platform::Text* contentText() const { return content_text_.get(); }

 private:
  ContentType content_type_ = ContentType::Normal;
  Platform::Handle<Platform::Text> content_text_;
};

class MessageBox_ContentUI : public Base::MonoCache {
 public:
  void AddContentType(MessageBox_ContentTypeUI* panel) { content_ui_list_.emplace_back(panel); }

  void ActiveContentUI(ContentType type);
  // Puts the text into the panel shown, if any.
  void SetContentText(std::string_view message);

  MessageBox_ContentTypeUI* activedContentUI() const { return actived_content_ui_.get(); }

  bool auto_setting_ = false;

 private:
  std::vector<Platform::Handle<MessageBox_ContentTypeUI>> content_ui_list_;
  Platform::Handle<MessageBox_ContentTypeUI> actived_content_ui_;
};

}  // namespace Client::UI::MessageBox

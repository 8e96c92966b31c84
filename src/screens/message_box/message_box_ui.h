#pragma once
// The message box: a short text with one or two buttons over a dim layer. There is one;
// showing a message while another is open replaces it. The callbacks added for a message
// run once, for the button pressed; the other button's are dropped.
#include <string>
#include <string_view>

#include "core/mono_cache.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/render/sprite.h"
#include "platform/translation.h"
#include "screens/message_box/message_box_parts.h"

namespace Platform {
class GameObject;
}

namespace Client::UI {

class MessageBoxUI : public Base::MonoCache {
 public:
  using ContentType = MessageBox::ContentType;
  using MenuType = MessageBox::MenuType;

  // What one message looks like; every message starts from the defaults.
  struct Setting {
    ContentType contentType = ContentType::Normal;
    std::string confirmText{Platform::Tr("OK")};
    std::string cancelText{Platform::Tr("Cancel")};
    Platform::Sprite confirmIcon;
    Platform::Sprite cancelIcon;
    // The confirm button does what cannot be taken back (quitting): drawn red.
    bool confirmDanger = false;
    void Copy(const Setting& setting) { *this = setting; }
  };

  inline static MessageBoxUI* instance = nullptr;
  static bool IsValid() { return instance != nullptr; }

  Platform::Event<> onConfirmOnce;
  Platform::Event<> onCancelOnce;

  // The box built as the game shows it, closed, under `parent`.
  static MessageBoxUI& Build(Platform::GameObject& parent);

  void SetUp(Platform::GameObject* game_root, Platform::GameObject* disable_obj, MessageBox::MessageBox_ContentUI* content,
             MessageBox::MessageBox_MenuUI* menu);

  bool IsShow() const;

  ContentType contentType() const { return setting_.contentType; }
  void SetContentType(ContentType type) { setting_.contentType = type; }
  const std::string& confirmText() const { return setting_.confirmText; }
  void SetConfirmText(std::string_view text) { setting_.confirmText.assign(text); }
  const std::string& cancelText() const { return setting_.cancelText; }
  void SetCancelText(std::string_view text) { setting_.cancelText.assign(text); }
  const Platform::Sprite& confirmIcon() const { return setting_.confirmIcon; }
  void SetConfirmIcon(Platform::Sprite icon) { setting_.confirmIcon = std::move(icon); }
  const Platform::Sprite& cancelIcon() const { return setting_.cancelIcon; }
  void SetCancelIcon(Platform::Sprite icon) { setting_.cancelIcon = std::move(icon); }
  bool confirmDanger() const { return setting_.confirmDanger; }
  void SetConfirmDanger(bool danger) { setting_.confirmDanger = danger; }

  // Opens the box with `message` and the buttons of `menu_type`, drawn from the settings.
  void Show(std::string_view message, MenuType menu_type);
  // Hides the box and puts the default settings back.
  void Close();
  void OnConfirmClick();
  void OnCancelClick();
  void ResetCallBack();

  // The steps of Show.
  void RefreshContentUI(std::string_view message);
  void RefreshButtonUI(MenuType type);
  void RefreshButtonConfirm();
  void RefreshButtonCancel();

  Platform::GameObject* gameRoot() const { return game_root_.get(); }
  MessageBox::MessageBox_ContentUI* contentUI() const { return content_ui_.get(); }
  MessageBox::MessageBox_MenuUI* menuUI() const { return menu_ui_.get(); }

 protected:
  void Awake() override { instance = this; }
  void OnDestroy() override;

 private:
  Platform::Handle<Platform::GameObject> game_root_;
  Platform::Handle<Platform::GameObject> disable_obj_;
  Platform::Handle<MessageBox::MessageBox_ContentUI> content_ui_;
  Platform::Handle<MessageBox::MessageBox_MenuUI> menu_ui_;
  const Setting default_setting_{};
  Setting setting_;
};

}  // namespace Client::UI

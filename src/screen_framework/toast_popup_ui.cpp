/*
 * Hands a message to the toast's label; a label not set up or already gone makes the call a no-op.
 */
#include "screen_framework/toast_popup_ui.h"

#include "platform/ui/text.h"

namespace Client::Base::UI {

void ToastPopupUI::SetUp(Platform::GameObject* root, Platform::Text* message_text) {
  root_object_.Reset(root);
  message_text_.Reset(message_text);
}

void ToastPopupUI::Show(std::string_view message) {
  if (Platform::Text* text = message_text_.get()) text->SetText(message);
}

}  // namespace Client::Base::UI

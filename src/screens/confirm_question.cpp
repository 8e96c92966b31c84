/*
 * Puts a yes-or-no question into the shared message box, attaching the caller's action to its
 * confirm event before showing it; quitting uses the same route.
 */
#include "screens/confirm_question.h"

#include "platform/application.h"
#include "platform/translation.h"
#include "screens/message_box/message_box_types.h"
#include "screens/message_box/message_box_ui.h"

namespace Client::UI {

bool AskToConfirm(std::string_view question, std::string_view yes, std::string_view no, std::function<void()> on_yes,
                  bool yes_is_danger) {
  MessageBoxUI* box = MessageBoxUI::instance;
  if (!box) {
    if (on_yes) on_yes();
    return false;
  }
  // A question left open from before has its answers dropped with it.
  box->ResetCallBack();
  box->SetConfirmText(yes);
  box->SetCancelText(no);
  box->SetConfirmDanger(yes_is_danger);
  // Wrapped so that an empty on_yes is accepted: confirming then does nothing further.
  box->onConfirmOnce.Add([on_yes = std::move(on_yes)] {
    if (on_yes) on_yes();
  });
  box->Show(question, MessageBox::MenuType::Ok_Cancel);
  return true;
}

// The result is ignored: without a message box, the quit has already been requested.
void AskToQuit() {
  AskToConfirm(Platform::Tr("Quit Volley?"), Platform::Tr("QUIT"), Platform::Tr("STAY"), [] { Platform::Application::Quit(); }, true);
}

}  // namespace Client::UI

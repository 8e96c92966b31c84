/*
 * Puts a message into the scene's toast line and has a timer component on the toast's own object
 * switch the toast's root off when the time is up. Show, isShowing and the timer each look the
 * toast up through its static instance at every use and allow for it being null.
 */
#include "screens/toast.h"

#include <string>

#include "core/mono_cache.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "screen_framework/toast_popup_ui.h"

namespace Client::UI::Toast {

namespace {

// Hides the toast's root when its time is up; lives on the toast's own object.
class ToastTimer : public Base::MonoCache {
 public:
  void Run(float seconds) { left_ = seconds; }

 protected:
  void Update() override {
    // At zero or below the timer is idle, so one Run hides the root once and later frames do
    // nothing.
    if (left_ <= 0) return;
    left_ -= Platform::Time::unscaledDeltaTime();
    if (left_ > 0) return;
    if (auto* toast = Base::UI::ToastPopupUI::instance; toast && toast->rootObject())
      toast->rootObject()->SetActive(false);
  }

 private:
  float left_ = 0;
};

}  // namespace

bool Show(std::string_view message, float seconds) {
  Base::UI::ToastPopupUI* toast = Base::UI::ToastPopupUI::instance;
  if (!toast || !toast->rootObject()) return false;
  toast->Show(message);
  toast->rootObject()->SetActive(true);
  Platform::GameObject& holder = toast->gameObject();
  ToastTimer* timer = holder.GetComponent<ToastTimer>();
  // The timer is added once and then reused, so a new message overwrites the time left; a second
  // timer would hide that message too early.
  if (!timer) timer = &holder.AddComponent<ToastTimer>();
  timer->Run(seconds);
  return true;
}

bool isShowing() {
  const Base::UI::ToastPopupUI* toast = Base::UI::ToastPopupUI::instance;
  return toast && toast->rootObject() && toast->rootObject()->activeSelf();
}

}  // namespace Client::UI::Toast

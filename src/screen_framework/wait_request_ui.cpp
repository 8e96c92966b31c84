/*
 * Keeps the request count apart from the root's visibility: IsShow reads the root's own active
 * flag, not the count, so the two can differ.
 */
#include "screen_framework/wait_request_ui.h"

#include <algorithm>

#include "platform/log.h"

namespace Client::Base::UI {

bool WaitRequestUI::IsShow() const {
  const Platform::GameObject* root = root_object_.get();
  return root && root->activeSelf();
}

void WaitRequestUI::Show(bool show) {
  if (show) {
    Platform::Log::Info("[WaitRequstUI] Show Request Count = " + std::to_string(request_count_));
    ++request_count_;
  } else {
    // An extra hide at zero stays at zero: max(0, -1).
    request_count_ = std::max(0, request_count_ - 1);
    Platform::Log::Info("[WaitRequstUI] Hide Request Count = " + std::to_string(request_count_));
  }
}

void WaitRequestUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace Client::Base::UI

#pragma once
// The coin counter every page shows: a label bound to the coin balance record while its page
// is shown. A label without a record keeps the last text it drew.
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/ui/text.h"

namespace Client::Info::User {
class CurrencyInfo;
}

namespace Client::UI {

class CoinBalanceLabel : public Base::MonoCache {
 public:
  void SetText(Platform::Text* text) { text_.Reset(text); }
  Platform::Text* text() const { return text_.get(); }
  Info::User::CurrencyInfo* coinInfo() const { return coin_info_; }

  // As a page's counter: bound and drawn when the page is set up, let go when it is torn
  // down, redrawn every frame.
  void Init() {
    BindCoinInfo();
    DrawCoin();
  }
  void UnInit() { ReleaseCoinInfo(); }
  void MoveFrame() { DrawCoin(); }

  // Takes the coin balance record (none while the user records are not loaded).
  void BindCoinInfo();
  void ReleaseCoinInfo() { coin_info_ = nullptr; }
  // The label shows the record's value, digits grouped; without a record nothing changes.
  void DrawCoin();

 protected:
  Platform::Handle<Platform::Text> text_;
  Info::User::CurrencyInfo* coin_info_ = nullptr;
};

}  // namespace Client::UI

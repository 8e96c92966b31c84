/*
 * Fetches the coin balance record through PageLinks and writes its value to the label, skipping
 * the write while either one is missing.
 */
#include "screens/play_page/coin_balance_label.h"

#include "platform/ui/text.h"
#include "records/user/currency_info.h"
#include "screens/play_page/number_text.h"
#include "screens/page_links.h"

namespace Client::UI {

void CoinBalanceLabel::BindCoinInfo() { coin_info_ = PageLinks::CoinInfo(); }

void CoinBalanceLabel::DrawCoin() {
  if (!coin_info_) return;
  if (Platform::Text* label = text_.get()) label->SetText(GroupedNumber(coin_info_->value()));
}

}  // namespace Client::UI

/*
 * Runs the ball collection screen: a grid of cells bound to the player's ball records, two offer
 * buttons and a line about free coins. Activating the page creates missing cells from the
 * template, places them and binds the records; deactivating drops those bindings. Every frame the
 * line and the offers are worked out again from the current balance, collection, hourly limit and
 * video state. Button and key actions go to the page's listener, while a cell only raises its own
 * event with the ball's id.
 */
#include "screens/select_ball_page/select_ball_page_ui.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/services/services.h"
#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "records/user/ball_info.h"
#include "records/user/currency_info.h"
#include "screens/page_links.h"
#include "screens/ui_kit.h"

namespace Client::UI {

// ---- one cell

void SelectBall_BallListItemUI::Init(Info::User::BallInfo* ball_info) {
  // Only the pointer is kept, so the record must stay alive until UnInit or the next Init. With
  // null the cell keeps its old look, because Refresh returns early.
  ball_info_ = ball_info;
  Refresh();
}

void SelectBall_BallListItemUI::Refresh() {
  const Info::User::BallInfo* ball = ball_info_;
  if (!ball) return;
  if (Platform::Image* image = ball_image_.get()) {
    PageLinks::ShowBallSkin(*image, *ball);
    // A ball not collected yet shows faintly under its lock.
    image->SetColor({1, 1, 1, ball->isCollect() ? 1.f : kLockedAlpha});
  }
  if (Platform::Image* mark = select_image_.get()) {
    if (mark->gameObject().activeSelf() != ball->isSelected()) mark->gameObject().SetActive(ball->isSelected());
  }
  // The lock must be on exactly when the ball is not collected, so equal values mean it is in the
  // wrong state and has to flip.
  if (Platform::GameObject* lock = lock_obj_.get(); lock && lock->activeSelf() == ball->isCollect())
    lock->SetActive(!ball->isCollect());
}

void SelectBall_BallListItemUI::OnClick() {
  const Info::User::BallInfo* ball = ball_info_;
  if (!ball || !ball->isCollect()) return;
  onSelectBall.Raise(ball->ballID());
}

// ---- the grid

void SelectBall_BallListUI::SetItemUIList(std::vector<SelectBall_BallListItemUI*> items) {
  // Null entries are dropped and later cells move up: {a, null, b} makes b item 1.
  item_ui_list_.clear();
  for (SelectBall_BallListItemUI* cell : items)
    if (cell) item_ui_list_.emplace_back(cell);
}

SelectBall_BallListItemUI* SelectBall_BallListUI::item(int index) const {
  if (index < 0 || index >= itemCount()) return nullptr;
  return item_ui_list_[static_cast<std::size_t>(index)].get();
}

// At least one column is enforced because Arrange divides by the column count.
void SelectBall_BallListUI::SetGrid(int columns, float cell, float gap) {
  columns_ = columns > 0 ? columns : 1;
  cell_ = cell;
  gap_ = gap;
}

// With the default 5 columns, cells of 128 and gaps of 8, the pitch is 136 and the grid is 5 * 136
// - 8 = 672 wide, as the last column has no gap after it. Index 7 is column 2, row 1: its centre
// is at -336 + 64 + 272 = 0 from the middle and 64 + 136 = 200 below the top.
void SelectBall_BallListUI::Arrange(SelectBall_BallListItemUI& cell, int index) const {
  const Platform::UIRect* area = GetComponent<Platform::UIRect>();
  const Platform::Rect box = area ? area->rect() : Platform::Rect{};
  const int column = index % columns_;
  const int row = index / columns_;
  const float pitch = cell_ + gap_;
  const float grid_width = static_cast<float>(columns_) * pitch - gap_;
  // Centred across the widget, from its top edge down.
  const float left = box.center().x - grid_width / 2;
  const float top = box.y + box.height;
  cell.SetLocalPosition(
      {left + cell_ / 2 + static_cast<float>(column) * pitch, top - cell_ / 2 - static_cast<float>(row) * pitch, 0});
}

void SelectBall_BallListUI::Adopt(SelectBall_BallListItemUI& cell) {
  if (on_item_created_) on_item_created_(cell);
  item_ui_list_.emplace_back(&cell);
}

// Stops at the first failure and keeps the cells made so far, so the list can end up shorter than
// asked. An object without a cell component is destroyed, or it would stay in the grid as a stray
// child.
void SelectBall_BallListUI::CreateItemUIListByCount(int count) {
  for (int i = 0; i < count; ++i) {
    Platform::GameObject* object = Platform::Templates::Instantiate(item_template_, &gameObject());
    if (!object) return;
    SelectBall_BallListItemUI* cell = object->GetComponent<SelectBall_BallListItemUI>();
    if (!cell) {
      Platform::Log::Error(Platform::Format("[UI] the ball cell template '{0}' has no cell", item_template_));
      Platform::Destroy(object);
      return;
    }
    Adopt(*cell);
  }
}

// Cells are reused and never removed here. With 12 records and 10 cells two are created; with 8
// records the last two cells are unbound and hidden. Each cell is arranged again every time, so a
// changed grid or rectangle takes effect on the next Init.
void SelectBall_BallListUI::Init() {
  const int n = PageLinks::BallInfoCount();
  if (itemCount() < n) CreateItemUIListByCount(n - itemCount());
  for (int i = 0; i < itemCount(); ++i) {
    SelectBall_BallListItemUI* cell = item(i);
    if (!cell) continue;
    Arrange(*cell, i);
    if (i < n) {
      cell->SetActive(true);
      cell->Init(PageLinks::BallInfoByIndex(i));
    } else {
      cell->UnInit();
      cell->SetActive(false);
    }
  }
}

void SelectBall_BallListUI::UnInit() {
  for (const auto& handle : item_ui_list_)
    if (SelectBall_BallListItemUI* cell = handle.get()) cell->UnInit();
}

void SelectBall_BallListUI::MoveFrame() {
  for (const auto& handle : item_ui_list_)
    if (SelectBall_BallListItemUI* cell = handle.get()) cell->MoveFrame();
}

// Redraws bound cells only. It neither adds cells nor rebinds them, so a change in the number of
// records needs Init.
void SelectBall_BallListUI::Refresh() {
  for (const auto& handle : item_ui_list_)
    if (SelectBall_BallListItemUI* cell = handle.get(); cell && cell->ballInfo()) cell->Refresh();
}

// ---- the page

void SelectBallPageUI::SetWidgets(SelectBall_CurrencyUI* currency, SelectBall_BallListUI* ball_list) {
  currency_ui_.Reset(currency);
  ball_list_ui_.Reset(ball_list);
}

void SelectBallPageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  SetActive(true);
  if (auto* w = currency_ui_.get()) w->Init();
  if (auto* w = ball_list_ui_.get()) w->Init();
  DrawFreeCoins();
  DrawOffers();
}

void SelectBallPageUI::Deactive() {
  PageUIOf::Deactive();
  if (auto* w = currency_ui_.get()) w->UnInit();
  if (auto* w = ball_list_ui_.get()) w->UnInit();
  SetActive(false);
}

// A wait of 125 seconds reads "2:05"; the zero is added by hand for seconds under 10. Minutes are
// not carried into hours, so 3600 seconds reads "60:00".
std::string SelectBallPageUI::FreeCoinsLine(int left, int per_hour, std::int64_t wait_seconds) {
  if (left > 0)
    return Platform::Format(Platform::TrN("{0} of {1} left this hour", "{0} of {1} left this hour", static_cast<std::uint64_t>(left)),
                            left, per_hour);
  const std::int64_t minutes = wait_seconds / 60, seconds = wait_seconds % 60;
  return Platform::Format(Platform::Tr("Next free coins in {0}"),
                          std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds));
}

void SelectBallPageUI::DrawFreeCoins() {
  Platform::Text* text = free_coins_text_.get();
  if (!text) return;
  const auto& limit = Platform::Services::freeCoinLimit();
  // The missing video matters only while a reward is left; with none left the player sees the wait
  // instead.
  if (limit.Left() > 0 && !Platform::Services::advertisements().FirstReady(Platform::Services::AdKind::Rewarded))
    text->SetText(Platform::Tr(kNoVideoLine));
  else
    text->SetText(FreeCoinsLine(limit.Left(), limit.perHour(), limit.WaitSeconds()));
}

void SelectBallPageUI::SetOfferButtons(OfferButton gacha, int gacha_price, OfferButton bonus) {
  gacha_ = gacha;
  bonus_ = bonus;
  gacha_price_ = gacha_price;
  // -1 matches neither drawn state, so the next DrawOffers paints both new buttons whatever their
  // state.
  gacha_offered_ = bonus_offered_ = -1;
}

// A balance equal to the price is enough. The search ends at the first ball not collected, and a
// full collection gives false however many coins there are.
bool SelectBallPageUI::GachaOffered(int price) {
  const Info::User::CurrencyInfo* coins = PageLinks::CoinInfo();
  if (!coins || coins->value() < price) return false;
  for (int i = 0, n = PageLinks::BallInfoCount(); i < n; ++i)
    if (const Info::User::BallInfo* ball = PageLinks::BallInfoByIndex(i); ball && !ball->isCollect()) return true;
  return false;
}

bool SelectBallPageUI::BonusOffered() {
  return Platform::Services::freeCoinLimit().Available() &&
         Platform::Services::advertisements().FirstReady(Platform::Services::AdKind::Rewarded).has_value();
}

// Changes colours only, so a greyed button still takes taps. The icon shares the label's colour,
// and parts left null are skipped.
void SelectBallPageUI::Paint(const OfferButton& button, bool offered) {
  const Platform::Color face = offered ? button.face_on : Kit::FaceColor(Kit::ButtonStyle::Disabled);
  const Platform::Color label = offered ? button.label_on : Kit::LabelColor(Kit::ButtonStyle::Disabled);
  if (button.face) button.face->SetColor(face);
  if (button.label) button.label->SetColor(label);
  if (button.icon) button.icon->SetColor(label);
}

// Runs every frame but repaints a button only when its state differs from the one last drawn.
void SelectBallPageUI::DrawOffers() {
  const int gacha = GachaOffered(gacha_price_) ? 1 : 0;
  if (gacha != gacha_offered_) Paint(gacha_, gacha == 1);
  gacha_offered_ = gacha;
  const int bonus = BonusOffered() ? 1 : 0;
  if (bonus != bonus_offered_) Paint(bonus_, bonus == 1);
  bonus_offered_ = bonus;
}

void SelectBallPageUI::MoveFrame() {
  DrawFreeCoins();
  DrawOffers();
  if (auto* w = currency_ui_.get()) w->MoveFrame();
  if (auto* w = ball_list_ui_.get()) w->MoveFrame();
}

// The free-coins line is left out here, as MoveFrame rewrites it each frame.
void SelectBallPageUI::Refresh() {
  if (auto* w = ball_list_ui_.get()) w->Refresh();
  DrawOffers();
}

void SelectBallPageUI::OnSelectBall(int ball_id) {
  if (SelectBallPageEventListener* listener = listener_) listener->OnSelectBall(ball_id);
}
void SelectBallPageUI::OnGachaClick() {
  if (SelectBallPageEventListener* listener = listener_) listener->OnGachaBall();
}
void SelectBallPageUI::OnBonusCoinClick() {
  if (SelectBallPageEventListener* listener = listener_) listener->OnBonusCoin();
}
void SelectBallPageUI::OnBackClick() {
  if (SelectBallPageEventListener* listener = listener_) listener->OnBack();
}

void SelectBallPageUI::OnKey(Platform::Key key) {
  if (key == Platform::Key::Escape) OnBackClick();
}

}  // namespace Client::UI

#pragma once
// The ball collection: a grid with one cell per ball of the table, the owned ones shown in
// full and the selected one framed, the others dimmed under a lock; a button that buys a
// random ball not owned yet, a button that earns coins for watching an advertisement, the
// coin balance and a way back to the lobby.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/handle.h"
#include "platform/translation.h"
#include "platform/ui/image.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"
#include "screens/play_page/coin_balance_label.h"

namespace Client::Info::User {
class BallInfo;
}

namespace Client::UI {

class SelectBall_CurrencyUI : public CoinBalanceLabel {};

// One cell of the grid.
class SelectBall_BallListItemUI : public Base::MonoCache {
 public:
  static constexpr float kLockedAlpha = 0.4f;

  // ---- scene settings
  void SetBallImage(Platform::Image* image) { ball_image_.Reset(image); }
  Platform::Image* ballImage() const { return ball_image_.get(); }
  void SetSelectImage(Platform::Image* image) { select_image_.Reset(image); }
  Platform::Image* selectImage() const { return select_image_.get(); }
  void SetLockObject(Platform::GameObject* lock) { lock_obj_.Reset(lock); }
  Platform::GameObject* lockObject() const { return lock_obj_.get(); }

  // Raised with the ball's id when the cell of a collected ball is tapped.
  Platform::Event<int> onSelectBall;

  void Init(Info::User::BallInfo* ball_info);
  void UnInit() { ball_info_ = nullptr; }
  void MoveFrame() {}
  void Refresh();
  // The cell's tap handler.
  void OnClick();

  Info::User::BallInfo* ballInfo() const { return ball_info_; }

 private:
  Platform::Handle<Platform::Image> ball_image_;
  Platform::Handle<Platform::Image> select_image_;
  Platform::Handle<Platform::GameObject> lock_obj_;
  Info::User::BallInfo* ball_info_ = nullptr;
};

class SelectBall_BallListUI : public Base::MonoCache {
 public:
  // ---- scene settings
  void SetItemTemplate(std::string path) { item_template_ = std::move(path); }
  const std::string& itemTemplate() const { return item_template_; }
  void SetItemUIList(std::vector<SelectBall_BallListItemUI*> items);
  bool autoSetting() const { return auto_setting_; }
  void SetAutoSetting(bool value) { auto_setting_ = value; }
  // Called for every cell made from the template, so the scene can connect its tap and
  // its onSelectBall as it did for the cells it placed itself.
  void SetOnItemCreated(std::function<void(SelectBall_BallListItemUI&)> connect) {
    on_item_created_ = std::move(connect);
  }
  // The grid the cells are laid out in, row by row from the top left of this widget's
  // rectangle: `columns` cells of `cell` design pixels with `gap` between them.
  void SetGrid(int columns, float cell, float gap);

  // Fills the list: one cell per ball record, extra cells hidden.
  void Init();
  void UnInit();
  void MoveFrame();
  void Refresh();
  void CreateItemUIListByCount(int count);

  int itemCount() const { return static_cast<int>(item_ui_list_.size()); }
  SelectBall_BallListItemUI* item(int index) const;

 private:
  void Adopt(SelectBall_BallListItemUI& item);
  void Arrange(SelectBall_BallListItemUI& item, int index) const;

  std::string item_template_;
  int columns_ = 5;
  float cell_ = 128;
  float gap_ = 8;
  std::vector<Platform::Handle<SelectBall_BallListItemUI>> item_ui_list_;
  bool auto_setting_ = false;
  std::function<void(SelectBall_BallListItemUI&)> on_item_created_;
};

class SelectBallPageUI : public PageUIOf<SelectBallPageEventListener> {
 public:
  PageUIType Type() const override { return PageUIType::SelectBall; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override;
  void Refresh() override;

  void OnSelectBall(int ball_id);
  void OnGachaClick();
  void OnBonusCoinClick();
  // Esc: back.
  void OnKey(Platform::Key key) override;
  void OnBackClick();

  // ---- scene settings
  void SetWidgets(SelectBall_CurrencyUI* currency, SelectBall_BallListUI* ball_list);
  SelectBall_CurrencyUI* currencyUI() const { return currency_ui_.get(); }
  SelectBall_BallListUI* ballListUI() const { return ball_list_ui_.get(); }
  // Under the free-coins button: how many rewards are left this hour, or the wait.
  void SetFreeCoinsText(Platform::Text* text) { free_coins_text_.Reset(text); }
  Platform::Text* freeCoinsText() const { return free_coins_text_.get(); }

  // What that line says for `left` rewards of `per_hour` and a wait of `wait_seconds`.
  static std::string FreeCoinsLine(int left, int per_hour, std::int64_t wait_seconds);
  static constexpr const char* kNoVideoLine = Platform::TrMark("No video ready right now");

  // The two buttons look pressable only while pressing them can give something: NEW BALL
  // with the price in coins and a ball still to collect, FREE COINS with a reward left
  // this hour and a video ready. Otherwise they are greyed (a tap still says why).
  struct OfferButton {
    Platform::Image* face = nullptr;
    Platform::Text* label = nullptr;
    Platform::Image* icon = nullptr;
    Platform::Color face_on{}, label_on{};
  };
  void SetOfferButtons(OfferButton gacha, int gacha_price, OfferButton bonus);
  bool isGachaOffered() const { return gacha_offered_ == 1; }
  bool isBonusOffered() const { return bonus_offered_ == 1; }
  static bool GachaOffered(int price);
  static bool BonusOffered();

 private:
  void DrawFreeCoins();
  void DrawOffers();
  static void Paint(const OfferButton& button, bool offered);

  Platform::Handle<SelectBall_CurrencyUI> currency_ui_;
  Platform::Handle<SelectBall_BallListUI> ball_list_ui_;
  Platform::Handle<Platform::Text> free_coins_text_;
  OfferButton gacha_, bonus_;
  int gacha_price_ = 0;
  int gacha_offered_ = -1, bonus_offered_ = -1;  // as drawn: -1 not yet, 0 greyed, 1 pressable
};

}  // namespace Client::UI

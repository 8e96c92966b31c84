#pragma once
// The three counters at the top of the play page: the best score of the selected avatar,
// the score of the game in progress (both redrawn every frame) and the coin balance, which
// is redrawn only when asked (a flying coin reaching the counter asks).
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/ui/text.h"
#include "screens/play_page/coin_balance_label.h"

namespace Client::Info::User {
class AvatarInfo;
}
namespace Client::Info::Game {
class ActorInfo;
}

namespace Client::UI {

class GamePlay_BestScoreUI : public Base::MonoCache {
 public:
  void SetScoreText(Platform::Text* text) { score_text_.Reset(text); }
  Platform::Text* scoreText() const { return score_text_.get(); }
  Info::User::AvatarInfo* info() const { return info_; }

  void Init();
  void UnInit() { info_ = nullptr; }
  void MoveFrame();

 private:
  Platform::Handle<Platform::Text> score_text_;
  Info::User::AvatarInfo* info_ = nullptr;
};

// The score pops (grows and settles back) each time it goes up.
class GamePlay_ScoreUI : public Base::MonoCache {
 public:
  static constexpr float kPopScale = 1.3f;
  static constexpr float kPopSeconds = 0.09f;
  void SetScoreText(Platform::Text* text) { score_text_.Reset(text); }
  Platform::Text* scoreText() const { return score_text_.get(); }
  Info::Game::ActorInfo* info() const { return info_; }

  void Init();
  void UnInit() { info_ = nullptr; }
  void MoveFrame();

 private:
  Platform::Handle<Platform::Text> score_text_;
  Info::Game::ActorInfo* info_ = nullptr;
  int shown_score_ = -1;
};

// Redrawn when the balance changes, not every frame.
class GamePlay_CurrencyUI : public CoinBalanceLabel {
 public:
  void MoveFrame() {}
  void OnRefreshCoin() { DrawCoin(); }
};

}  // namespace Client::UI

#pragma once
// What each page reports to: the scene flow's state that shows the page implements the
// page's interface and carries out what its buttons ask for.
#include "screen_framework/page_event_listener.h"

namespace Client::UI {

class TitlePageEventListener : public Base::UI::PageEventListener {
 public:
  virtual void OnPlay() = 0;
  virtual void OnSelectBall() = 0;
  virtual void OnRate() = 0;
  virtual void OnOption() = 0;
  virtual void OnRanking() = 0;
};

class SelectBallPageEventListener : public Base::UI::PageEventListener {
 public:
  virtual void OnSelectBall(int ball_id) = 0;
  virtual void OnGachaBall() = 0;
  virtual void OnBonusCoin() = 0;
  virtual void OnBack() = 0;
};

class GamePlayPageEventListener : public Base::UI::PageEventListener {
 public:
  virtual void OnPause() = 0;
};

class GameContinuePageEventListener : public Base::UI::PageEventListener {
 public:
  virtual void OnContinue() = 0;
  virtual void OnGameOver() = 0;
};

class GameResultPageEventListener : public Base::UI::PageEventListener {
 public:
  virtual void OnReplay() = 0;
  virtual void OnMainMenu() = 0;
  virtual void OnOption() = 0;
};

class RankingPageEventListener : public Base::UI::PageEventListener {
 public:
  virtual void OnRankingBack() = 0;
  // The TODAY tab's button: play the day's shared field.
  virtual void OnRankingPlayToday() {}
};

}  // namespace Client::UI

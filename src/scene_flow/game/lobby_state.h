#pragma once
// The title screen. Sets up the outside services once the player's privacy consent is
// held (asking the region first, and inside the EEA the terms popup), and carries out the
// title page's buttons.
#include <atomic>
#include <memory>

#include "core/mono_state.h"
#include "scene_flow/game/fsm_type.h"
#include "screens/page_event_listeners.h"

namespace Platform::Services {
enum class RegionStatus;
}

namespace Client::Scene::Game {

class LobbyState : public Base::MonoState<LobbyState>,
                   public UI::TitlePageEventListener,
                   public UI::RankingPageEventListener {
 public:
  int Type() const override { return static_cast<int>(FSMType::Lobby); }
  void StateActive() override {}
  void StateEnter() override;
  void StateLeave() override {}
  void StateMoveFrame() override {}

  void OnPlay() override;
  void OnSelectBall() override;
  void OnRate() override;
  void OnOption() override;
  void OnRanking() override;
  // The ranking page's back button: the title page again.
  void OnRankingBack() override;
  void OnRankingPlayToday() override;

  // The privacy service's answer.
  void OnRegionStatus(Platform::Services::RegionStatus status);

  bool tryInitAnalytics() const { return try_init_analytics_->load(); }
  bool tryInitGameService() const { return try_init_game_serveice_; }

 private:
  void SetUpServices();
  void InitAdvertice();
  void InitGameService();
  void InitAnalytics();
  void OpenTerms();

  // Set from the analytics check's completion, which may run on a worker thread; shared so
  // that a completion arriving after the scene has gone writes nowhere harmful.
  std::shared_ptr<std::atomic<bool>> try_init_analytics_ = std::make_shared<std::atomic<bool>>(false);
  bool try_init_game_serveice_ = false;
};

}  // namespace Client::Scene::Game

#pragma once
// The leaderboard as this game shows it: the kept best scores, best first, each with the
// date it was reported, the latest report marked, and a line saying so when there are none
// yet. The back button (and Esc) report OnRankingBack.
//
// A row may carry one action of its own, a small button at its right end, given by
// whoever shows the page:
//
//   page.SetRowAction("WATCH", [](const Platform::Services::LeaderboardEntry& entry)
//                                  -> std::function<void()> { ... or {} for no button ... });
#include <functional>
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/services/leaderboard.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"

namespace Platform {
class GameObject;
class Text;
}  // namespace Platform

namespace Client::UI {

// One line of the list: rank, score, date, the latest mark and the optional action.
class Ranking_RowUI : public Base::MonoCache {
 public:
  void SetUp(Platform::Text* rank, Platform::Text* score, Platform::Text* date, Platform::GameObject* latest_mark,
             Platform::GameObject* action_button, Platform::Text* action_label);
  void Draw(int rank, const Platform::Services::LeaderboardEntry& entry);
  // Shows the action button with `label` (none: no button).
  void SetAction(const std::string& label, std::function<void()> action);
  void OnActionClick();

  Platform::Text* rankText() const { return rank_.get(); }
  Platform::Text* scoreText() const { return score_.get(); }
  Platform::Text* dateText() const { return date_.get(); }
  Platform::GameObject* latestMark() const { return latest_.get(); }
  Platform::GameObject* actionButton() const { return action_button_.get(); }

 private:
  Platform::Handle<Platform::Text> rank_;
  Platform::Handle<Platform::Text> score_;
  Platform::Handle<Platform::Text> date_;
  Platform::Handle<Platform::GameObject> latest_;
  Platform::Handle<Platform::GameObject> action_button_;
  Platform::Handle<Platform::Text> action_label_;
  std::function<void()> action_;
};

class RankingPageUI : public PageUIOf<RankingPageEventListener> {
 public:
  using RowActionFactory = std::function<std::function<void()>(const Platform::Services::LeaderboardEntry&)>;

  PageUIType Type() const override { return PageUIType::Ranking; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override {}
  // Draws the rows from the leaderboard again.
  void Refresh() override;

  // Esc: back.
  void OnKey(Platform::Key key) override;
  void OnBackClick();

  void SetRowAction(std::string label, RowActionFactory factory);

  // ---- scene settings
  void SetWidgets(std::vector<Ranking_RowUI*> rows, Platform::GameObject* empty_state);
  const std::vector<Platform::Handle<Ranking_RowUI>>& rows() const { return rows_; }
  Platform::GameObject* emptyState() const { return empty_state_.get(); }
  int shownRowCount() const { return shown_rows_; }

 private:
  std::vector<Platform::Handle<Ranking_RowUI>> rows_;
  Platform::Handle<Platform::GameObject> empty_state_;
  std::string action_label_;
  RowActionFactory action_factory_;
  int shown_rows_ = 0;
};

}  // namespace Client::UI

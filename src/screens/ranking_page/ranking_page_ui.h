#pragma once
// The leaderboard as this game shows it, in three tabs:
// - THIS COMPUTER: the ten best finished games of this data folder, best first, each with
//   the date it was played, the last game marked (LATEST) when it is among them, and a line
//   saying so when there are none yet.
// - WORLD and TODAY: the ranking server's board, all time and the day's shared field: its
//   top rows, and the player's own row (YOU) with its neighbours when it is below them; a
//   clear line when the game is offline or the server cannot be reached. TODAY has a button
//   that plays the day's field.
// The back button (and Esc) report OnRankingBack; Left and Right change the tab.
//
// A row may carry one action of its own, a small button at its right end, given by
// whoever shows the page:
//
//   page.SetRowAction("WATCH", [](const UI::RankingRow& row) -> std::function<void()> {
//     ... or {} for no button ... });
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/services/leaderboard.h"
#include "platform/services/ranking_client.h"
#include "screens/page_event_listeners.h"
#include "screens/page_ui.h"

namespace Platform {
class GameObject;
class Text;
class Image;
}  // namespace Platform

namespace Client::UI {

enum class RankingTab { ThisComputer, World, Today };

// One shown row, of either kind of board.
struct RankingRow {
  RankingTab tab = RankingTab::ThisComputer;
  std::int64_t rank = 0;
  std::int64_t score = 0;
  std::string detail;   // the date (this computer) or the player's name (a server's board)
  bool marked = false;  // the latest game, or the player's own row
  std::string game_id;  // a server's row: the game whose verified replay can be watched
};

// One line of the list: rank, score, detail, the mark and the optional action.
class Ranking_RowUI : public Base::MonoCache {
 public:
  void SetUp(Platform::Text* rank, Platform::Text* score, Platform::Text* date, Platform::GameObject* latest_mark,
             Platform::GameObject* action_button, Platform::Text* action_label, Platform::Text* mark_label = nullptr);
  void Draw(int rank, const Platform::Services::LeaderboardEntry& entry);
  void Draw(const RankingRow& row);
  // Shows the action button with `label` (none: no button).
  void SetAction(const std::string& label, std::function<void()> action);
  void OnActionClick();

  Platform::Text* rankText() const { return rank_.get(); }
  Platform::Text* scoreText() const { return score_.get(); }
  Platform::Text* dateText() const { return date_.get(); }
  Platform::GameObject* latestMark() const { return latest_.get(); }
  Platform::Text* markText() const { return mark_label_.get(); }
  Platform::GameObject* actionButton() const { return action_button_.get(); }

 private:
  Platform::Handle<Platform::Text> rank_;
  Platform::Handle<Platform::Text> score_;
  Platform::Handle<Platform::Text> date_;
  Platform::Handle<Platform::GameObject> latest_;
  Platform::Handle<Platform::GameObject> action_button_;
  Platform::Handle<Platform::Text> action_label_;
  Platform::Handle<Platform::Text> mark_label_;
  std::function<void()> action_;
};

class RankingPageUI : public PageUIOf<RankingPageEventListener> {
 public:
  using RowActionFactory = std::function<std::function<void()>(const RankingRow&)>;
  static constexpr int kTopRowsAboveMe = 7;  // a board's top rows shown above the player's own

  struct TabWidgets {
    Platform::GameObject* button = nullptr;
    Platform::Image* face = nullptr;
    Platform::Text* label = nullptr;
  };

  PageUIType Type() const override { return PageUIType::Ranking; }
  void Init() override { Deactive(); }
  void UnInit() override {}
  void Active(Base::UI::PageEventListener* listener) override;
  void Deactive() override;
  void MoveFrame() override {}
  // Draws the rows of the tab again (a server's tab asks the server anew).
  void Refresh() override;

  // Esc: back; Left, Right: the tab beside.
  void OnKey(Platform::Key key) override;
  void OnBackClick();
  void OnTabClick(RankingTab tab);
  void OnPlayTodayClick();

  void SetRowAction(std::string label, RowActionFactory factory);
  // Draws a server's answer for the tab (when it is the tab shown).
  void ShowBoardAnswer(RankingTab tab, const Platform::Services::BoardAnswer& answer);

  // The rows a server's board shows: its top rows, and when the player's own row is below
  // them, the first kTopRowsAboveMe of them and then the player's neighbourhood.
  static std::vector<RankingRow> BoardRows(RankingTab tab, const Platform::Services::BoardAnswer& answer,
                                           std::size_t shown);

  // ---- scene settings
  void SetWidgets(std::vector<Ranking_RowUI*> rows, Platform::GameObject* empty_state);
  void SetTabWidgets(std::vector<TabWidgets> tabs, Platform::Text* status, Platform::Text* foot,
                     Platform::GameObject* play_today, Platform::Text* empty_title, Platform::Text* empty_hint);
  const std::vector<Platform::Handle<Ranking_RowUI>>& rows() const { return rows_; }
  Platform::GameObject* emptyState() const { return empty_state_.get(); }
  Platform::Text* statusText() const { return status_.get(); }
  Platform::Text* footText() const { return foot_.get(); }
  Platform::GameObject* playTodayButton() const { return play_today_.get(); }
  int shownRowCount() const { return shown_rows_; }
  RankingTab tab() const { return tab_; }
  // A server's tab is waiting for its answer.
  bool asking() const { return asking_; }

 private:
  void DrawRows(const std::vector<RankingRow>& rows);
  void DrawTabs();
  void AskServer();
  void ShowStatus(const std::string& line);

  std::vector<Platform::Handle<Ranking_RowUI>> rows_;
  Platform::Handle<Platform::GameObject> empty_state_;
  std::vector<TabWidgets> tabs_;
  Platform::Handle<Platform::Text> status_;
  Platform::Handle<Platform::Text> foot_;
  Platform::Handle<Platform::GameObject> play_today_;
  Platform::Handle<Platform::Text> empty_title_;
  Platform::Handle<Platform::Text> empty_hint_;
  std::string action_label_;
  RowActionFactory action_factory_;
  RankingTab tab_ = RankingTab::ThisComputer;
  int shown_rows_ = 0;
  bool asking_ = false;
  std::uint64_t asked_ = 0;  // the number of the last question, so a late answer is dropped
};

}  // namespace Client::UI

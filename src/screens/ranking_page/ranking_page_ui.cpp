/*
 * Shows leaderboard entries in a fixed set of row widgets. Refresh pairs entries and rows by
 * index, hides the rows left over and asks the factory for the action of each row it shows. Active
 * and SetRowAction both redraw through it, while clicks and keys end in a row's own action or in
 * the page's listener.
 */
#include "screens/ranking_page/ranking_page_ui.h"

#include "platform/ui/text.h"
#include "screens/page_links.h"
#include "screens/play_page/number_text.h"

namespace Client::UI {

void Ranking_RowUI::SetUp(Platform::Text* rank, Platform::Text* score, Platform::Text* date,
                          Platform::GameObject* latest_mark, Platform::GameObject* action_button,
                          Platform::Text* action_label) {
  rank_.Reset(rank);
  score_.Reset(score);
  date_.Reset(date);
  latest_.Reset(latest_mark);
  action_button_.Reset(action_button);
  action_label_.Reset(action_label);
}

void Ranking_RowUI::Draw(int rank, const Platform::Services::LeaderboardEntry& entry) {
  if (Platform::Text* t = rank_.get()) t->SetText(std::to_string(rank));
  if (Platform::Text* t = score_.get()) t->SetText(GroupedNumber(entry.score));
  // Scores kept before dates were recorded have none to show.
  if (Platform::Text* t = date_.get()) t->SetText(entry.date.empty() ? "-" : entry.date);
  if (Platform::GameObject* mark = latest_.get()) mark->SetActive(entry.latest);
}

void Ranking_RowUI::SetAction(const std::string& label, std::function<void()> action) {
  action_ = std::move(action);
  if (Platform::Text* t = action_label_.get()) t->SetText(label);
  // Tests the member, because the parameter has already been moved from.
  if (Platform::GameObject* button = action_button_.get()) button->SetActive(static_cast<bool>(action_));
}

void Ranking_RowUI::OnActionClick() {
  // Runs a copy, since the action may lead to a Refresh that replaces action_ during the call.
  if (auto action = action_) action();
}

void RankingPageUI::SetWidgets(std::vector<Ranking_RowUI*> rows, Platform::GameObject* empty_state) {
  rows_.clear();
  for (Ranking_RowUI* row : rows) rows_.emplace_back(row);
  empty_state_.Reset(empty_state);
}

void RankingPageUI::SetRowAction(std::string label, RowActionFactory factory) {
  action_label_ = std::move(label);
  action_factory_ = std::move(factory);
  // A hidden page only stores the new label and factory; Active draws them later.
  if (activeSelf()) Refresh();
}

void RankingPageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  // Rows are redrawn before the page is shown, so entries from an earlier visit do not appear.
  Refresh();
  SetActive(true);
}

void RankingPageUI::Deactive() {
  PageUIOf::Deactive();
  SetActive(false);
}

// With 10 rows and 3 entries, rows 1 to 3 are drawn and 4 to 10 hidden; entries beyond the last
// row are not shown.
void RankingPageUI::Refresh() {
  const auto entries = PageLinks::RankingEntries();
  shown_rows_ = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Ranking_RowUI* row = rows_[i].get();
    if (!row) continue;
    const bool shown = i < entries.size();
    row->SetActive(shown);
    if (!shown) {
      // Drops the old action so that a hidden row does not hold on to what its callback captured.
      row->SetAction({}, {});
      continue;
    }
    row->Draw(static_cast<int>(i) + 1, entries[i]);
    // No factory, or a factory that returns an empty function, leaves the row without a button.
    row->SetAction(action_label_, action_factory_ ? action_factory_(entries[i]) : std::function<void()>{});
    ++shown_rows_;
  }
  if (Platform::GameObject* empty = empty_state_.get()) empty->SetActive(entries.empty());
}

void RankingPageUI::OnBackClick() {
  if (RankingPageEventListener* listener = listener_) listener->OnRankingBack();
}

void RankingPageUI::OnKey(Platform::Key key) {
  if (key == Platform::Key::Escape) OnBackClick();
}

}  // namespace Client::UI

/*
 * Shows game results in a fixed set of row widgets, under three tabs: one filled from the local
 * list, two from the ranking server. A change of tab runs Refresh, which redraws the tabs and
 * either draws the local rows at once or clears the rows and lets AskServer fetch a board. The
 * answer comes back through a callback to ShowBoardAnswer, where BoardRows picks what fits. asked_
 * numbers the questions: Refresh and Deactive raise it, so an answer to an older question is
 * dropped.
 */
#include "screens/ranking_page/ranking_page_ui.h"

#include "platform/format.h"
#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/page_links.h"
#include "screens/play_page/number_text.h"
#include "screens/ui_kit.h"

namespace Client::UI {
namespace {

// Only the two server tabs matter here and in SpanOf: Refresh returns before AskServer for
// ThisComputer.
const char* BoardOf(RankingTab tab) { return tab == RankingTab::Today ? "daily" : "ranking"; }
const char* SpanOf(RankingTab tab) { return tab == RankingTab::Today ? "day" : "all"; }

std::string_view FootOf(RankingTab tab, bool online) {
  switch (tab) {
    case RankingTab::ThisComputer:
      return online ? Platform::Tr("The ten best games on this computer")
                    : Platform::Tr("The ten best games on this computer (offline)");
    case RankingTab::World:
      return Platform::Tr("Everyone's best, played again by the server");
    case RankingTab::Today:
      return Platform::Tr("Today's field: the same for every player");
  }
  return {};
}

RankingRow LocalRow(int rank, const Platform::Services::LeaderboardEntry& entry) {
  RankingRow row;
  row.tab = RankingTab::ThisComputer;
  row.rank = rank;
  row.score = entry.score;
  // Scores kept before dates were recorded have none to show.
  row.detail = entry.date.empty() ? "-" : entry.date;
  row.marked = entry.latest;
  return row;
}

RankingRow ServerRow(RankingTab tab, const Platform::Services::BoardRow& from, const std::string& me) {
  RankingRow row;
  row.tab = tab;
  row.rank = from.rank;
  row.score = from.score;
  // The name alone: a name of 16 letters and a date do not fit the line together.
  row.detail = from.name.empty() ? std::string(Platform::Tr("(no name)")) : from.name;
  // The mark means the player's own row here and the latest game in LocalRow; Draw picks its word
  // by the tab.
  row.marked = from.mine;
  row.game_id = from.game_id;
  (void)me;
  return row;
}

}  // namespace

void Ranking_RowUI::SetUp(Platform::Text* rank, Platform::Text* score, Platform::Text* date,
                          Platform::GameObject* latest_mark, Platform::GameObject* action_button,
                          Platform::Text* action_label, Platform::Text* mark_label) {
  rank_.Reset(rank);
  score_.Reset(score);
  date_.Reset(date);
  latest_.Reset(latest_mark);
  action_button_.Reset(action_button);
  action_label_.Reset(action_label);
  mark_label_.Reset(mark_label);
}

void Ranking_RowUI::Draw(int rank, const Platform::Services::LeaderboardEntry& entry) { Draw(LocalRow(rank, entry)); }

void Ranking_RowUI::Draw(const RankingRow& row) {
  if (Platform::Text* t = rank_.get()) t->SetText(GroupedNumber(row.rank));
  if (Platform::Text* t = score_.get()) t->SetText(GroupedNumber(row.score));
  if (Platform::Text* t = date_.get()) t->SetText(row.detail);
  if (Platform::Text* t = mark_label_.get()) t->SetText(row.tab == RankingTab::ThisComputer ? Platform::Tr("LATEST") : Platform::Tr("YOU"));
  if (Platform::GameObject* mark = latest_.get()) mark->SetActive(row.marked);
}

void Ranking_RowUI::SetAction(const std::string& label, std::function<void()> action) {
  action_ = std::move(action);
  if (Platform::Text* t = action_label_.get()) t->SetText(label);
  if (Platform::GameObject* button = action_button_.get()) button->SetActive(static_cast<bool>(action_));
}

void Ranking_RowUI::OnActionClick() {
  // Runs on a copy: the action may lead to a redraw, where SetAction replaces action_ while it is
  // still running.
  if (auto action = action_) action();
}

void RankingPageUI::SetWidgets(std::vector<Ranking_RowUI*> rows, Platform::GameObject* empty_state) {
  rows_.clear();
  for (Ranking_RowUI* row : rows) rows_.emplace_back(row);
  empty_state_.Reset(empty_state);
}

void RankingPageUI::SetTabWidgets(std::vector<TabWidgets> tabs, Platform::Text* status, Platform::Text* foot,
                                  Platform::GameObject* play_today, Platform::Text* empty_title,
                                  Platform::Text* empty_hint) {
  tabs_ = std::move(tabs);
  status_.Reset(status);
  foot_.Reset(foot);
  play_today_.Reset(play_today);
  empty_title_.Reset(empty_title);
  empty_hint_.Reset(empty_hint);
}

void RankingPageUI::SetRowAction(std::string label, RowActionFactory factory) {
  action_label_ = std::move(label);
  action_factory_ = std::move(factory);
  // A hidden page is left alone; Active refreshes it with the new action.
  if (activeSelf()) Refresh();
}

void RankingPageUI::Active(Base::UI::PageEventListener* listener) {
  PageUIOf::Active(listener);
  // tab_ is not reset, so the page opens on the tab last used, with its rows drawn or asked for
  // anew.
  Refresh();
  SetActive(true);
}

void RankingPageUI::Deactive() {
  PageUIOf::Deactive();
  ++asked_;  // an answer still coming is for a page no longer shown
  asking_ = false;
  SetActive(false);
}

// Picks at most `shown` rows. When the player is in answer.top, or the answer has no neighbours,
// the top fills the list; otherwise at most kTopRowsAboveMe of it stay and the neighbours take the
// rest.
std::vector<RankingRow> RankingPageUI::BoardRows(RankingTab tab, const Platform::Services::BoardAnswer& answer,
                                                 std::size_t shown) {
  std::vector<RankingRow> rows;
  bool me_in_top = false;
  for (const auto& row : answer.top) me_in_top = me_in_top || row.mine;
  const bool with_me = !me_in_top && !answer.around.empty();
  const std::size_t top = with_me ? std::min<std::size_t>(kTopRowsAboveMe, shown) : shown;
  for (std::size_t i = 0; i < answer.top.size() && rows.size() < top; ++i)
    rows.push_back(ServerRow(tab, answer.top[i], {}));
  if (with_me) {
    // The player's row in the middle of what is left, its neighbours around it.
    std::size_t mine = 0;
    for (std::size_t i = 0; i < answer.around.size(); ++i)
      if (answer.around[i].mine) mine = i;
    const std::size_t room = shown - rows.size();
    // Half the room goes above the player. With 7 places left and the player at index 5 of 11
    // neighbours, first is 5 - 3 = 2 and rows 2 to 8 are drawn; the guard keeps the unsigned index
    // from wrapping below 0.
    std::size_t first = mine >= room / 2 ? mine - room / 2 : 0;
    // Near the end of the list the window slides back to stay full: the player at index 10 gives
    // first 7, and 7 + 7 > 11 moves it to 4.
    if (first + room > answer.around.size()) first = answer.around.size() > room ? answer.around.size() - room : 0;
    for (std::size_t i = first; i < answer.around.size() && rows.size() < shown; ++i) {
      // A neighbour already among the top rows is not shown twice.
      if (!rows.empty() && answer.around[i].rank <= rows.back().rank) continue;
      rows.push_back(ServerRow(tab, answer.around[i], {}));
    }
  }
  return rows;
}

void RankingPageUI::DrawRows(const std::vector<RankingRow>& rows) {
  shown_rows_ = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    Ranking_RowUI* row = rows_[i].get();
    if (!row) continue;
    const bool shown = i < rows.size();
    row->SetActive(shown);
    if (!shown) {
      // Clears the old callback too, so that a hidden row does not hold on to what it captured.
      row->SetAction({}, {});
      continue;
    }
    row->Draw(rows[i]);
    row->SetAction(action_label_, action_factory_ ? action_factory_(rows[i]) : std::function<void()>{});
    ++shown_rows_;
  }
}

void RankingPageUI::DrawTabs() {
  for (std::size_t i = 0; i < tabs_.size(); ++i) {
    // Tabs are matched by position, so the widgets must come in the order of the RankingTab
    // values.
    const bool current = static_cast<int>(i) == static_cast<int>(tab_);
    const auto style = current ? Kit::ButtonStyle::Primary : Kit::ButtonStyle::Secondary;
    if (tabs_[i].face) tabs_[i].face->SetColor(Kit::FaceColor(style));
    if (tabs_[i].label) tabs_[i].label->SetColor(Kit::LabelColor(style));
  }
  if (Platform::GameObject* button = play_today_.get())
    button->SetActive(tab_ == RankingTab::Today && Platform::Services::rankingClient() != nullptr);
  if (Platform::Text* foot = foot_.get()) foot->SetText(FootOf(tab_, Platform::Services::rankingClient() != nullptr));
}

void RankingPageUI::ShowStatus(const std::string& line) {
  if (Platform::Text* status = status_.get()) {
    status->SetText(line);
    status->gameObject().SetActive(!line.empty());
  }
}

void RankingPageUI::Refresh() {
  // From here on an answer to an earlier question no longer counts, even when the new tab needs no
  // server.
  ++asked_;
  asking_ = false;
  DrawTabs();
  if (tab_ == RankingTab::ThisComputer) {
    ShowStatus("");
    std::vector<RankingRow> rows;
    const auto entries = PageLinks::RankingEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) rows.push_back(LocalRow(static_cast<int>(i) + 1, entries[i]));
    DrawRows(rows);
    if (Platform::Text* t = empty_title_.get()) t->SetText(Platform::Tr("NO SCORES YET"));
    if (Platform::Text* t = empty_hint_.get()) t->SetText(Platform::Tr("Finish a game and it is kept here."));
    if (Platform::GameObject* empty = empty_state_.get()) empty->SetActive(entries.empty());
    return;
  }
  if (Platform::GameObject* empty = empty_state_.get()) empty->SetActive(false);
  // Takes the former tab's rows away, so they are not read as this one's while the answer is
  // awaited.
  DrawRows({});
  if (!Platform::Services::rankingClient()) {
    ShowStatus(std::string(Platform::Tr("Offline: no ranking server is set.\nYour games count on this computer only.")));
    return;
  }
  AskServer();
}

void RankingPageUI::AskServer() {
  Platform::Services::RankingClient* client = Platform::Services::rankingClient();
  ShowStatus(Platform::Format(Platform::Tr("Asking {0} ..."), client->server()));
  // Set before the fetch, so that an answer given inside the FetchBoard call can still clear it.
  asking_ = true;
  // Copied into the callback: if World asked as number 5 and Today then as 6, the answer carrying
  // 5 is dropped. The handle covers a page destroyed in the meantime.
  const std::uint64_t question = asked_;
  const RankingTab tab = tab_;
  Platform::Handle<RankingPageUI> self(this);
  client->FetchBoard(BoardOf(tab), SpanOf(tab), [self, question, tab](const Platform::Services::BoardAnswer& answer) {
    RankingPageUI* page = self.get();
    if (!page || page->asked_ != question) return;
    page->ShowBoardAnswer(tab, answer);
  });
}

void RankingPageUI::ShowBoardAnswer(RankingTab tab, const Platform::Services::BoardAnswer& answer) {
  if (tab != tab_) return;
  asking_ = false;
  if (!answer.reached) {
    DrawRows({});
    ShowStatus(Platform::Format(Platform::Tr("The ranking server cannot be reached:\n{0}"), answer.error));
    return;
  }
  const auto rows = BoardRows(tab, answer, rows_.size());
  DrawRows(rows);
  if (rows.empty()) {
    ShowStatus(std::string(tab == RankingTab::Today ? Platform::Tr("No game on today's field yet.\nPlay it first!")
                                                    : Platform::Tr("No verified game on the board yet.")));
  } else {
    ShowStatus("");
  }
}

// Choosing the tab already shown is not filtered out: it refreshes the page and, on a server tab,
// asks again.
void RankingPageUI::OnTabClick(RankingTab tab) {
  tab_ = tab;
  Refresh();
}

void RankingPageUI::OnPlayTodayClick() {
  if (RankingPageEventListener* listener = listener_) listener->OnRankingPlayToday();
}

void RankingPageUI::OnBackClick() {
  if (RankingPageEventListener* listener = listener_) listener->OnRankingBack();
}

void RankingPageUI::OnKey(Platform::Key key) {
  if (key == Platform::Key::Escape) OnBackClick();
  // Read once, so that one press moves one tab at most. The ends do not wrap, and the 2 below is
  // the last tab's index, to be raised with a new tab.
  const int tab = static_cast<int>(tab_);
  if (key == Platform::Key::Left && tab > 0) OnTabClick(static_cast<RankingTab>(tab - 1));
  if (key == Platform::Key::Right && tab < 2) OnTabClick(static_cast<RankingTab>(tab + 1));
}

}  // namespace Client::UI

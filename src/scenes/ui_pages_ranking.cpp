#include "scenes/ui_pages.h"

#include <string>
#include <vector>

#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ui_pages_layout.h"
#include "screens/ranking_page/ranking_page_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;
using Platform::Vec2;

namespace {

constexpr int kRows = 10;
constexpr float kRowHeight = 80;
constexpr float kRowGap = 6;
constexpr float kTabsAt = 196;
constexpr float kListTop = 252;

// One row, 640 wide: the rank in a circle, the score, the date under it, the latest mark
// and the optional action at the right end.
UI::Ranking_RowUI& BuildRow(GameObject& list, int index) {
  Platform::Image& face = Kit::Sliced(list, "Row" + std::to_string(index + 1), Style::kPill, Style::kPillBorder,
                                      {640, kRowHeight}, {}, Style::kCell);
  Pin(face.rectTransform(), kTop, {360, kListTop + kRowHeight / 2 + (kRowHeight + kRowGap) * static_cast<float>(index)});
  GameObject& row = face.gameObject();
  auto& ui = row.AddComponent<UI::Ranking_RowUI>();

  Style::TextStyle rank_style = Style::kCounter;
  rank_style.color = index == 0 ? Style::kAccent : Style::kMutedText;
  Platform::Text& rank = Kit::Label(row, "Rank", "1", rank_style, {96, kRowHeight}, {-262, 0});
  Platform::Text& score =
      Kit::Label(row, "Score", "0", Style::kCounter, {300, 44}, {-50, 14}, Platform::TextAnchor::MiddleLeft);
  // The date or the player's name ends before the latest mark: a long name is cut with "…".
  Platform::Text& date =
      Kit::Label(row, "Date", "", Style::kSmall, {236, 32}, {-82, -20}, Platform::TextAnchor::MiddleLeft);
  date.SetWrap(false);
  date.SetEllipsis(true);

  // The pill and the button keep a clear margin around their words and a gap between them.
  constexpr Platform::Vec2 kLatestSize{132, 40};
  constexpr Platform::Vec2 kActionSize{128, 56};
  Platform::Image& latest = Kit::Sliced(row, "Latest", Style::kPill, Style::kPillBorder, kLatestSize, {104, 0},
                                        Style::kAccent);
  Style::TextStyle latest_style = Style::kSmall;
  latest_style.size = 21;
  latest_style.bold = true;
  latest_style.color = Style::kTextOnPrimary;
  Platform::Text& mark =
      Kit::Label(latest.gameObject(), "Label", Platform::Tr("LATEST"), latest_style, kLatestSize - Platform::Vec2{24, 0}, {0, 1});
  latest.SetRaycastTarget(false);

  const auto action = Kit::WideButton(row, "Action", Kit::ButtonStyle::Secondary, "", {}, {248, 0}, kActionSize);
  if (action.label) {
    Style::TextStyle action_style = Style::kSmall;
    action_style.size = 24;
    action_style.bold = true;
    action_style.color = Style::kText;
    Kit::ApplyTextStyle(*action.label, action_style);
    // The button is too small for the kit's padding: the label takes its whole face,
    // centred on the face's visual middle.
    action.label->rectTransform().SetSize(kActionSize - Platform::Vec2{16, 0});
    action.label->rectTransform().SetAnchoredPosition({0, 2});
  }
  OnClick(action, [&ui] { ui.OnActionClick(); });
  action.root->SetActive(false);

  ui.SetUp(&rank, &score, &date, &latest.gameObject(), action.root, action.label, &mark);
  return ui;
}

}  // namespace

UI::RankingPageUI& BuildRankingPage(GameObject& pages_root) {
  auto& page = MakePage<UI::RankingPageUI>(pages_root, "RankingPage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kBackground);

  const auto back = Kit::RoundButton(root, "Back", Kit::ButtonStyle::Secondary, kIconBack);
  Pin(*back.root, kTopLeft, {88, 96});
  OnClick(back, [&page] { page.OnBackClick(); });

  Platform::Text& heading = Kit::Label(root, "Heading", Platform::Tr("RANKING"), Style::kHeading, {360, 80});
  Pin(heading.rectTransform(), kTop, {360, 96});
  Platform::Image& icon = Kit::Picture(root, "Icon", kIconLeaderboard, {64, 64}, {}, Style::kAccent);
  Pin(icon.rectTransform(), kTop, {600, 96});

  // The three boards.
  std::vector<UI::RankingPageUI::TabWidgets> tabs;
  const struct {
    const char* name;
    const char* label;
    UI::RankingTab tab;
  } kTabs[] = {{"TabComputer", Platform::TrMark("THIS COMPUTER"), UI::RankingTab::ThisComputer},
               {"TabWorld", Platform::TrMark("WORLD"), UI::RankingTab::World},
               {"TabToday", Platform::TrMark("TODAY"), UI::RankingTab::Today}};
  for (int i = 0; i < 3; ++i) {
    const float width = i == 0 ? 290 : 165;
    const float x = i == 0 ? 185 : (i == 1 ? 422 : 597);
    const auto tab = Kit::WideButton(root, kTabs[i].name, Kit::ButtonStyle::Secondary, Platform::Tr(kTabs[i].label), {}, {},
                                     {width, 64});
    Pin(*tab.root, kTop, {x, kTabsAt});
    if (tab.label) {
      Style::TextStyle tab_style = Style::kSmall;
      tab_style.bold = true;
      Kit::ApplyTextStyle(*tab.label, tab_style);
      // One line across the whole face, not the padded label box of a wide button: a longer
      // name ("AUJOURD’HUI") is set smaller rather than run over the face's edge.
      tab.label->SetWrap(false);
      tab.label->rectTransform().SetSize({width - 20, 64});
      tab.label->rectTransform().SetAnchoredPosition({0, tab.label->rectTransform().anchoredPosition().y});
    }
    OnClick(tab, [&page, which = kTabs[i].tab] { page.OnTabClick(which); });
    tabs.push_back({tab.root, tab.face, tab.label});
  }

  Platform::UIRect& list = Kit::FullScreen(root, "Rows");
  std::vector<UI::Ranking_RowUI*> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(&BuildRow(list.gameObject(), i));

  // What a new player sees: no score yet, and how one gets there.
  Platform::UIRect& empty = Kit::Node(root, "Empty", {600, 300});
  Pin(empty, kCentre, {360, 560});
  Kit::Picture(empty.gameObject(), "Crown", kIconCrown, {96, 96}, {0, 90}, Style::kMutedText);
  Platform::Text& empty_title = Kit::Label(empty.gameObject(), "Title", Platform::Tr("NO SCORES YET"), Style::kHeading, {600, 70});
  Platform::Text& empty_hint = Kit::Label(empty.gameObject(), "Hint", Platform::Tr("Finish a game and it is kept here."),
                                          Style::kSmall, {600, 40}, {0, -60});

  // Offline, unreachable or still asking: one line over the list's place.
  Platform::Text& status = Kit::Label(root, "Status", "", Style::kSmall, {640, 120});
  Pin(status.rectTransform(), kTop, {360, 480});
  status.gameObject().SetActive(false);

  const float below_list = kListTop + (kRowHeight + kRowGap) * kRows;
  Platform::Text& foot = Kit::Label(root, "Foot", Platform::Tr("The ten best games on this computer"), Style::kSmall, {680, 40});
  Pin(foot.rectTransform(), kTop, {360, below_list + 16});

  const auto today = Kit::WideButton(root, "PlayToday", Kit::ButtonStyle::Primary, Platform::Tr("PLAY TODAY"), {}, {}, {400, 84});
  Pin(*today.root, kTop, {360, below_list + 84});
  OnClick(today, [&page] { page.OnPlayTodayClick(); });
  today.root->SetActive(false);

  page.SetWidgets(rows, &empty.gameObject());
  page.SetTabWidgets(std::move(tabs), &status, &foot, today.root, &empty_title, &empty_hint);
  return page;
}

}  // namespace Client::Scenes

/*
 * Builds the page where the player picks a ball, and the template for one cell of its grid. The
 * page holds only the template's key: the list makes cells from it, and a hook run for each new
 * cell links that cell's selection event to the page. The two offer buttons are described to the
 * page with their parts and normal colours, together with the price of a new ball.
 * RegisterSelectBallTemplates has to run before the list makes its first cell.
 */
#include "scenes/ui_pages.h"

#include <string>

#include "platform/scene.h"
#include "platform/translation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene_flow/game/select_ball_state.h"
#include "scenes/ui_pages_layout.h"
#include "screens/select_ball_page/select_ball_page_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;
using Platform::Vec2;

namespace {

// Fills one cell on an object supplied by the template system. The face is both the surface that
// takes the tap and the button's target graphic, while the ball, frame and lock are handed to the
// cell component to control.
void BuildBallCell(GameObject& root) {
  Platform::Image& face = root.AddComponent<Platform::Image>();
  face.SetSprite(kBallCell);
  face.SetRaycastTarget(true);
  face.rectTransform().SetSize({128, 128});
  auto& cell = root.AddComponent<UI::SelectBall_BallListItemUI>();
  cell.SetBallImage(&Kit::Picture(root, "Ball", kBallSkin, {80, 80}));
  // The frame is drawn in its final accent colour.
  Platform::Image& frame = Kit::Picture(root, "Selected", kSelectFrame, {128, 128});
  cell.SetSelectImage(&frame);
  cell.SetLockObject(&Kit::Picture(root, "Lock", kIconLock, {48, 48}).gameObject());
  auto& button = root.AddComponent<Platform::Button>();
  button.SetTargetGraphic(&face);
  // The tap goes to the cell, not to the page, because the template knows no page. The page
  // listens to the cell's onSelectBall instead.
  button.onClick.Add([&cell] { cell.OnClick(); });
  Kit::AddTapFeedback(root);
}

}  // namespace

void PageLayout::RegisterSelectBallTemplates() {
  Platform::Templates::Register(kBallCellTemplate, BuildBallCell);
}

UI::SelectBallPageUI& BuildSelectBallPage(GameObject& pages_root) {
  auto& page = MakePage<UI::SelectBallPageUI>(pages_root, "SelectBallPage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kBackground);

  const auto back = Kit::RoundButton(root, "Back", Kit::ButtonStyle::Secondary, kIconBack);
  Pin(*back.root, kTopLeft, {88, 96});
  OnClick(back, [&page] { page.OnBackClick(); });

  Platform::Text& heading = Kit::Label(root, "Heading", Platform::Tr("BALLS"), Style::kHeading, {300, 80});
  Pin(heading.rectTransform(), kTop, {330, 96});

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::SelectBall_CurrencyUI>();
  currency.SetText(coins.text);

  // 5 x 4 cells of 128 with 8 between them: 672 x 536, from y 200.
  Platform::UIRect& grid = Kit::Node(root, "BallList", {672, 536});
  // 268 is half the grid's height, since Pin places the centre. Across, 360 less 336 leaves a
  // margin of 24 on each side of the 720 design width.
  Pin(grid, kCentre, {360, 200 + 268});
  auto& list = grid.gameObject().AddComponent<UI::SelectBall_BallListUI>();
  list.SetItemTemplate(kBallCellTemplate);
  // Must agree with the node's size above: 5 x 128 + 4 x 8 = 672 across, and 4 x 128 + 3 x 8 = 536
  // down for four rows.
  list.SetGrid(5, 128, 8);
  // This function makes no cells itself, so the page subscribes to each one as the list creates
  // it.
  list.SetOnItemCreated([&page](UI::SelectBall_BallListItemUI& cell) {
    cell.onSelectBall.Add([&page](int ball_id) { page.OnSelectBall(ball_id); });
  });

  const auto gacha = Kit::WideButton(root, "Gacha", Kit::ButtonStyle::Primary, Platform::Tr("NEW BALL"), kIconGacha, {}, {560, 120});
  Pin(*gacha.root, kCentre, {360, 860});
  OnClick(gacha, [&page] { page.OnGachaClick(); });
  // The price, in coins, on the right of the button.
  Platform::UIRect& price = Kit::Node(*gacha.root, "Price", {150, 56}, {190, 4});
  Kit::Picture(price.gameObject(), "Coin", Style::kCoinIcon, {40, 40}, {-50, 0});
  Style::TextStyle price_style = Style::kCounter;
  price_style.color = Style::kTextOnPrimary;
  // The same constant is passed to SetOfferButtons below, so the price on the button and the one
  // the page works with cannot drift apart.
  Kit::Label(price.gameObject(), "Value", Platform::Translation::GroupedNumber(Scene::Game::SelectBallState::kGachaPrice), price_style,
             {100, 56}, {20, 0});
  if (gacha.label) {
    // Makes room for the price. The label now spans -170 to 110 from the button's centre, and the
    // price box starts at 190 - 75 = 115.
    gacha.label->rectTransform().SetSize({280, 120});
    gacha.label->rectTransform().SetAnchoredPosition({-30, 4});
  }

  const auto bonus =
      Kit::WideButton(root, "BonusCoin", Kit::ButtonStyle::Secondary, Platform::Tr("FREE COINS"), kIconAdCoin, {}, {560, 120});
  Pin(*bonus.root, kCentre, {360, 1010});
  OnClick(bonus, [&page] { page.OnBonusCoinClick(); });
  Platform::Text& free_left = Kit::Label(root, "FreeCoinsLeft", "", Style::kSmall, {560, 36});
  Pin(free_left.rectTransform(), kCentre, {360, 1094});
  page.SetFreeCoinsText(&free_left);
  // The style passed in must be the one the button was built with; otherwise the page receives
  // colours that differ from those drawn.
  const auto offer = [](const Kit::StyledButton& button, Kit::ButtonStyle style) {
    return UI::SelectBallPageUI::OfferButton{button.face, button.label, button.icon, Kit::FaceColor(style),
                                             Kit::LabelColor(style)};
  };
  page.SetOfferButtons(offer(gacha, Kit::ButtonStyle::Primary), Scene::Game::SelectBallState::kGachaPrice,
                       offer(bonus, Kit::ButtonStyle::Secondary));

  page.SetWidgets(&currency, &list);
  return page;
}

}  // namespace Client::Scenes

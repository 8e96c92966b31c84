#include "scenes/ui_pages.h"

#include <array>
#include <vector>

#include "platform/scene.h"
#include "platform/translation.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/ui_pages_layout.h"
#include "screens/play_page/canvas_point_follower.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/play_page/hit_feedback_ui.h"

namespace Client::Scenes {

using namespace PageLayout;
using Platform::GameObject;
using Platform::Vec2;

namespace {

void BuildBrickHpItem(GameObject& root) {
  auto& rect = root.AddComponent<Platform::UIRect>();
  rect.SetSize({96, 96});
  auto& item = root.AddComponent<UI::GamePlay_BrickHpListItemUI>();
  Style::TextStyle style{UI::GamePlay_BrickHpListItemUI::kFontSize, true, Platform::Color::FromHex(0x111530)};
  item.SetHpText(&Kit::Label(root, "Hp", "", style, {96, 96}));
}

void BuildCoinSeqItem(GameObject& root) {
  Platform::Image& coin = root.AddComponent<Platform::Image>();
  coin.SetSprite(Style::kCoinIcon);
  // Coins fly across the buttons, and a coin that took touches would swallow a press meant for
  // one.
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetSize({48, 48});
  root.AddComponent<UI::GamePlay_CoinSeqItemUI>().SetCoinImage(&coin);
}

void BuildGuideDot(GameObject& root) {
  Platform::Image& dot = root.AddComponent<Platform::Image>();
  dot.SetSprite(kAimDot);
  dot.SetColor({1, 1, 1, 0.8f});
  // The dots lie above the touch area, so they must let a press through to it.
  dot.SetRaycastTarget(false);
  dot.rectTransform().SetSize({16, 16});
}

}  // namespace

void PageLayout::RegisterPlayPageTemplates() {
  Platform::Templates::Register(kBrickHpItemTemplate, BuildBrickHpItem);
  Platform::Templates::Register(kCoinSeqItemTemplate, BuildCoinSeqItem);
  Platform::Templates::Register(kGuideDotTemplate, BuildGuideDot);
}

UI::GamePlayPageUI& BuildGamePlayPage(GameObject& pages_root) {
  auto& page = MakePage<UI::GamePlayPageUI>(pages_root, "GamePlayPage");
  GameObject& root = page.gameObject();
  UI::GamePlayPageUI::Widgets w;

  // The touch area under everything else: a press anywhere that no button takes aims.
  Platform::Image& touch = Kit::Picture(root, "Input", Style::kWhitePixel, {0, 0}, {}, {1, 1, 1, 0});
  touch.rectTransform().Stretch();
  touch.SetRaycastTarget(true);
  w.input = &touch.gameObject().AddComponent<UI::GamePlay_InputUI>();

  // Play-field followers, in root-canvas coordinates.
  GameObject& guide_space = CanvasSpace(root, "Guide");
  w.guide = &guide_space.AddComponent<UI::GamePlay_GuideUI>();
  Platform::UIRect& guide_root = Kit::Node(guide_space, "Path", {0, 0});
  w.guide->SetGuideRoot(&guide_root.gameObject());
  w.guide->SetDotTemplate(kGuideDotTemplate);
  Platform::Image& arrow = Kit::Picture(guide_root.gameObject(), "Arrow", kAimArrow, {32, 32}, {}, {1, 1, 1, 0.8f});
  w.guide->SetArrow(&arrow.gameObject());

  GameObject& labels = CanvasSpace(root, "BrickHpList");
  w.brick_hp_list = &labels.AddComponent<UI::GamePlay_BrickHpListUI>();
  w.brick_hp_list->SetItemTemplate(kBrickHpItemTemplate);
  // A first screen of bricks' worth of labels; more are made as a game needs them.
  std::vector<UI::GamePlay_BrickHpListItemUI*> placed;
  for (int i = 0; i < 14; ++i) {
    GameObject* item = Platform::Templates::Instantiate(kBrickHpItemTemplate, &labels);
    if (item) placed.push_back(item->GetComponent<UI::GamePlay_BrickHpListItemUI>());
  }
  w.brick_hp_list->SetItemUIList(placed);

  // The flash and chips of a hit, over the bricks and their numbers.
  GameObject& feel_space = CanvasSpace(root, "HitFeedback");
  w.hit_feedback = &feel_space.AddComponent<UI::GamePlay_HitFeedbackUI>();
  {
    std::array<Platform::Image*, UI::GamePlay_HitFeedbackUI::kFlashes> flashes{};
    std::array<Platform::Image*, UI::GamePlay_HitFeedbackUI::kChips> chips{};
    for (auto& flash : flashes) {
      flash = &Kit::Picture(feel_space, "Flash", Style::kWhitePixel, {72, 72});
      flash->gameObject().SetActive(false);
    }
    for (auto& chip : chips) {
      chip = &Kit::Picture(feel_space, "Chip", Style::kWhitePixel, {10, 10});
      chip->gameObject().SetActive(false);
    }
    w.hit_feedback->SetPictures(flashes, chips);
  }

  GameObject& count_space = CanvasSpace(root, "BallCount");
  w.ball_count = &count_space.AddComponent<UI::GamePlay_BallCountUI>();
  Platform::UIRect& anchor = Kit::Node(count_space, "Anchor", {0, 0});
  w.ball_count->SetPositionObject(&anchor.gameObject());
  // Just under the floor line, below the ball resting at the launch point.
  w.ball_count->SetCountText(&Kit::Label(anchor.gameObject(), "Count", "x1", Style::kBallCount, {140, 44}, {0, -44}));

  // Top bar: pause, best score and score, coins. All of it stays over the field, which is
  // centred: in a wide window the pause button and the coins keep by the field's corners.
  const auto pause = Kit::RoundButton(root, "Pause", Kit::ButtonStyle::Secondary, kIconPause);
  Pin(*pause.root, kTop, {88, 96});
  OnClick(pause, [&page] { page.OnPauseClick(); });

  Platform::UIRect& best = Kit::Node(root, "BestScore", {300, 80});
  Pin(best, kTop, {360, 52});
  Kit::Label(best.gameObject(), "Caption", Platform::Tr("BEST"), Style::kSmall, {300, 32}, {0, 22});
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  w.best_score = &best.gameObject().AddComponent<UI::GamePlay_BestScoreUI>();
  w.best_score->SetScoreText(&Kit::Label(best.gameObject(), "Value", "0", best_style, {300, 46}, {0, -16}));

  Platform::UIRect& score = Kit::Node(root, "Score", {360, 80});
  Pin(score, kTop, {360, 146});
  w.score = &score.gameObject().AddComponent<UI::GamePlay_ScoreUI>();
  w.score->SetScoreText(&Kit::Label(score.gameObject(), "Value", "0", Style::kScore, {360, 80}));

  const CoinCounter coins = MakeCoinCounter(root);
  Pin(*coins.root, kTop, {596, 96});
  w.currency = &coins.root->AddComponent<UI::GamePlay_CurrencyUI>();
  w.currency->SetText(coins.text);

  const auto fast = Kit::RoundButton(root, "Fast", Kit::ButtonStyle::Primary, kIconFastX3);
  Pin(*fast.root, kBottomRight, {632, 1184});
  OnClick(fast, [&page] { page.OnFastPlayClick(); });
  w.fast_button = fast.root;

  // Coins fly over everything, to the counter's coin.
  GameObject& coin_space = CanvasSpace(root, "CoinSeq");
  w.coin_seq = &coin_space.AddComponent<UI::GamePlay_CoinSeqUI>();
  w.coin_seq->SetItemTemplate(kCoinSeqItemTemplate);
  Platform::UIRect& target = Kit::Node(coin_space, "Target", {48, 48});
  target.gameObject().AddComponent<UI::CanvasPointFollower>().SetTarget(coins.icon);
  w.coin_seq->SetTarget(&target.transform());
  std::vector<UI::GamePlay_CoinSeqItemUI*> flying;
  for (int i = 0; i < 4; ++i) {
    GameObject* coin = Platform::Templates::Instantiate(kCoinSeqItemTemplate, &coin_space);
    if (coin) flying.push_back(coin->GetComponent<UI::GamePlay_CoinSeqItemUI>());
  }
  w.coin_seq->SetItemUIList(flying);
  // A coin reaching the counter shows the balance it brought, with a little bump of the
  // counter; a bump still running starts over from the counter's own size.
  UI::GamePlay_CurrencyUI* currency = w.currency;
  w.coin_seq->onCompleteSeq.Add([currency] {
    currency->OnRefreshCoin();
    GameObject& counter = currency->gameObject();
    Platform::Tweens::Kill(counter);
    counter.transform().SetLocalScale(Platform::Vec3::one());
    Platform::Tweens::Scale(counter, 1.12f, 0.08f).SetLoops(2, Platform::LoopType::Yoyo);
  });

  // A new player's first game: the hand over the field and the line under it.
  GameObject& hint_space = CanvasSpace(root, "FirstGameHint");
  w.first_game_hint = &hint_space.AddComponent<UI::GamePlay_FirstGameHintUI>();
  Platform::Image& hand = Kit::Picture(hint_space, "Hand", kHandHint, {96, 96});
  Style::TextStyle hint_style = Style::kBody;
  hint_style.color = Style::kMutedText;
  Platform::Text& hint = Kit::Label(root, "HintLine", "", hint_style, {640, 50});
  Pin(hint.rectTransform(), kTop, {360, 1150});
  w.first_game_hint->SetUp(&hand, &hint);

  UI::GamePlay_GuideUI* guide = w.guide;
  UI::GamePlay_FirstGameHintUI* first_hint = w.first_game_hint;
  w.input->onStartInput.Add([&page, guide, first_hint] {
    page.OnStartInputClick();
    guide->OnStartInput();
    first_hint->OnStartInput();
  });
  w.input->onEndInput.Add([&page, guide] {
    page.OnEndInputClick();
    guide->OnStopInput();
  });

  page.SetWidgets(w);
  return page;
}

}  // namespace Client::Scenes

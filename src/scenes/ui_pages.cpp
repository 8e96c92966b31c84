#include "scenes/ui_pages.h"

#include <string>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "scene_flow/game/select_ball_state.h"
#include "scenes/ui_scene.h"
#include "screens/continue_page/game_continue_page_ui.h"
#include "screens/play_page/canvas_point_follower.h"
#include "screens/play_page/game_play_page_ui.h"
#include "screens/result_page/game_result_page_ui.h"
#include "screens/select_ball_page/select_ball_page_ui.h"
#include "screens/title_page/title_page_ui.h"
#include "screens/ui_kit.h"
#include "screens/ui_style.h"

namespace Client::Scenes {

namespace {

namespace Kit = UI::Kit;
namespace Style = UI::Style;
using Platform::GameObject;
using Platform::Vec2;

// ---- pictures the pages use beyond the kit's
constexpr const char* kBallSkin = "Sprites/ball";
constexpr const char* kAimDot = "Sprites/aim_dot";
constexpr const char* kAimArrow = "Sprites/aim_arrow";
constexpr const char* kBallCell = "Sprites/UI/ball_cell";
constexpr const char* kSelectFrame = "Sprites/UI/select_frame";
constexpr const char* kTimerRing = "Sprites/UI/timer_ring";
constexpr const char* kTimerTrack = "Sprites/UI/timer_track";
constexpr const char* kIconPause = "Sprites/UI/icon_pause";
constexpr const char* kIconFastX3 = "Sprites/UI/icon_fast_x3";
constexpr const char* kIconBack = "Sprites/UI/icon_back";
constexpr const char* kIconBalls = "Sprites/UI/icon_balls";
constexpr const char* kIconLeaderboard = "Sprites/UI/icon_leaderboard";
constexpr const char* kIconStar = "Sprites/UI/icon_star";
constexpr const char* kIconSettings = "Sprites/UI/icon_settings";
constexpr const char* kIconLock = "Sprites/UI/icon_lock";
constexpr const char* kIconCrown = "Sprites/UI/icon_crown";
constexpr const char* kIconVideo = "Sprites/UI/icon_video";
constexpr const char* kIconGacha = "Sprites/UI/icon_gacha";
constexpr const char* kIconAdCoin = "Sprites/UI/icon_ad_coin";

// The design frame the layout is written in: 720 x 1280, origin at the top left.
constexpr Vec2 kDesign{720, 1280};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBottomRight{1, 0};

// Pins a control to `anchor` of its full-screen parent, at the design point `at` (the
// control's centre, top-left origin): on a screen of another shape it keeps its distance
// from that edge or corner.
void Pin(Platform::UIRect& rect, Vec2 anchor, Vec2 at) {
  rect.SetAnchors(anchor, anchor);
  const Vec2 reference{anchor.x * kDesign.x, (1 - anchor.y) * kDesign.y};
  rect.SetAnchoredPosition({at.x - reference.x, reference.y - at.y});
}
void Pin(GameObject& object, Vec2 anchor, Vec2 at) { Pin(*object.GetComponent<Platform::UIRect>(), anchor, at); }

// A page: a full-screen object under the canvas with the page component on it.
template <typename PAGE>
PAGE& MakePage(GameObject& pages_root, const char* name) {
  Platform::UIRect& root = Kit::FullScreen(pages_root, name);
  return root.gameObject().AddComponent<PAGE>();
}

// An object at the canvas origin, unscaled: the space of the widgets that follow the play
// field, whose positions are root-canvas coordinates.
GameObject& CanvasSpace(GameObject& page, const char* name) {
  Platform::UIRect& rect = Kit::Node(page, name, {0, 0}, {0, 0});
  rect.SetAnchors(kCentre, kCentre);
  return rect.gameObject();
}

// The coin counter: a capsule with the coin and the balance, at the top right.
struct CoinCounter {
  GameObject* root = nullptr;
  Platform::Text* text = nullptr;
  Platform::UIRect* icon = nullptr;
};
CoinCounter MakeCoinCounter(GameObject& page) {
  CoinCounter out;
  Platform::Image& pill = Kit::Sliced(page, "Coins", Style::kPill, Style::kPillBorder, {216, 64}, {}, Style::kCell);
  Pin(pill.rectTransform(), kTopRight, {596, 96});
  out.root = &pill.gameObject();
  out.icon = &Kit::Picture(pill.gameObject(), "Coin", Style::kCoinIcon, {48, 48}, {-74, 0}).rectTransform();
  out.text = &Kit::Label(pill.gameObject(), "Value", "0", Style::kCounter, {140, 64}, {26, 0});
  return out;
}

void FullBackdrop(GameObject& page, Platform::Color color) {
  Platform::Image& back = Kit::Picture(page, "Backdrop", Style::kWhitePixel, {0, 0}, {}, color);
  back.rectTransform().Stretch();
  // Nothing under a page takes a touch while it shows.
  back.SetRaycastTarget(true);
}

template <typename Handler>
void OnClick(const Kit::StyledButton& button, Handler handler) {
  if (button.button) button.button->onClick.Add(std::move(handler));
}

// ---- templates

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
  coin.SetRaycastTarget(false);
  coin.rectTransform().SetSize({48, 48});
  root.AddComponent<UI::GamePlay_CoinSeqItemUI>().SetCoinImage(&coin);
}

void BuildGuideDot(GameObject& root) {
  Platform::Image& dot = root.AddComponent<Platform::Image>();
  dot.SetSprite(kAimDot);
  dot.SetColor({1, 1, 1, 0.8f});
  dot.SetRaycastTarget(false);
  dot.rectTransform().SetSize({16, 16});
}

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
  button.onClick.Add([&cell] { cell.OnClick(); });
  Kit::AddTapFeedback(root);
}

}  // namespace

std::vector<UI::PageUI*> GamePages::list() const { return {title, select_ball, play, game_continue, result}; }

void RegisterPageTemplates() {
  Platform::Templates::Register(kBrickHpItemTemplate, BuildBrickHpItem);
  Platform::Templates::Register(kCoinSeqItemTemplate, BuildCoinSeqItem);
  Platform::Templates::Register(kGuideDotTemplate, BuildGuideDot);
  Platform::Templates::Register(kBallCellTemplate, BuildBallCell);
}

GamePages BuildGamePages(GameObject& pages_root) {
  RegisterPageTemplates();
  GamePages pages;
  pages.title = &BuildTitlePage(pages_root);
  pages.select_ball = &BuildSelectBallPage(pages_root);
  pages.play = &BuildGamePlayPage(pages_root);
  pages.game_continue = &BuildGameContinuePage(pages_root);
  pages.result = &BuildGameResultPage(pages_root);
  return pages;
}

// ---- title

UI::TitlePageUI& BuildTitlePage(GameObject& pages_root) {
  auto& page = MakePage<UI::TitlePageUI>(pages_root, "TitlePage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kBackground);

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::Title_CurrencyUI>();
  currency.SetText(coins.text);

  Platform::Text& title = Kit::Label(root, "Title", "VOLLEY", Style::kTitle, {640, 130});
  Pin(title.rectTransform(), kTop, {360, 260});

  Platform::Image& ball = Kit::Picture(root, "Ball", kBallSkin, {128, 128});
  Pin(ball.rectTransform(), kCentre, {360, 450});

  Platform::UIRect& best = Kit::Node(root, "BestScore", {400, 120});
  Pin(best, kCentre, {360, 590});
  Kit::Picture(best.gameObject(), "Crown", kIconCrown, {56, 56}, {0, 32}, Style::kAccent);
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  auto& best_score = best.gameObject().AddComponent<UI::Title_BestScoreUI>();
  best_score.SetBestScoreText(&Kit::Label(best.gameObject(), "Value", "0", best_style, {400, 52}, {0, -26}));

  const auto play = Kit::WideButton(root, "Play", Kit::ButtonStyle::Primary, "PLAY", Style::kIconPlay, {}, {520, 128});
  Pin(*play.root, kCentre, {360, 760});
  OnClick(play, [&page] { page.OnPlayClick(); });

  struct RoundEntry {
    const char* name;
    const char* icon;
    const char* caption;
    void (UI::TitlePageUI::*handler)();
  };
  const RoundEntry row[] = {
      {"SelectBall", kIconBalls, "BALLS", &UI::TitlePageUI::OnSelectBallClick},
      {"Ranking", kIconLeaderboard, "RANKING", &UI::TitlePageUI::OnRankingClick},
      {"Rate", kIconStar, "RATE", &UI::TitlePageUI::OnRateClick},
      {"Option", kIconSettings, "OPTIONS", &UI::TitlePageUI::OnOptionClick},
  };
  for (int i = 0; i < 4; ++i) {
    const float x = 135 + 150.f * static_cast<float>(i);
    const auto button = Kit::RoundButton(root, row[i].name, Kit::ButtonStyle::Secondary, row[i].icon);
    Pin(*button.root, kCentre, {x, 930});
    const auto handler = row[i].handler;
    OnClick(button, [&page, handler] { (page.*handler)(); });
    Platform::Text& caption =
        Kit::Label(root, std::string(row[i].name) + "Caption", row[i].caption, Style::kSmall, {150, 40});
    Pin(caption.rectTransform(), kCentre, {x, 1014});
  }

  page.SetWidgets(&currency, &best_score, &ball);
  return page;
}

// ---- ball selection

UI::SelectBallPageUI& BuildSelectBallPage(GameObject& pages_root) {
  auto& page = MakePage<UI::SelectBallPageUI>(pages_root, "SelectBallPage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kBackground);

  const auto back = Kit::RoundButton(root, "Back", Kit::ButtonStyle::Secondary, kIconBack);
  Pin(*back.root, kTopLeft, {88, 96});
  OnClick(back, [&page] { page.OnBackClick(); });

  Platform::Text& heading = Kit::Label(root, "Heading", "BALLS", Style::kHeading, {300, 80});
  Pin(heading.rectTransform(), kTop, {330, 96});

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::SelectBall_CurrencyUI>();
  currency.SetText(coins.text);

  // 5 x 4 cells of 128 with 8 between them: 672 x 536, from y 200.
  Platform::UIRect& grid = Kit::Node(root, "BallList", {672, 536});
  Pin(grid, kCentre, {360, 200 + 268});
  auto& list = grid.gameObject().AddComponent<UI::SelectBall_BallListUI>();
  list.SetItemTemplate(kBallCellTemplate);
  list.SetGrid(5, 128, 8);
  list.SetOnItemCreated([&page](UI::SelectBall_BallListItemUI& cell) {
    cell.onSelectBall.Add([&page](int ball_id) { page.OnSelectBall(ball_id); });
  });

  const auto gacha = Kit::WideButton(root, "Gacha", Kit::ButtonStyle::Primary, "NEW BALL", kIconGacha, {}, {560, 120});
  Pin(*gacha.root, kCentre, {360, 860});
  OnClick(gacha, [&page] { page.OnGachaClick(); });
  // The price, in coins, on the right of the button.
  Platform::UIRect& price = Kit::Node(*gacha.root, "Price", {150, 56}, {190, 4});
  Kit::Picture(price.gameObject(), "Coin", Style::kCoinIcon, {40, 40}, {-50, 0});
  Style::TextStyle price_style = Style::kCounter;
  price_style.color = Style::kTextOnPrimary;
  Kit::Label(price.gameObject(), "Value", std::to_string(Scene::Game::SelectBallState::kGachaPrice), price_style,
             {100, 56}, {20, 0});
  if (gacha.label) {
    gacha.label->rectTransform().SetSize({280, 120});
    gacha.label->rectTransform().SetAnchoredPosition({-30, 4});
  }

  const auto bonus =
      Kit::WideButton(root, "BonusCoin", Kit::ButtonStyle::Secondary, "FREE COINS", kIconAdCoin, {}, {560, 120});
  Pin(*bonus.root, kCentre, {360, 1010});
  OnClick(bonus, [&page] { page.OnBonusCoinClick(); });

  page.SetWidgets(&currency, &list);
  return page;
}

// ---- play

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

  GameObject& count_space = CanvasSpace(root, "BallCount");
  w.ball_count = &count_space.AddComponent<UI::GamePlay_BallCountUI>();
  Platform::UIRect& anchor = Kit::Node(count_space, "Anchor", {0, 0});
  w.ball_count->SetPositionObject(&anchor.gameObject());
  // Just under the floor line, below the ball resting at the launch point.
  w.ball_count->SetCountText(&Kit::Label(anchor.gameObject(), "Count", "x1", Style::kBallCount, {140, 44}, {0, -44}));

  // Top bar: pause, best score and score, coins.
  const auto pause = Kit::RoundButton(root, "Pause", Kit::ButtonStyle::Secondary, kIconPause);
  Pin(*pause.root, kTopLeft, {88, 96});
  OnClick(pause, [&page] { page.OnPauseClick(); });

  Platform::UIRect& best = Kit::Node(root, "BestScore", {300, 80});
  Pin(best, kTop, {360, 52});
  Kit::Label(best.gameObject(), "Caption", "BEST", Style::kSmall, {300, 32}, {0, 22});
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  w.best_score = &best.gameObject().AddComponent<UI::GamePlay_BestScoreUI>();
  w.best_score->SetScoreText(&Kit::Label(best.gameObject(), "Value", "0", best_style, {300, 46}, {0, -16}));

  Platform::UIRect& score = Kit::Node(root, "Score", {360, 80});
  Pin(score, kTop, {360, 146});
  w.score = &score.gameObject().AddComponent<UI::GamePlay_ScoreUI>();
  w.score->SetScoreText(&Kit::Label(score.gameObject(), "Value", "0", Style::kScore, {360, 80}));

  const CoinCounter coins = MakeCoinCounter(root);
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

  UI::GamePlay_GuideUI* guide = w.guide;
  w.input->onStartInput.Add([&page, guide] {
    page.OnStartInputClick();
    guide->OnStartInput();
  });
  w.input->onEndInput.Add([&page, guide] {
    page.OnEndInputClick();
    guide->OnStopInput();
  });

  page.SetWidgets(w);
  return page;
}

// ---- continue

UI::GameContinuePageUI& BuildGameContinuePage(GameObject& pages_root) {
  auto& page = MakePage<UI::GameContinuePageUI>(pages_root, "GameContinuePage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kDim);

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::GameContinue_CurrencyUI>();
  currency.SetText(coins.text);

  Platform::Text& heading = Kit::Label(root, "Heading", "CONTINUE?", Style::kHeading, {600, 80});
  Pin(heading.rectTransform(), kCentre, {360, 290});

  // The ring fills clockwise from the top as the offer runs out.
  Platform::Image& track = Kit::Picture(root, "Timer", kTimerTrack, {256, 256});
  Pin(track.rectTransform(), kCentre, {360, 500});
  Platform::Image& ring = Kit::Picture(track.gameObject(), "Ring", kTimerRing, {256, 256}, {}, Style::kAccent);
  ring.SetType(Platform::ImageType::Filled);
  ring.SetFillMethod(Platform::FillMethod::Radial360);
  ring.SetFillOrigin(Platform::FillOrigin::Top);
  ring.SetFillClockwise(true);
  ring.SetFillAmount(0);
  auto& timer = track.gameObject().AddComponent<UI::GameContinue_TimerUI>();
  timer.SetTimerImage(&ring);
  timer.SetSecondsText(&Kit::Label(track.gameObject(), "Seconds", "5", Style::kScore, {160, 100}));

  Platform::UIRect& score_box = Kit::Node(root, "Score", {400, 120});
  Pin(score_box, kCentre, {360, 730});
  Kit::Label(score_box.gameObject(), "Caption", "SCORE", Style::kSmall, {400, 36}, {0, 40});
  auto& score = score_box.gameObject().AddComponent<UI::GameContinue_ScoreUI>();
  score.SetScoreText(&Kit::Label(score_box.gameObject(), "Value", "0", Style::kScore, {400, 80}, {0, -16}));

  Platform::UIRect& best_box = Kit::Node(root, "BestScore", {400, 90});
  Pin(best_box, kCentre, {360, 840});
  Kit::Label(best_box.gameObject(), "Caption", "BEST", Style::kSmall, {400, 34}, {0, 24});
  Style::TextStyle best_style = Style::kCounter;
  best_style.color = Style::kAccent;
  auto& best = best_box.gameObject().AddComponent<UI::GameContinue_BestScoreUI>();
  best.SetScoreText(&Kit::Label(best_box.gameObject(), "Value", "0", best_style, {400, 50}, {0, -16}));

  const auto go_on =
      Kit::WideButton(root, "Continue", Kit::ButtonStyle::Primary, "CONTINUE", kIconVideo, {}, {520, 128});
  Pin(*go_on.root, kCentre, {360, 990});
  OnClick(go_on, [&page] { page.OnContinueClick(); });

  Style::TextStyle no_style = Style::kBody;
  no_style.bold = true;
  no_style.color = Style::kDanger;
  Platform::UIRect& no = Kit::Node(root, "GameOver", {320, 80});
  Pin(no, kCentre, {360, 1120});
  no.gameObject().AddComponent<Platform::Image>().SetColor({1, 1, 1, 0});
  auto& no_button = no.gameObject().AddComponent<Platform::Button>();
  no_button.onClick.Add([&page] { page.OnGameOverClick(); });
  Kit::Label(no.gameObject(), "Label", "NO THANKS", no_style, {320, 80});
  Kit::AddTapFeedback(no.gameObject());

  page.SetWidgets(&currency, &score, &best, &timer);
  return page;
}

// ---- result

UI::GameResultPageUI& BuildGameResultPage(GameObject& pages_root) {
  auto& page = MakePage<UI::GameResultPageUI>(pages_root, "GameResultPage");
  GameObject& root = page.gameObject();
  FullBackdrop(root, Style::kDim);

  const auto option = Kit::RoundButton(root, "Option", Kit::ButtonStyle::Secondary, kIconSettings);
  Pin(*option.root, kTopLeft, {88, 96});
  OnClick(option, [&page] { page.OnOptionClick(); });

  const CoinCounter coins = MakeCoinCounter(root);
  auto& currency = coins.root->AddComponent<UI::GameResult_CurrencyUI>();
  currency.SetText(coins.text);

  Platform::Text& heading = Kit::Label(root, "Heading", "GAME OVER", Style::kHeading, {600, 80});
  Pin(heading.rectTransform(), kCentre, {360, 330});

  Platform::UIRect& score_box = Kit::Node(root, "Score", {480, 140});
  Pin(score_box, kCentre, {360, 520});
  Kit::Label(score_box.gameObject(), "Caption", "SCORE", Style::kSmall, {480, 36}, {0, 44});
  auto& score = score_box.gameObject().AddComponent<UI::GameResult_ScoreUI>();
  score.SetScoreText(&Kit::Label(score_box.gameObject(), "Value", "0", Style::kScore, {480, 90}, {0, -16}));

  const auto replay =
      Kit::WideButton(root, "Replay", Kit::ButtonStyle::Primary, "REPLAY", Style::kIconRestart, {}, {520, 128});
  Pin(*replay.root, kCentre, {360, 780});
  OnClick(replay, [&page] { page.OnReplayClick(); });

  const auto menu =
      Kit::WideButton(root, "MainMenu", Kit::ButtonStyle::Secondary, "MAIN MENU", Style::kIconHome, {}, {520, 112});
  Pin(*menu.root, kCentre, {360, 932});
  OnClick(menu, [&page] { page.OnMainMenuClick(); });

  page.SetWidgets(&currency, &score);
  return page;
}

void RegisterUiPages() {
  RegisterPageTemplates();
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* {
    // A missing picture stops start-up here, naming the file, rather than drawing a blank.
    if (!Kit::PreloadOrFailStartup(PagePictures())) return nullptr;
    return &BuildTitlePage(pages_root);
  });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildSelectBallPage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildGamePlayPage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildGameContinuePage(pages_root); });
  AddUiPage([](GameObject& pages_root) -> UI::PageUI* { return &BuildGameResultPage(pages_root); });
}

std::vector<std::string_view> PagePictures() {
  // clang-format off
  return {kBallSkin, kAimDot, kAimArrow, kBallCell, kSelectFrame, kTimerRing, kTimerTrack,
          kIconPause, kIconFastX3, kIconBack, kIconBalls, kIconLeaderboard, kIconStar, kIconSettings,
          kIconLock, kIconCrown, kIconVideo, kIconGacha, kIconAdCoin,
          Style::kCoinIcon, Style::kIconPlay, Style::kIconRestart, Style::kIconHome, Style::kPill,
          Style::kButtonRect, Style::kButtonRound, Style::kWhitePixel, Style::kPanelWhite};
  // clang-format on
}

}  // namespace Client::Scenes

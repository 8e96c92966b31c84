// Window tests: each page drawn over the play field through a real SDL2 renderer (the X
// display that `make test` provides, else the offscreen driver) at the 540x960 window, saved
// as PNG, and the picture checked where the layout puts labels and buttons. The pictures
// stay in the temporary folder's "volley-page-shots" for a person to look at.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "platform/services/services.h"
#include "screens/page_links.h"
#include "screens/ui_style.h"
#include "support/screenshot.h"
#include "test_window.h"

namespace PageTesting {
namespace {

namespace Style = Client::UI::Style;
using Client::UI::PageUIType;
using Platform::Vec2;

struct Rgb {
  int r, g, b;
};
Rgb ToRgb(Platform::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}
// A colour under the dim layer (black at 60 %).
Rgb Dimmed(Platform::Color c) {
  const Rgb rgb = ToRgb(c);
  return {static_cast<int>(rgb.r * 0.4f + 0.5f), static_cast<int>(rgb.g * 0.4f + 0.5f),
          static_cast<int>(rgb.b * 0.4f + 0.5f)};
}

class PagesWindow : public PageTest {
 protected:
  // Design pixels (720 x 1280, origin top left) to window pixels.
  static constexpr float kScale = 540.f / 720.f;

  // The title page: its name, ball, best score, PLAY, and the round buttons centred at the
  // design x of `buttons`, checked on the picture `shot`.
  void CheckTitleRow(const std::vector<float>& buttons, const std::string& shot);

  void SetUp() override {
    ASSERT_NE(window.renderer(), nullptr) << window.error();
    engine.AddSystem<Platform::DrawSystem>(engine, window.Fresh());
    camera->gameObject().AddComponent<Platform::CameraBackground>().SetColor(Style::kBackground);
    InitPlayField();
  }
  // A few frames, then the picture (kept in the temporary folder's volley-page-shots/).
  void Shoot(const std::string& name) {
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(shot_.Take(window.renderer(), "volley-page-shots", name), "");
    ASSERT_EQ(shot_.width(), 540);
    ASSERT_EQ(shot_.height(), 960);
  }

  Rgb At(Vec2 design) const {
    const int x = static_cast<int>(design.x * kScale), y = static_cast<int>(design.y * kScale);
    Uint8 r, g, b;
    shot_.Pixel(x, y, r, g, b);
    return {r, g, b};
  }
  static bool Close(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
  }
  ::testing::AssertionResult Near(Vec2 design, Rgb expected, int tolerance = 14) const {
    const Rgb got = At(design);
    if (Close(got, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at design (" << design.x << ", " << design.y << ") got rgb(" << got.r
                                         << ", " << got.g << ", " << got.b << "), expected rgb(" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
  }
  // How many window pixels of the design box round `centre` are near `expected`: text is
  // found without knowing where each glyph's ink falls.
  int CountNear(Vec2 centre, Vec2 half, Rgb expected, int tolerance = 24) const {
    int count = 0;
    for (float y = centre.y - half.y; y <= centre.y + half.y; y += 1 / kScale)
      for (float x = centre.x - half.x; x <= centre.x + half.x; x += 1 / kScale)
        count += Close(At({x, y}), expected, tolerance);
    return count;
  }
  int DistinctColours() const {
    std::set<Uint32> seen;
    for (int y = 0; y < shot_.height(); y += 4)
      for (int x = 0; x < shot_.width(); x += 4) seen.insert(shot_.RawPixel(x, y));
    return static_cast<int>(seen.size());
  }
  // The face of a wide button, sampled in its empty left margin above the lip.
  ::testing::AssertionResult Face(Vec2 centre, float width, Platform::Color colour) const {
    return Near({centre.x - width / 2 + 16, centre.y - 12}, ToRgb(colour), 18);
  }

  // Made before the engine and kept for the whole run: the engine's draw system goes first.
  TestWindow& window = TestWindow::Shared();
  Testing::Screenshot shot_;
};

// The title page of a build without a store address, and of one with it (RATE third).
class PagesWindowWithoutStore : private StoreAddress, public PagesWindow {
 protected:
  PagesWindowWithoutStore() : StoreAddress("") {}
  void CheckTitle() { CheckTitleRow({210.f, 360.f, 510.f}, "title"); }
};

class PagesWindowWithStore : private StoreAddress, public PagesWindow {
 protected:
  PagesWindowWithStore() : StoreAddress("https://store.example/volley") {}
  void CheckTitle() { CheckTitleRow({135.f, 285.f, 435.f, 585.f}, "title_with_rate"); }
};

TEST_F(PagesWindowWithoutStore, TitlePage) { CheckTitle(); }
TEST_F(PagesWindowWithStore, TitlePage) { CheckTitle(); }

void PagesWindow::CheckTitleRow(const std::vector<float>& buttons, const std::string& shot) {
  Coins().Supply(Client::Data::CurrencyType::Coin, 12345);
  AvatarRecord()->UpdateBestScore(4321);
  Show<Client::UI::TitlePageUI>(PageUIType::Title);
  ASSERT_NO_FATAL_FAILURE(Shoot(shot));
  EXPECT_GT(DistinctColours(), 20) << "the picture is blank";
  EXPECT_TRUE(Near({40, 420}, ToRgb(Style::kBackground), 4));
  EXPECT_GT(CountNear({360, 260}, {300, 50}, ToRgb(Style::kText)), 400) << "the title";
  EXPECT_GT(CountNear({360, 450}, {56, 56}, {245, 245, 245}, 20), 300) << "the white default ball";
  EXPECT_GT(CountNear({360, 616}, {150, 22}, ToRgb(Style::kAccent)), 40) << "the best score";
  EXPECT_TRUE(Face({360, 760}, 520, Style::kPrimary));
  EXPECT_GT(CountNear({400, 760}, {120, 22}, ToRgb(Style::kTextOnPrimary)), 60) << "PLAY on the button";
  for (const float x : buttons) {
    EXPECT_TRUE(Near({x - 40, 930}, ToRgb(Style::kSecondary), 18)) << x;
    EXPECT_GT(CountNear({x, 1014}, {60, 14}, ToRgb(Style::kMutedText)), 8) << "caption under " << x;
  }
  EXPECT_TRUE(Near({560, 122}, ToRgb(Style::kCell), 10)) << "coin counter";
  EXPECT_GT(CountNear({622, 96}, {70, 20}, ToRgb(Style::kText)), 60) << "12,345";
}

TEST_F(PagesWindow, SelectBallPage) {
  UserBalls().CollectBallInfo(3);
  UserBalls().CollectBallInfo(7);
  UserBalls().SelectBallInfo(7);
  Coins().Supply(Client::Data::CurrencyType::Coin, 100);  // the price of a new ball
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  ASSERT_NO_FATAL_FAILURE(Shoot("select_ball"));
  EXPECT_GT(DistinctColours(), 20);
  EXPECT_EQ(pages.select_ball->ballListUI()->itemCount(), 20);
  // Cell i of the 5 x 4 grid, centred at (88 + 136 col, 264 + 136 row).
  auto centre = [](int i) { return Vec2{88.f + 136.f * float(i % 5), 264.f + 136.f * float(i / 5)}; };
  for (int i = 0; i < 20; ++i) {
    const Vec2 c = centre(i);
    const bool locked = i != 0 && i != 2 && i != 6;
    // A locked cell shows the white lock over its dimmed ball.
    const int white = CountNear(c, {20, 20}, {240, 240, 245}, 20);
    if (locked) {
      EXPECT_GT(white, 30) << "lock on cell " << i;
    }
    const int accent = CountNear({c.x, c.y - 55}, {50, 4}, ToRgb(Style::kAccent), 30);
    if (i == 6)
      EXPECT_GT(accent, 20) << "the selected ball's frame";
    else
      EXPECT_LT(accent, 5) << "no frame on cell " << i;
  }
  EXPECT_TRUE(Face({360, 860}, 560, Style::kPrimary));
  EXPECT_TRUE(Face({360, 1010}, 560, Style::kSecondary));
  EXPECT_TRUE(Near({88 - 40, 96}, ToRgb(Style::kSecondary), 18)) << "back button";
  EXPECT_GT(CountNear({330, 96}, {100, 26}, ToRgb(Style::kText)), 100) << "heading";
}

TEST_F(PagesWindow, PlayPage) {
  Client::Object::Brick* low = PlaceBrick(kNormalBrick, {2, 2}, 7);
  Client::Object::Brick* high = PlaceBrick(kNormalBrick, {5, 3}, 1234);
  PlaceBrick(kCoinBrick, {3, 2}, 1);
  PlaceBrick(kBallBrick, {6, 2}, 1);
  ActorRecord()->ScoreUp(1234);
  Show<Client::UI::GamePlayPageUI>(PageUIType::Play);
  launcher()->SetLeftBallCount(3);
  launcher()->SetLaunchingBall(true);
  pages.play->ShowFastButton(true);
  ASSERT_NO_FATAL_FAILURE(Shoot("play"));
  EXPECT_GT(DistinctColours(), 40);
  // Tile (x, y) of the 7 x 9 field is centred at design (24 + 96 x - 48, 208 + 96 y - 48).
  auto tile = [](float x, float y) { return Vec2{96 * x - 24, 96 * y + 160}; };
  for (Client::Object::Brick* brick : {low, high}) {
    const Vec2 c = tile(brick->tilePos().x, brick->tilePos().y);
    EXPECT_GT(CountNear(c, {30, 18}, {0x11, 0x15, 0x30}, 20), 30) << "dark number on brick " << brick->hp();
    EXPECT_LT(CountNear({c.x, c.y + 34}, {30, 4}, {0x11, 0x15, 0x30}, 20), 3) << "nothing below its centre";
  }
  EXPECT_TRUE(Near({88 - 40, 96}, ToRgb(Style::kSecondary), 18)) << "pause";
  EXPECT_GT(CountNear({360, 146}, {120, 30}, ToRgb(Style::kText)), 150) << "score";
  EXPECT_GT(CountNear({360, 30}, {60, 12}, ToRgb(Style::kMutedText)), 10) << "BEST";
  EXPECT_GT(CountNear({360, 68}, {60, 16}, ToRgb(Style::kAccent)), 10) << "best score";
  EXPECT_TRUE(Near({632 - 40, 1184}, ToRgb(Style::kPrimary), 18)) << "fast button";
  EXPECT_GT(CountNear({360, 1104}, {60, 18}, ToRgb(Style::kText)), 20) << "ball count under the launcher";
}

TEST_F(PagesWindow, PlayPageHitFeedback) {
  Client::Object::Brick* kept = PlaceBrick(kNormalBrick, {2, 4}, 5);
  PlaceBrick(kNormalBrick, {2, 6}, 5);  // the same brick, not hit
  Client::Object::Brick* broken = PlaceBrick(kNormalBrick, {5, 4}, 1);
  Show<Client::UI::GamePlayPageUI>(PageUIType::Play);
  Frame();
  field.ball_manager->onCollisionBrickNormal.Raise(nullptr, kept);
  broken->SetHp(0);
  field.ball_manager->onCollisionBrickNormal.Raise(nullptr, broken);
  ASSERT_NO_FATAL_FAILURE(Shoot("play_hit_feedback"));
  // Tile (x, y) is centred at design (96 x - 24, 96 y + 160).
  auto tile = [](float x, float y) { return Vec2{96 * x - 24, 96 * y + 160}; };
  const auto sum = [](Rgb c) { return int{c.r} + int{c.g} + int{c.b}; };
  const Vec2 edge{-30, 0};  // beside the number
  EXPECT_GT(sum(At(tile(2, 4) + edge)), sum(At(tile(2, 6) + edge)) + 30) << "the flash lightens the brick hit";
  // Chips in the broken brick's own colour fly out of its cell.
  const Rgb chip_colour = At(tile(5, 4) + Vec2{-30, 30});
  int chips = 0;
  for (const Vec2 side : {Vec2{0, -90}, Vec2{0, 90}, Vec2{-90, 0}, Vec2{90, 0}, Vec2{-80, -80}, Vec2{80, -80}})
    chips += CountNear(tile(5, 4) + side, {40, 40}, chip_colour, 30);
  EXPECT_GT(chips, 10) << "chips around the broken brick";
}

TEST_F(PagesWindow, PlayPageWhileAiming) {
  PlaceBrick(kNormalBrick, {6, 5}, 12);
  Client::Object::Brick* coin = PlaceBrick(kCoinBrick, {2, 6}, 1);
  Show<Client::UI::GamePlayPageUI>(PageUIType::Play);
  SetPhase(Client::Rule::GameRuleType::Input);
  // Up and to the right, into the brick at tile (6, 5).
  const Platform::Vec3 dir = Platform::Vec3{0.45f, 1, 0}.Normalized();
  launcher()->SetLaunchDir(dir);
  Press({270, 400});
  Frame();
  field.ball_manager->onCollisionBrickCoin.Raise(nullptr, coin);
  ASSERT_NO_FATAL_FAILURE(Shoot("play_aiming"));
  Client::UI::GamePlay_GuideUI& guide = *pages.play->guideUI();
  ASSERT_TRUE(guide.guideRoot()->activeSelf());
  // Dots along the aim from the launch point, about 40 design pixels apart.
  const Platform::Vec3 from = launcher()->launchPos();
  auto design = [](Platform::Vec3 world) { return Vec2{360 + world.x * 96, 640 - world.y * 96}; };
  int dots_seen = 0;
  for (int i = 1; i <= guide.shownDotCount(); ++i) {
    const Vec2 at = design(from + dir * (40.f * static_cast<float>(i) / 96.f));
    dots_seen += CountNear(at, {5, 5}, {235, 235, 240}, 30) > 2;
  }
  EXPECT_GE(dots_seen, guide.shownDotCount() - 1) << "of " << guide.shownDotCount();
  EXPECT_GE(guide.shownDotCount(), 8);
  // Nothing drawn past the bounce: the brick's face is clear above the arrow head.
  const Vec2 beyond = design(from + dir * (guide.pathLength() / 96.f + 0.6f));
  EXPECT_LT(CountNear(beyond, {6, 6}, {235, 235, 240}, 20), 2);
  // The coin is on its way to the counter, above the field.
  Release({270, 400});
  Frame();
  EXPECT_FALSE(guide.guideRoot()->activeSelf());
}

TEST_F(PagesWindow, ContinuePage) {
  Client::Object::GameResult* result = field.game_result_manager->CreateGameResult();
  result->SetScore(321);
  result->SetBestScore(4321);
  Show<Client::UI::GameContinuePageUI>(PageUIType::Continue);
  ASSERT_NO_FATAL_FAILURE(Shoot("continue"));
  EXPECT_GT(DistinctColours(), 20);
  EXPECT_TRUE(Near({4, 700}, Dimmed(Style::kBackground), 6)) << "the screen is dimmed";
  EXPECT_TRUE(Near({60, 700}, Dimmed(Platform::Color::FromHex(0x151934)), 8)) << "the lost field shows through";
  EXPECT_GT(CountNear({360, 290}, {200, 30}, ToRgb(Style::kText)), 200) << "heading";
  EXPECT_GT(CountNear({360, 500}, {40, 40}, ToRgb(Style::kText)), 40) << "seconds in the ring";
  EXPECT_GT(CountNear({360, 746}, {100, 30}, ToRgb(Style::kText)), 100) << "score";
  EXPECT_GT(CountNear({360, 856}, {100, 20}, ToRgb(Style::kAccent)), 40) << "best score";
  EXPECT_TRUE(Face({360, 990}, 520, Style::kPrimary));
  EXPECT_GT(CountNear({360, 1120}, {140, 20}, ToRgb(Style::kDanger)), 60) << "no thanks";
}

TEST_F(PagesWindow, ResultPage) {
  // A game that started with no best and found 23 coins, and beat the best.
  Client::UI::PageLinks::MarkGameStart();
  Coins().Supply(Client::Data::CurrencyType::Coin, 23);
  Client::Object::GameResult* result = field.game_result_manager->CreateGameResult();
  result->SetScore(98765);
  result->SetBestScore(98765);
  Show<Client::UI::GameResultPageUI>(PageUIType::Result);
  ASSERT_NO_FATAL_FAILURE(Shoot("result"));
  EXPECT_TRUE(Near({250, 410}, ToRgb(Style::kAccent), 16)) << "the new-best badge";
  EXPECT_GT(CountNear({250, 666}, {60, 20}, ToRgb(Style::kAccent)), 40) << "the best score";
  EXPECT_GT(CountNear({510, 666}, {60, 20}, ToRgb(Style::kText)), 40) << "the coins of this game";
  EXPECT_EQ(pages.result->figuresUI()->coinsText()->text(), "+23");
  EXPECT_GT(DistinctColours(), 20);
  EXPECT_GT(CountNear({360, 330}, {200, 30}, ToRgb(Style::kText)), 200) << "heading";
  EXPECT_GT(CountNear({360, 536}, {150, 34}, ToRgb(Style::kText)), 200) << "score";
  EXPECT_TRUE(Face({360, 780}, 520, Style::kPrimary));
  EXPECT_TRUE(Face({360, 932}, 520, Style::kSecondary));
  EXPECT_TRUE(Near({88 - 40, 96}, ToRgb(Style::kSecondary), 18)) << "options";
}

TEST_F(PagesWindow, RankingPage) {
  Platform::Services::Reset(Platform::AppSettings{});
  auto& board = Platform::Services::leaderboard();
  board.Initialize();
  const struct {
    int score;
    const char* date;
  } reports[] = {{412, "2026-12-20 18:05"}, {1530, "2026-12-21 21:40"}, {97, "2026-12-22 08:12"},
               {860, "2026-12-23 12:30"}, {2210, "2026-12-24 15:02"}, {640, "2026-12-24 16:45"}};
  for (const auto& game : reports) {
    board.SetClock([date = std::string(game.date)] { return date; });
    board.ReportScore("Ranking", game.score);
  }
  Show<Client::UI::RankingPageUI>(PageUIType::Ranking);
  ASSERT_NO_FATAL_FAILURE(Shoot("ranking"));
  EXPECT_GT(CountNear({360, 96}, {150, 30}, ToRgb(Style::kText)), 150) << "heading";
  // The first row: rank 1 in the accent colour, then its score.
  // Rows of 80 with gaps of 6 under the tabs, the first centred at 292.
  EXPECT_GT(CountNear({98, 292}, {20, 20}, ToRgb(Style::kAccent)), 20) << "rank 1";
  EXPECT_GT(CountNear({300, 278}, {80, 16}, ToRgb(Style::kText)), 60) << "best score";
  // The latest report (640, fourth best) carries the accent mark.
  EXPECT_GT(CountNear({464, 292 + 86 * 3}, {40, 12}, ToRgb(Style::kAccent)), 100) << "latest mark";
  EXPECT_LT(CountNear({464, 292}, {40, 12}, ToRgb(Style::kAccent)), 10) << "no mark on the best row";
  Platform::Services::Reset(Platform::AppSettings{});
}

TEST_F(PagesWindow, RankingPageWorldOffline) {
  Platform::Services::Reset(Platform::AppSettings{});
  Platform::Services::leaderboard().Initialize();
  auto& page = Show<Client::UI::RankingPageUI>(PageUIType::Ranking);
  page.OnTabClick(Client::UI::RankingTab::World);
  ASSERT_NO_FATAL_FAILURE(Shoot("ranking_world_offline"));
  EXPECT_GT(CountNear({360, 480}, {300, 50}, ToRgb(Style::kMutedText)), 200) << "the offline line";
  EXPECT_LT(CountNear({360, 560}, {200, 30}, ToRgb(Style::kText)), 20) << "no empty state of the local board";
  Platform::Services::Reset(Platform::AppSettings{});
}

TEST_F(PagesWindow, RankingPageWorldFull) {
  Platform::Services::Reset(Platform::AppSettings{});
  Platform::Services::leaderboard().Initialize();
  auto& page = Show<Client::UI::RankingPageUI>(PageUIType::Ranking);
  page.OnTabClick(Client::UI::RankingTab::World);
  Platform::Services::BoardAnswer answer;
  answer.reached = true;
  const char* names[] = {"Ada", "bricklayer_16chr", "Zoë", "tom", "K", "volley fan", "Mo", "ranker"};
  for (int i = 0; i < 8; ++i)
    answer.top.push_back({i + 1, names[i], 98000 - i * 7311, 90 - i, 120 - i, "2027-01-01T02:1" + std::to_string(i) + ":00Z",
                          "00000000000000a" + std::to_string(i), false});
  for (int rank = 1233; rank <= 1235; ++rank)
    answer.around.push_back({rank, rank == 1234 ? "" : "someone", 412 - (rank - 1234), 30, 41, "2027-01-01T01:00:00Z",
                             "0000000000000b" + std::to_string(rank - 1233), rank == 1234});
  page.ShowBoardAnswer(Client::UI::RankingTab::World, answer);
  ASSERT_NO_FATAL_FAILURE(Shoot("ranking_world_full"));
  EXPECT_EQ(page.shownRowCount(), 10);
  EXPECT_FALSE(page.statusText()->gameObject().activeSelf());
  // The player's own row, the ninth, carries the mark.
  EXPECT_GT(CountNear({464, 292 + 86 * 8}, {40, 12}, ToRgb(Style::kAccent)), 100) << "YOU mark";
  Platform::Services::Reset(Platform::AppSettings{});
}

TEST_F(PagesWindow, RankingPageEmpty) {
  Platform::Services::Reset(Platform::AppSettings{});
  Platform::Services::leaderboard().Initialize();
  Show<Client::UI::RankingPageUI>(PageUIType::Ranking);
  ASSERT_NO_FATAL_FAILURE(Shoot("ranking_empty"));
  EXPECT_GT(CountNear({360, 560}, {200, 30}, ToRgb(Style::kText)), 200) << "no scores yet";
  Platform::Services::Reset(Platform::AppSettings{});
}

}  // namespace
}  // namespace PageTesting

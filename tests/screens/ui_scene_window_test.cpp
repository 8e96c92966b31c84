// Window tests: the "UI" scene drawn through a real SDL2 renderer (the X display that
// `make test` provides, else the offscreen driver), each popup and the message box opened
// through its registry, saved as PNG and the picture checked where the layout puts things.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "core/params.h"
#include "platform/resources.h"
#include "platform/services/player_name.h"
#include "platform/stored_settings.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "records/base_gameoption_info.h"
#include "screens/document_popup_ui.h"
#include "screens/option_popup_ui.h"
#include "screens/terms_popup_ui.h"
#include "platform/render/camera_background.h"
#include "platform/render/draw_system.h"
#include "screens/message_box/message_box_ui.h"
#include "platform/ui/text.h"
#include "screens/ad_card_ui.h"
#include "screens/ui_style.h"
#include "support/screenshot.h"
#include "ui_scene_fixture.h"

namespace {

using namespace ScreensTest;
using Client::UI::PopupUIType;

struct Rgb {
  int r, g, b;
};

Rgb ToRgb(Platform::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

// What a colour looks like under the dim layer (black at 60 %).
Rgb Dimmed(Platform::Color c) {
  const Rgb rgb = ToRgb(c);
  return {static_cast<int>(rgb.r * 0.4f + 0.5f), static_cast<int>(rgb.g * 0.4f + 0.5f), static_cast<int>(rgb.b * 0.4f + 0.5f)};
}

class Window {
 public:
  Window() {
    const char* driver = std::getenv("DISPLAY") ? "x11" : "offscreen";
    if (const char* forced = std::getenv("SDL_VIDEODRIVER")) driver = forced;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = SDL_GetError();
      return;
    }
    video_ = true;
    window_ = SDL_CreateWindow("volley ui test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWindowWidth,
                               kWindowHeight, SDL_WINDOW_HIDDEN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) error_ = SDL_GetError();
  }
  ~Window() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  const std::string& error() const { return error_; }

 private:
  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

class UiWindow : public UiSceneFixture {
 protected:
  void SetUp() override {
    ASSERT_NE(window_.renderer(), nullptr) << window_.error();
    LoadUi([this](Platform::Engine& e) { draw_ = &e.AddSystem<Platform::DrawSystem>(e, window_.renderer()); });
    StartRecords();
    camera->gameObject().AddComponent<Platform::CameraBackground>().SetColor(Client::UI::Style::kBackground);
  }
  // Runs a few frames (layouts and tweens settle), draws, saves and loads the picture back
  // (kept in the temporary folder's volley-ui-shots/). Call it under ASSERT_NO_FATAL_FAILURE:
  // the checks after it read the picture.
  void Shoot(const std::string& name) {
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(shot_.Take(window_.renderer(), "volley-ui-shots", name), "");
    ASSERT_EQ(shot_.width(), kWindowWidth);
    ASSERT_EQ(shot_.height(), kWindowHeight);
  }

  // The colour at a design point (origin at the design area's centre, y up).
  Rgb At(Platform::Vec2 design) const {
    const int x = static_cast<int>(kWindowWidth / 2.f + design.x * kScale);
    const int y = static_cast<int>(kWindowHeight / 2.f - design.y * kScale);
    Uint8 r, g, b;
    shot_.Pixel(x, y, r, g, b);
    return {r, g, b};
  }

  ::testing::AssertionResult Near(Platform::Vec2 design, Rgb expected, int tolerance = 12) const {
    const Rgb got = At(design);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << design.x << ", " << design.y << ") got rgb(" << got.r << ", "
                                         << got.g << ", " << got.b << "), expected rgb(" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
  }

  // Some pixel of the square of `half` design pixels round `design` is near `expected`:
  // text and thin strokes are found without knowing exactly where a glyph's ink falls.
  ::testing::AssertionResult AnyNear(Platform::Vec2 design, float half, Rgb expected, int tolerance = 24) const {
    for (float dy = -half; dy <= half; dy += 1.5f)
      for (float dx = -half; dx <= half; dx += 1.5f)
        if (Near({design.x + dx, design.y + dy}, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nothing near rgb(" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ") round (" << design.x << ", " << design.y << ")";
  }

  // The colour of a packaged picture at a fraction (u right, v down) of its size.
  static Rgb PictureAt(std::string_view path, float u, float v) {
    const auto file = Platform::Resources::Find(path, {".png"});
    SDL_Surface* picture = file ? IMG_Load(file->c_str()) : nullptr;
    if (!picture) return {-1000, -1000, -1000};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(picture);
    const int x = static_cast<int>(u * rgba->w), y = static_cast<int>(v * rgba->h);
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, rgba->format, &r, &g, &b, &a);
    SDL_FreeSurface(rgba);
    return {r, g, b};
  }

  // What every popup shows: the screen dimmed round the panel and the panel's body.
  void ExpectPopupFrame(float panel_height) const {
    EXPECT_GT(DistinctColours(), 20) << "the picture is blank";
    EXPECT_TRUE(Near({0, 600}, Dimmed(Client::UI::Style::kBackground), 6));
    EXPECT_TRUE(Near({-340, 0}, Dimmed(Client::UI::Style::kBackground), 6));
    EXPECT_TRUE(Near({-270, -panel_height / 2 + 30}, ToRgb(Client::UI::Style::kPanel), 6));
  }
  // The face of a wide button centred at `centre`, sampled in its empty left margin.
  ::testing::AssertionResult ButtonFace(Platform::Vec2 centre, Platform::Color colour, float width = 480) const {
    return Near({centre.x - width / 2 + 14, centre.y + 20}, ToRgb(colour), 16);
  }

  // How much the picture varies: a blank frame has one colour.
  int DistinctColours() const {
    std::set<Uint32> seen;
    for (int y = 0; y < shot_.height(); y += 4)
      for (int x = 0; x < shot_.width(); x += 4) seen.insert(shot_.RawPixel(x, y));
    return static_cast<int>(seen.size());
  }

  Window window_;
  Platform::DrawSystem* draw_ = nullptr;
  Testing::Screenshot shot_;
};


using Client::UI::Style::kDanger;
using Client::UI::Style::kDisabled;
using Client::UI::Style::kPrimary;
using Client::UI::Style::kSecondary;
using Client::UI::Style::kText;

TEST_F(UiWindow, PausePopup) {
  popups->OpenPopupUI(PopupUIType::Pause, Client::Base::Params::empty());
  ASSERT_NO_FATAL_FAILURE(Shoot("pause_popup"));
  ExpectPopupFrame(720);
  EXPECT_TRUE(ButtonFace({0, 120}, kPrimary));
  EXPECT_TRUE(ButtonFace({0, -16}, kSecondary));
  EXPECT_TRUE(ButtonFace({0, -152}, kSecondary));
  EXPECT_TRUE(AnyNear({0, 276}, 20, ToRgb(kText)));                      // the heading
  EXPECT_TRUE(AnyNear({30, 124}, 20, ToRgb(Client::UI::Style::kTextOnPrimary)));  // CONTINUE
  EXPECT_TRUE(AnyNear({-166, -12}, 16, {255, 255, 255}));                // the restart icon
  // The three lines of keys at the bottom of the panel.
  EXPECT_TRUE(AnyNear({0, -268}, 16, ToRgb(Client::UI::Style::kMutedText)));
  EXPECT_TRUE(AnyNear({0, -306}, 16, ToRgb(Client::UI::Style::kMutedText)));
}

TEST_F(UiWindow, OptionPopupShowsTheRecord) {
  Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance->SetFx(false);
  popups->OpenPopupUI(PopupUIType::Option, Client::Base::Params::empty());
  ASSERT_NO_FATAL_FAILURE(Shoot("option_popup"));
  ExpectPopupFrame(1120);
  // Sound off: the switch's track is grey and the knob on the left; music and vibration
  // on: green track, knob on the right; reduce motion off, as for a new player.
  EXPECT_TRUE(Near({196 + 36, 80}, PictureAt(Client::UI::Style::kToggleOff, 0.78f, 0.5f), 12));
  EXPECT_TRUE(Near({196 - 36, 80}, {255, 255, 255}, 16));
  for (const float y : {-40.f, -160.f}) {
    EXPECT_TRUE(Near({196 - 36, y}, PictureAt(Client::UI::Style::kToggleOn, 0.22f, 0.5f), 12)) << y;
    EXPECT_TRUE(Near({196 + 36, y}, {255, 255, 255}, 16)) << y;
  }
  EXPECT_TRUE(Near({196 + 36, -338}, PictureAt(Client::UI::Style::kToggleOff, 0.78f, 0.5f), 12));
  EXPECT_TRUE(ButtonFace({0, -448}, kDanger));
  EXPECT_TRUE(AnyNear({-100, 80}, 20, ToRgb(kText)));    // "Sound"
  EXPECT_TRUE(AnyNear({-100, -40}, 20, ToRgb(kText)));   // "Music"
  EXPECT_TRUE(AnyNear({-60, -338}, 20, ToRgb(kText)));   // "Reduce motion"
  EXPECT_TRUE(AnyNear({0, -245}, 20, ToRgb(Client::UI::Style::kMutedText)));  // what vibration does
  // The name: its caption, the empty box with its placeholder, and the hint under it.
  EXPECT_TRUE(AnyNear({-200, 392}, 16, ToRgb(Client::UI::Style::kMutedText)));
  EXPECT_TRUE(Near({180, 322}, ToRgb(Client::UI::Style::kCell), 6));
  EXPECT_TRUE(AnyNear({-180, 322}, 20, ToRgb(Client::UI::Style::kDisabledText)));
  EXPECT_TRUE(AnyNear({-200, 262}, 16, ToRgb(Client::UI::Style::kMutedText)));
}

// The name field as the player uses it: tapped (outlined, the caret in it), a name longer
// than the box (it scrolls, nothing outside the box), and a refused one (said in red, in
// the line under it; the kept name is not changed).
TEST_F(UiWindow, OptionNameFieldTakesTypingAndSaysARefusal) {
  auto store = Platform::StoredSettings::InMemory();
  Platform::StoredSettings::SetCurrent(store.get());
  // Reduce motion on: the caret stands still.
  Client::Info::GameOptionInfo<Client::Info::BaseGameoptionInfo>::instance->SetReduceMotion(true);
  auto* popup = dynamic_cast<Client::UI::OptionPopupUI*>(
      popups->OpenPopupUI(PopupUIType::Option, Client::Base::Params::empty()));
  ASSERT_NE(popup, nullptr);
  popup->onNameSubmit = [popup](const std::string& given) {
    std::string error;
    const std::string kept = Platform::Services::KeepPlayerName(given, &error);
    popup->ShowNameResult(kept, error);
  };
  const auto type = [this](Platform::TextInputEvent event) {
    engine.input().Queue(std::move(event));
    Frame();
  };
  using Kind = Platform::TextInputEvent::Kind;
  TapDesign({0, 322});
  Platform::TextField* field = popup->nameUI()->field();
  ASSERT_TRUE(field->focused());
  EXPECT_TRUE(engine.input().textInputWanted);
  for (int frame = 0; frame < 70; ++frame) {
    Frame();
    ASSERT_TRUE(field->caretShown()) << "frame " << frame;
  }
  type({Kind::Typed, "WWWWWWWWWWWWWWWWWW", 0, {}});
  EXPECT_EQ(field->text(), "WWWWWWWWWWWWWWWW") << "cut at 16 characters";
  ASSERT_NO_FATAL_FAILURE(Shoot("option_name_long"));
  EXPECT_TRUE(AnyNear({0, 322 + 44}, 3, ToRgb(Client::UI::Style::kSecondary), 40)) << "the outline of the focus";
  EXPECT_TRUE(AnyNear({224, 322}, 12, ToRgb(kText))) << "the end of the name and the caret, in view";
  for (const float x : {262.f, 280.f})
    EXPECT_TRUE(Near({x, 322}, ToRgb(Client::UI::Style::kPanel), 10)) << "ink outside the box at " << x;
  type({Kind::Edit, {}, 0, Platform::EditKey::Enter});
  EXPECT_EQ(Platform::Services::StoredPlayerName(), "WWWWWWWWWWWWWWWW");
  EXPECT_FALSE(engine.input().textInputWanted);

  TapDesign({0, 322});
  for (int i = 0; i < 16; ++i) engine.input().Queue(Platform::TextInputEvent{Kind::Edit, {}, 0, Platform::EditKey::Backspace});
  type({Kind::Typed, "Ann\xE2\x80\xAE" "e", 0, {}});
  type({Kind::Edit, {}, 0, Platform::EditKey::Enter});
  ASSERT_NO_FATAL_FAILURE(Shoot("option_name_refused"));
  EXPECT_EQ(popup->nameUI()->status()->text(), "Not saved: the name holds a character that cannot be shown");
  EXPECT_TRUE(AnyNear({-200, 262}, 16, ToRgb(kDanger))) << "the refusal in red";
  EXPECT_EQ(Platform::Services::StoredPlayerName(), "WWWWWWWWWWWWWWWW") << "the kept name stays";
  popups->ClosePopupUI(PopupUIType::Option);
  Platform::StoredSettings::SetCurrent(nullptr);
}

TEST_F(UiWindow, RewardPopupBall) {
  popups->OpenPopupUI(PopupUIType::Reward, Client::Base::Params("ball_id", 5));
  ASSERT_NO_FATAL_FAILURE(Shoot("reward_popup_ball"));
  ExpectPopupFrame(720);
  // The tennis ball's felt between its seams.
  EXPECT_TRUE(Near({0, 14}, PictureAt("Sprites/Balls/ball_05", 0.5f, 0.6f), 20));
  EXPECT_TRUE(ButtonFace({0, -248}, kPrimary));
  EXPECT_TRUE(AnyNear({0, 276}, 20, ToRgb(kText)));  // "NEW BALL!"
}

TEST_F(UiWindow, RewardPopupCoins) {
  popups->OpenPopupUI(PopupUIType::Reward, Client::Base::Params("coin_count", 30));
  ASSERT_NO_FATAL_FAILURE(Shoot("reward_popup_coins"));
  ExpectPopupFrame(720);
  EXPECT_TRUE(Near({0, 30 + 60}, PictureAt(Client::UI::Style::kCoinIcon, 0.5f, 0.125f), 20));
  EXPECT_TRUE(AnyNear({0, -100}, 20, ToRgb(Client::UI::Style::kAccent)));  // "x30"
  EXPECT_TRUE(ButtonFace({0, -248}, kPrimary));
}

TEST_F(UiWindow, TermsPopupBeforeAndAfterTicking) {
  auto* terms = popups->OpenPopupUI<Client::UI::TermsPopupUI>(PopupUIType::Terms, Client::Base::Params::empty());
  ASSERT_NO_FATAL_FAILURE(Shoot("terms_popup"));
  ExpectPopupFrame(780);
  EXPECT_TRUE(ButtonFace({0, -278}, kDisabled));
  // The empty box: its light rim round the panel showing through.
  EXPECT_TRUE(AnyNear({-255, -30}, 4, PictureAt(Client::UI::Style::kCheckboxOff, 0.094f, 0.5f), 20));
  EXPECT_TRUE(Near({-228, -30}, ToRgb(Client::UI::Style::kPanel), 16));
  EXPECT_TRUE(Near({224, 306 + 20}, ToRgb(kDanger), 20));                // the close cross's face
  EXPECT_TRUE(AnyNear({-80, -30}, 20, ToRgb(Client::UI::Style::kAccent)));  // "Terms of Use"

  terms->termsUI()->agreeCheck()->SetIsOn(true);
  terms->privacyUI()->agreeCheck()->SetIsOn(true);
  ASSERT_NO_FATAL_FAILURE(Shoot("terms_popup_agreed"));
  EXPECT_TRUE(ButtonFace({0, -278}, kPrimary));
  EXPECT_TRUE(Near({-248, -30}, PictureAt(Client::UI::Style::kCheckboxOn, 0.19f, 0.5f), 16));
}

TEST_F(UiWindow, DocumentPopupScrollsThroughTheShippedTerms) {
  const auto text = Platform::Resources::LoadText("Texts/terms");
  ASSERT_TRUE(text);
  auto* document =
      popups->OpenPopupUI<Client::UI::DocumentPopupUI>(PopupUIType::Document, Client::Base::Params::empty());
  ASSERT_NE(document, nullptr);
  document->Show("TERMS OF USE", *text);
  ASSERT_NO_FATAL_FAILURE(Shoot("document_popup"));
  ExpectPopupFrame(1160);
  EXPECT_TRUE(AnyNear({0, 496}, 20, ToRgb(kText)));      // the heading
  EXPECT_TRUE(AnyNear({-250, 420}, 16, ToRgb(kText)));   // the first line, at the body's top left
  EXPECT_TRUE(ButtonFace({0, -468}, kDanger));           // CLOSE
  Platform::Text& body = *document->body();
  const int lines = body.lineCount(), shown = body.linesShown();
  std::printf("terms: %d lines, %d shown\n", lines, shown);
  ASSERT_GT(shown, 10);
  ASSERT_GT(lines, shown);

  // Down goes a few lines at a time and stops with the last line at the bottom; up goes back.
  document->OnDownClick();
  EXPECT_EQ(document->firstLine(), Client::UI::DocumentPopupUI::kScrollLines);
  for (int i = 0; i < lines; ++i) document->OnDownClick();
  EXPECT_EQ(document->firstLine(), lines - shown);
  ASSERT_NO_FATAL_FAILURE(Shoot("document_popup_end"));
  EXPECT_EQ(body.linesShown(), shown);
  for (int i = 0; i < lines; ++i) document->OnUpClick();
  EXPECT_EQ(document->firstLine(), 0);
}

TEST_F(UiWindow, MessageBoxOk) {
  Client::UI::MessageBoxUI::instance->Show("You run out of coins.", Client::UI::MessageBox::MenuType::Ok);
  ASSERT_NO_FATAL_FAILURE(Shoot("message_box_ok"));
  ExpectPopupFrame(480);
  EXPECT_TRUE(ButtonFace({0, -128}, kPrimary));
  EXPECT_TRUE(AnyNear({0, 64}, 20, ToRgb(kText)));
  EXPECT_TRUE(AnyNear({0, -124}, 20, ToRgb(Client::UI::Style::kTextOnPrimary)));  // "OK"
}

TEST_F(UiWindow, MessageBoxOkCancel) {
  Client::UI::MessageBoxUI::instance->Show("Spend 100 coins on a random ball?",
                                           Client::UI::MessageBox::MenuType::Ok_Cancel);
  ASSERT_NO_FATAL_FAILURE(Shoot("message_box_ok_cancel"));
  ExpectPopupFrame(480);
  EXPECT_TRUE(ButtonFace({-136, -128}, kSecondary, 248));
  EXPECT_TRUE(ButtonFace({136, -128}, kPrimary, 248));
}

TEST_F(UiWindow, RewardedAdCard) {
  auto* card = Client::UI::AdCardUI::instance;
  ASSERT_NE(card, nullptr);
  bool done = false;
  card->PresentRewarded(5, [&done] { done = true; });
  for (int i = 0; i < 60; ++i) Frame();  // a second into the countdown
  ASSERT_NO_FATAL_FAILURE(Shoot("ad_card_rewarded"));
  ExpectPopupFrame(800);
  EXPECT_FALSE(done);
  EXPECT_EQ(card->widgets().countdown->text(), "REWARD IN 4");
  EXPECT_TRUE(AnyNear({0, 270}, 20, ToRgb(kText)));                         // the title
  EXPECT_TRUE(AnyNear({0, -300}, 16, ToRgb(Client::UI::Style::kText)));     // the countdown
  // The bar has filled a fifth from the left: accent at its left end, track at its right.
  EXPECT_TRUE(Near({-200, -230}, ToRgb(Client::UI::Style::kAccent), 16));
  EXPECT_FALSE(Near({200, -230}, ToRgb(Client::UI::Style::kAccent), 40));
  EXPECT_FALSE(card->widgets().close_button->activeSelf()) << "a rewarded card has no close button";
}

TEST_F(UiWindow, FullScreenAdCardOnceClosable) {
  auto* card = Client::UI::AdCardUI::instance;
  ASSERT_NE(card, nullptr);
  // The second card shows a ball.
  card->PresentInterstitial(2, [] {});
  card->OnCloseClick();
  for (int i = 0; i < 130; ++i) Frame();
  card->OnCloseClick();
  card->PresentInterstitial(2, [] {});
  for (int i = 0; i < 130; ++i) Frame();
  ASSERT_NO_FATAL_FAILURE(Shoot("ad_card_full_screen"));
  ExpectPopupFrame(800);
  EXPECT_TRUE(card->closable());
  EXPECT_EQ(card->content(), Client::UI::AdCardUI::Content::Ball);
  EXPECT_TRUE(Near({300 - 64 - 40 + 12, 400 - 64}, ToRgb(kSecondary), 24)) << "the close button";
}

}  // namespace

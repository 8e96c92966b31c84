// Every page, popup, message, toast and advertisement card in every language, at the
// smallest window (360x640) and the game's own (540x960): drawn through a software renderer,
// and every label checked by its own text layout to stay inside its box. The labels are
// checked for English left behind too: a text that is one of the game's English texts with
// a translation, or that no translation of the language makes. With VOLLEY_LANGUAGE_SHOTS set
// to a folder, every screen checked is kept there as a PNG for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "page_fixture.h"
#include "platform/format.h"
#include "platform/resources.h"
#include "platform/render/render_test_support.h"
#include "platform/translation.h"
#include "platform/ui/text.h"
#include "replay/replay_end_page.h"
#include "scene_flow/game/select_ball_state.h"
#include "screen_framework/toast_popup_ui.h"
#include "screens/ad_card_ui.h"
#include "screens/confirm_question.h"
#include "screens/document_popup_ui.h"
#include "screens/message_box/message_box_ui.h"
#include "screens/pause_popup_ui.h"
#include "screens/popup_ui.h"
#include "screens/reward_popup_ui.h"
#include "screens/toast.h"
#include "screens/ui_types.h"

namespace PageTesting {
namespace {

using Client::UI::PageUIType;
using Client::UI::PopupUIType;
using Language = std::tuple<std::string, int>;  // catalogue code, window width (9:16)

std::string Name(const Language& language) {
  return std::get<0>(language) + "_" + std::to_string(std::get<1>(language));
}

// Chosen before the fixture builds the screens, as the game chooses it before its scenes.
struct LanguageFirst {
  explicit LanguageFirst(const std::string& code) { ok = Platform::Translation::Use(code, &error); }
  ~LanguageFirst() { Platform::Translation::Use("en"); }
  bool ok = false;
  std::string error;
};

class TranslatedPages : private LanguageFirst, public PageTest, public ::testing::WithParamInterface<Language> {
 protected:
  TranslatedPages()
      : LanguageFirst(std::get<0>(GetParam())), target_(std::get<1>(GetParam()), std::get<1>(GetParam()) * 16 / 9) {}

  void SetUp() override {
    ASSERT_TRUE(ok) << error;
    target_.Attach(engine);
    InitPlayField();
  }

  // With VOLLEY_LANGUAGE_SHOTS set, the screen as drawn is kept there as a PNG.
  void Keep(const std::string& where) {
    if (const char* folder = std::getenv("VOLLEY_LANGUAGE_SHOTS")) {
      const std::filesystem::path dir = std::filesystem::path(folder) / Name(GetParam());
      std::filesystem::create_directories(dir);
      std::string file = std::to_string(checked_) + "-" + where + ".png";
      for (char& c : file)
        if (c == ' ' || c == '/') c = '_';
      SDL_RenderFlush(target_.renderer());
      IMG_SavePNG(target_.surface(), (dir / file).c_str());
    }
  }

  // Draws the screen and looks at every label that shows.
  void Check(const std::string& where) {
    Frames(3);
    checked_ += 1;
    Keep(where);
    engine.ForEachObjectOfType<Platform::Text>([&](Platform::Text* text) {
      if (text->text().empty() || text->drawColor().a <= 0) return;
      const std::string at = where + " / " + text->gameObject().name() + " \"" + text->text() + "\"";
      EXPECT_TRUE(text->fits()) << std::get<0>(GetParam()) << " at " << std::get<1>(GetParam()) << ": leaves its box ("
                                << text->rectTransform().rect().width << " wide, drawn at " << text->drawnPixelSize()
                                << " px of " << text->fontSize() << "): " << at;
      EXPECT_FALSE(LeftInEnglish(text->text())) << std::get<0>(GetParam()) << ": English left behind: " << at;
      labels_ += 1;
    });
  }

  // An English text of the game where the language has another, or a text with words that
  // no translation of the language makes (a literal the catalogue never saw).
  bool LeftInEnglish(const std::string& text) const {
    if (Platform::Translation::Current() == "en") return false;
    if (Platform::Tr(text.c_str()) != text) return true;
    std::size_t letters = 0, most = 0;
    for (unsigned char c : text) {
      letters = std::isalpha(c) ? letters + 1 : 0;
      most = std::max(most, letters);
    }
    if (most < 3 || text == "VOLLEY") return false;  // numbers, "x3", the game's name
    for (const std::regex& made : Patterns())
      if (std::regex_match(text, made)) return false;
    return true;
  }
  // Every translation of the language with its placeholders open, as a pattern.
  static const std::vector<std::regex>& Patterns() {
    static std::string code;
    static std::vector<std::regex> patterns;
    if (code == Platform::Translation::Current()) return patterns;
    code = Platform::Translation::Current();
    patterns.clear();
    for (const std::string& english : EnglishTexts()) {
      std::vector<std::string> forms = {std::string(Platform::Tr(english.c_str()))};
      for (std::uint64_t n : {1, 2, 5}) forms.emplace_back(Platform::TrN(english.c_str(), english.c_str(), n));
      for (const std::string& form : forms) {
        std::string pattern;
        for (std::size_t i = 0; i < form.size(); ++i) {
          if (form[i] == '{' && form.find('}', i) != std::string::npos) {
            pattern += ".*";
            i = form.find('}', i);
          } else {
            if (std::strchr("\\^$.|?*+()[]{}", form[i])) pattern += '\\';
            pattern += form[i];
          }
        }
        patterns.emplace_back(pattern);
      }
    }
    return patterns;
  }
  // The msgids of the catalogue template the build made.
  static const std::vector<std::string>& EnglishTexts() {
    static const std::vector<std::string> texts = [] {
      std::vector<std::string> out;
      std::ifstream in(VOLLEY_TEST_POT);
      std::string line, current;
      bool open = false;
      auto unquote = [](const std::string& l, std::size_t from) {
        std::string s;
        for (std::size_t i = l.find('"', from) + 1; i < l.size() && l[i] != '"'; ++i)
          s += l[i] == '\\' ? (l[++i] == 'n' ? '\n' : l[i]) : l[i];
        return s;
      };
      while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) {
          if (open && !current.empty()) out.push_back(current);
          current = unquote(line, 5);
          open = true;
        } else if (line.rfind("\"", 0) == 0 && open) {
          current += unquote(line, 0);
        } else if (open) {
          if (!current.empty()) out.push_back(current);
          open = false;
        }
      }
      if (open && !current.empty()) out.push_back(current);
      return out;
    }();
    return texts;
  }

  Client::UI::PopupUIManager& Popups() { return *ui_manager->popupUIManager(); }
  void ShowMessage(const std::string& text) {
    Client::UI::MessageBoxUI::instance->Show(text, Client::UI::MessageBoxUI::MenuType::Ok);
    Check("message");
    Client::UI::MessageBoxUI::instance->Close();
    Frames(2);
  }

  Platform::Testing::SoftwareTarget target_;
  int checked_ = 0;
  int labels_ = 0;
};

TEST_P(TranslatedPages, EveryTextStaysInItsBox) {
  Coins().Supply(Client::Data::CurrencyType::Coin, 1234567);
  AvatarRecord()->UpdateBestScore(987654);
  Show<Client::UI::TitlePageUI>(PageUIType::Title);
  Check("title");
  Show<Client::UI::SelectBallPageUI>(PageUIType::SelectBall);
  Check("balls");
  Show<Client::UI::RankingPageUI>(PageUIType::Ranking);
  for (const auto tab : {Client::UI::RankingTab::ThisComputer, Client::UI::RankingTab::World,
                         Client::UI::RankingTab::Today}) {
    pages.ranking->OnTabClick(tab);
    Check("ranking");
  }
  Show<Client::UI::GamePlayPageUI>(PageUIType::Play);
  Check("play");
  Show<Client::UI::GameContinuePageUI>(PageUIType::Continue);
  Check("continue");
  Show<Client::UI::GameResultPageUI>(PageUIType::Result);
  Check("result");

  for (const PopupUIType popup : {PopupUIType::Pause, PopupUIType::Option, PopupUIType::Terms}) {
    Popups().OpenPopupUI(popup, Client::Base::Params::empty());
    Check("popup " + std::to_string(static_cast<int>(popup)));
    Popups().ClosePopupUIAll();
    Frames(2);
  }
  for (const auto& param : {Client::Base::Params("ball_id", 2), Client::Base::Params("coin_count", 30)}) {
    Popups().OpenPopupUI(PopupUIType::Reward, param);
    Check("reward");
    Popups().ClosePopupUIAll();
    Frames(2);
  }

  using Client::Scene::Game::SelectBallState;
  for (const char* message : {SelectBallState::kNoBallLeftMessage, SelectBallState::kNoCoinMessage,
                              SelectBallState::kNoVideoMessage, Client::UI::PausePopupUI::kRestartQuestion,
                              Client::UI::PausePopupUI::kMainMenuQuestion})
    ShowMessage(std::string(Platform::Tr(message)));
  for (const std::int64_t wait : {60, 3600})
    ShowMessage(SelectBallState::FreeCoinsWaitMessage(wait));
  Client::UI::AskToQuit();
  Check("quit question");
  Client::UI::MessageBoxUI::instance->Close();
  Frames(2);

  for (const char* toast : {"Your progress is saved again", "Today's field needs the ranking server: it cannot be reached now"}) {
    Client::UI::Toast::Show(Platform::Tr(toast));
    Check("toast");
  }
  for (const char* toast : {"Verified: your best on the board stays ahead of it", "Fetching the replay ...",
                            "Not ranked: the game could not be queued"}) {
    Client::UI::Toast::Show(Platform::Tr(toast));
    Check("toast");
  }
  // With what fills them in: a number, or a reason written by the engine or the server.
  for (const auto& [pattern, value] : std::vector<std::pair<const char*, std::string>>{
           {"Not saved: {0}", std::string(Platform::Tr("folder in use"))},
           {"Ranked {0} in the world", "#" + Platform::Translation::GroupedNumber(123456)},
           {"Ranked {0} today", "#" + Platform::Translation::GroupedNumber(1234)},
           {"Not ranked: {0}", "the replay does not start on the issued seed"},
           {"The replay cannot be watched: {0}", "the server answered 503"}}) {
    Client::UI::Toast::Show(Platform::Format(Platform::Tr(pattern), value));
    Check("toast");
  }

  // Every tip and the ball on show, on both kinds of card, counting down.
  auto* card = Client::UI::AdCardUI::instance;
  ASSERT_NE(card, nullptr);
  for (int i = 0; i < 10; ++i) {
    if (i % 2) card->PresentRewarded(5, [] {});
    else card->PresentInterstitial(0, [] {});
    Check("advertisement card");
  }
  card->PresentInterstitial(0, [] {});
  Frames(2);
  card->OnCloseClick();

  // The page a watched replay ends on, over the others.
  for (const int turns : {1, 1234}) {
    const Client::Replay::EndPage end =
        Client::Replay::BuildEndPage(page_manager->gameObject(), 1234567, turns, [] {}, [] {});
    Check("replay end");
    end.root->SetActive(false);
  }
  std::printf("%s: %d screens, %d labels looked at\n", Name(GetParam()).c_str(), checked_, labels_);
  EXPECT_GT(labels_, 100) << "too few labels looked at";
}

// The game's own terms and privacy texts, in the language and whole: the page's labels stay
// in their boxes, and scrolling down reaches the last line.
TEST_P(TranslatedPages, DocumentsAreInTheLanguageAndScrollToTheirEnd) {
  const std::string code = std::get<0>(GetParam());
  for (const auto& [asset, title] : std::vector<std::pair<const char*, const char*>>{
           {"Texts/terms", "Terms of Use"}, {"Texts/privacy", "Privacy Policy"}}) {
    const auto text = Platform::Resources::LoadText(asset, code);
    const auto english = Platform::Resources::LoadText(asset);
    ASSERT_TRUE(text && english) << asset;
    if (code != "en") {
      EXPECT_NE(*text, *english) << code << " has no translation of " << asset;
    }

    auto* document = Popups().OpenPopupUI<Client::UI::DocumentPopupUI>(PopupUIType::Document,
                                                                        Client::Base::Params::empty());
    ASSERT_NE(document, nullptr);
    document->Show(Platform::Tr(title), *text);
    Frames(3);
    Keep(asset);
    Platform::Text& body = *document->body();
    const int lines = body.lineCount(), shown = body.linesShown();
    ASSERT_GT(shown, 5) << code << ": " << asset;
    for (int i = 0; i <= lines; ++i) document->OnDownClick();
    Frames(1);
    EXPECT_EQ(document->firstLine(), std::max(0, lines - shown)) << code << ": " << asset;
    EXPECT_TRUE(body.fits()) << code << ": " << asset << " leaves the page";
    EXPECT_TRUE(document->title()->fits()) << code << ": the title of " << asset;
    std::printf("%s %s: %d lines, %d shown\n", Name(GetParam()).c_str(), asset, lines, shown);
    Keep(std::string("end of ") + asset);
    Popups().ClosePopupUIAll();
    Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TranslatedPages,
                         ::testing::Combine(::testing::ValuesIn(Platform::Translation::Languages()),
                                            ::testing::Values(360, 540)),
                         [](const auto& param_info) { return Name(param_info.param); });

}  // namespace
}  // namespace PageTesting

#include "platform/ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/render_test_support.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

using Testing::Rgba;

// A 360 x 640 window, the canvas at half scale: two fields of 400 x 100 canvas units, the
// first centred (window pixels 80..280 x 295..345), the second 300 units below it.
class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() : target(360, 640), draw(target.Attach(engine)) {
    engine.AddSystem<UiInputSystem>(engine);
    Canvas& canvas = Testing::MakeCanvas(engine);
    first = &MakeField(canvas, "first", {0, 0});
    second = &MakeField(canvas, "second", {0, -300});
    first->onSubmit.Add([this](const std::string& text) { submitted.push_back(text); });
    first->onCancel.Add([this] { ++cancels; });
    first->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
    engine.Frame(1 / 60.f);
  }
  TextField& MakeField(Canvas& canvas, const std::string& name, Vec2 at) {
    auto& field = engine.CreateGameObject(name, &canvas.gameObject()).AddComponent<TextField>();
    field.rectTransform().SetSize({400, 100});
    field.rectTransform().SetAnchoredPosition(at);
    field.SetFontSize(48);
    field.SetPadding(20);
    return field;
  }
  void Tap(Vec2 window) {
    engine.input().Queue({PointerPhase::Down, window});
    engine.input().Queue({PointerPhase::Up, window});
    engine.Frame(1 / 60.f);
  }
  void Send(std::vector<TextInputEvent> events) {
    for (auto& event : events) engine.input().Queue(std::move(event));
    engine.Frame(1 / 60.f);
  }
  static TextInputEvent Typed(std::string text) { return {TextInputEvent::Kind::Typed, std::move(text), 0, {}}; }
  static TextInputEvent Key(EditKey key) { return {TextInputEvent::Kind::Edit, {}, 0, key}; }
  // The columns of the window's row `y` holding white ink, as the first and last.
  std::pair<int, int> InkColumns(int y_from, int y_to) const {
    int from = 1 << 30, to = -1;
    for (int y = y_from; y <= y_to; ++y)
      for (int x = 0; x < 360; ++x)
        if (const Rgba p = target.Pixel(x, y); p.r + p.g + p.b > 3 * 128) {
          from = std::min(from, x);
          to = std::max(to, x);
        }
    return {from, to};
  }

  // What the fields report, kept until after the engine: a field still holding the keyboard
  // when the engine ends commits as it goes.
  std::vector<std::string> submitted;
  std::vector<std::string> changes;
  int cancels = 0;
  Testing::TempAssets assets;
  Testing::SoftwareTarget target;
  Engine engine;
  DrawSystem& draw;
  TextField* first = nullptr;
  TextField* second = nullptr;
};

TEST_F(TextFieldTest, ATapGivesItTheKeyboardAndEnterCommits) {
  EXPECT_FALSE(engine.input().textInputWanted);
  Send({Typed("lost")});  // typing with no field holding the keyboard goes nowhere
  Tap({180, 320});
  ASSERT_TRUE(first->focused());
  EXPECT_TRUE(engine.input().textInputWanted);
  Send({Typed("Zo"), Typed("ë"), Key(EditKey::Left), Typed("e")});
  EXPECT_EQ(first->text(), "Zoeë");
  EXPECT_EQ(second->text(), "");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zo", "Zoë", "Zoeë"}));
  Send({Key(EditKey::Enter)});
  EXPECT_FALSE(first->focused());
  EXPECT_FALSE(engine.input().textInputWanted);
  EXPECT_EQ(submitted, (std::vector<std::string>{"Zoeë"}));
  // Keys after Enter are the game's again: the field is left as committed.
  Send({Typed("x"), Key(EditKey::Backspace)});
  EXPECT_EQ(first->text(), "Zoeë");
}

TEST_F(TextFieldTest, EscapePutsBackWhatWasThere) {
  first->SetText("Ann");
  Tap({180, 320});
  Send({Key(EditKey::Backspace), Key(EditKey::Backspace), Key(EditKey::Backspace), Typed("Bob")});
  EXPECT_EQ(first->text(), "Bob");
  Send({Key(EditKey::Escape)});
  EXPECT_EQ(first->text(), "Ann");
  EXPECT_FALSE(first->focused());
  EXPECT_EQ(cancels, 1);
  EXPECT_TRUE(submitted.empty());
}

TEST_F(TextFieldTest, APressElsewhereOrTabCommitsAndMovesOn) {
  Tap({180, 320});
  Send({Typed("a")});
  Tap({180, 20});  // nothing there
  EXPECT_FALSE(first->focused());
  EXPECT_EQ(submitted, (std::vector<std::string>{"a"}));
  // Tab with no field holding the keyboard gives it to the first, then to the next.
  Send({Key(EditKey::Tab)});
  EXPECT_TRUE(first->focused());
  Send({Typed("b"), Key(EditKey::Tab)});
  EXPECT_FALSE(first->focused());
  EXPECT_TRUE(second->focused());
  EXPECT_EQ(submitted, (std::vector<std::string>{"a", "ab"}));
  Send({Typed("c")});
  EXPECT_EQ(second->text(), "c");
  // A field hidden while typed in keeps what was typed and lets the keyboard go.
  second->gameObject().SetActive(false);
  engine.Frame(1 / 60.f);
  EXPECT_FALSE(second->focused());
  EXPECT_FALSE(engine.input().textInputWanted);
}

TEST_F(TextFieldTest, AnInputMethodsCompositionIsShownNotTyped) {
  Tap({180, 320});
  Send({{TextInputEvent::Kind::Composing, "αβ", 2, {}}});
  EXPECT_EQ(first->text(), "");
  EXPECT_EQ(first->edit().composition(), "αβ");
  const auto composing = InkColumns(300, 340);
  EXPECT_GE(composing.second, composing.first + 20) << "the composition is drawn";
  // Its own keys are the input method's while it composes.
  Send({Key(EditKey::Backspace)});
  EXPECT_EQ(first->edit().composition(), "αβ");
  Send({Typed("日本")});
  EXPECT_EQ(first->text(), "日本");
  EXPECT_EQ(first->edit().composition(), "");
}

TEST_F(TextFieldTest, TheCaretBlinksUnlessMotionIsReduced) {
  for (const bool blink : {true, false}) {
    SCOPED_TRACE(blink ? "blinking" : "steady");
    first->SetCaretBlink(blink);
    Tap({180, 320});
    int shown = 0, hidden = 0;
    for (int frame = 0; frame < 120; ++frame) {
      engine.Frame(1 / 60.f);
      (first->caretShown() ? shown : hidden)++;
    }
    EXPECT_GT(shown, 40);
    if (blink)
      EXPECT_GT(hidden, 40);
    else
      EXPECT_EQ(hidden, 0);
    Send({Key(EditKey::Enter)});
    EXPECT_FALSE(first->caretShown());
  }
}

TEST_F(TextFieldTest, ALongTextScrollsInsideItsBox) {
  first->SetCaretBlink(false);
  Tap({180, 320});
  Send({Typed("WWWWWWWWWWWWWWWWWWWW")});
  engine.Frame(1 / 60.f);
  // Nothing is drawn outside the box (window x 80..280), and the caret at the end is in view
  // near the right side.
  auto [from, to] = InkColumns(296, 344);
  std::printf("caret at the end: ink %d..%d, scrolled %.0f\n", from, to, first->scroll());
  EXPECT_GE(from, 80);
  EXPECT_LE(to, 280);
  EXPECT_GE(to, 280 - 10 - 4);
  EXPECT_GT(first->scroll(), 0);
  // Home brings the start back; the ink begins at the left padding.
  Send({Key(EditKey::Home)});
  engine.Frame(1 / 60.f);
  std::tie(from, to) = InkColumns(296, 344);
  EXPECT_EQ(first->scroll(), 0);
  EXPECT_NEAR(from, 90, 4);
  EXPECT_LE(to, 280);
  // Deleting from the end pulls the text back: no empty room kept on the right.
  Send({Key(EditKey::End)});
  for (int i = 0; i < 17; ++i) engine.input().Queue(Key(EditKey::Backspace));
  engine.Frame(1 / 60.f);
  engine.Frame(1 / 60.f);
  EXPECT_EQ(first->text(), "WWW");
  EXPECT_EQ(first->scroll(), 0);
}

}  // namespace
}  // namespace Platform

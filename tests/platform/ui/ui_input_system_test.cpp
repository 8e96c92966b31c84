/*
 * Feeds presses, moves and releases through the input queue and checks which UI object reacts to
 * them. The fixture owns an engine with one canvas on a 720 x 1280 screen, so canvas units equal
 * pixels and tests can give points relative to the screen centre. Queued events wait until a frame
 * runs, and several can be handled in one frame in the order they were queued. Handlers count
 * calls in local integers, which the tests then compare.
 */
#include "platform/ui/ui_input_system.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_area.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

// Input goes in as the window backend would queue it, and a frame dispatches it.
class UiInputSystemTest : public ::testing::Test {
 protected:
  UiInputSystemTest() : input(engine.AddSystem<UiInputSystem>(engine)) {
    engine.screen().width = 720;
    engine.screen().height = 1280;
    canvas = &Testing::MakeCanvas(engine);
  }
  // Moves the origin from the screen's centre to its corner: canvas (10, -210) becomes screen
  // (370, 430). The offset is half of the fixture's screen size and must change with it.
  static Vec2 Screen(Vec2 canvas_point) { return canvas_point + Vec2{360, 640}; }
  void Queue(PointerPhase phase, Vec2 canvas_point) { engine.input().Queue({phase, Screen(canvas_point)}); }
  void Tap(Vec2 canvas_point) {
    Queue(PointerPhase::Down, canvas_point);
    Queue(PointerPhase::Up, canvas_point);
    engine.Frame(1 / 60.f);
  }
  // Clickable because the Button shares its object with an Image that can be hit. The handler
  // keeps the `clicks` pointer, so the integer must outlive any frame that can click the button.
  Button& MakeButton(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, int* clicks) {
    Image& image = Testing::MakeImage(parent, name, position, size);
    Button& button = image.gameObject().AddComponent<Button>();
    button.onClick.Add([clicks] { ++*clicks; });
    return button;
  }

  // Must stay above `input`, whose initialiser adds the system to this engine.
  Engine engine;
  UiInputSystem& input;
  Canvas* canvas = nullptr;
};

TEST_F(UiInputSystemTest, APressAndReleaseOverAButtonClickItOnce) {
  int clicks = 0;
  MakeButton(canvas->gameObject(), "play", {0, -200}, {300, 100}, &clicks);
  Tap({10, -210});
  EXPECT_EQ(clicks, 1);
  // Press and release in different frames, moving a little in between.
  Queue(PointerPhase::Down, {0, -200});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(clicks, 1);
  // Still inside the button, which covers x -150 to 150 and y -250 to -150, so the move must not
  // cancel the click.
  Queue(PointerPhase::Move, {40, -190});
  engine.Frame(1 / 60.f);
  Queue(PointerPhase::Up, {40, -190});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(clicks, 2);
  engine.Frame(1 / 60.f);  // nothing queued: nothing more
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputSystemTest, NoClickWhenThePressOrTheReleaseIsElsewhere) {
  int clicks = 0;
  MakeButton(canvas->gameObject(), "play", {0, 0}, {200, 100}, &clicks);
  Queue(PointerPhase::Down, {0, 0});
  // The button ends at y 50, so this release is well clear of it.
  Queue(PointerPhase::Up, {0, 300});  // dragged off before letting go
  engine.Frame(1 / 60.f);
  Queue(PointerPhase::Down, {0, 300});
  Queue(PointerPhase::Up, {0, 0});  // slid onto it
  engine.Frame(1 / 60.f);
  Queue(PointerPhase::Up, {0, 0});  // a release with no press
  engine.Frame(1 / 60.f);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiInputSystemTest, AClickOnALabelReachesTheButtonAroundIt) {
  int clicks = 0;
  Button& button = MakeButton(canvas->gameObject(), "ok", {0, 0}, {300, 100}, &clicks);
  Text& label = engine.CreateGameObject("label", &button.gameObject()).AddComponent<Text>();
  // The label now covers the whole button and is itself a raycast target, so it takes the hit. The
  // click has to pass from the label up to its parent.
  label.rectTransform().Stretch();
  label.SetText("OK");
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputSystemTest, AnUnusableButtonDoesNotClickAndShowsItsState) {
  int clicks = 0;
  Button& button = MakeButton(canvas->gameObject(), "buy", {0, 0}, {300, 100}, &clicks);
  // MakeButton never assigns a target graphic, so this dereference relies on the button having
  // found one itself.
  const Graphic& face = *button.targetGraphic();
  button.SetInteractable(false);
  // No frame has run since SetInteractable, so the tint has to change within the call.
  EXPECT_EQ(face.stateTint(), button.colors().disabledColor);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);

  button.SetInteractable(true);
  EXPECT_EQ(face.stateTint(), button.colors().normalColor);
  Queue(PointerPhase::Down, {0, 0});
  engine.Frame(1 / 60.f);
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(face.stateTint(), button.colors().pressedColor);
  // The pressed object is remembered between frames, which lets the release arrive in a later one.
  EXPECT_EQ(input.pressedObject(), &button.gameObject());
  Queue(PointerPhase::Up, {0, 0});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(face.stateTint(), button.colors().normalColor);
  EXPECT_EQ(input.pressedObject(), nullptr);
  EXPECT_EQ(clicks, 1);
}

// The popup rule: an open popup's full-screen backdrop takes the input meant for what lies
// under it, while the popup's own controls, drawn over the backdrop, still work.
TEST_F(UiInputSystemTest, AnOpenPopupsBackdropBlocksThePageBelow) {
  int page_clicks = 0, popup_clicks = 0;
  GameObject& page = engine.CreateGameObject("page", &canvas->gameObject());
  page.AddComponent<UIRect>().Stretch();
  // Covers y 530 to 630, above the field's upper edge at 400, so a tap here concerns the button
  // and not the field.
  MakeButton(page, "pause", {-300, 580}, {100, 100}, &page_clicks);
  PointerArea& field = Testing::MakeImage(page, "field", {0, 0}, {720, 800}, Color::Clear())
                           .gameObject()
                           .AddComponent<PointerArea>();
  int field_presses = 0;
  field.onPointerDown.Add([&](Vec2) { ++field_presses; });

  // Created after the page under the same canvas, so it draws later and is hit first.
  GameObject& popup = engine.CreateGameObject("popup", &canvas->gameObject());
  popup.AddComponent<UIRect>().Stretch();
  Image& backdrop = Testing::MakeImage(popup, "backdrop", {0, 0}, {0, 0}, Color{0, 0, 0, 0.6f});
  // Replaces the zero size given above: the backdrop now fills the popup, which itself fills the
  // canvas.
  backdrop.rectTransform().Stretch();
  MakeButton(popup, "continue", {0, 0}, {400, 100}, &popup_clicks);

  Tap({-300, 580});
  // Inside the field but above the continue button, which ends at y 50, so only the backdrop
  // stands in the way.
  Tap({0, 200});
  EXPECT_EQ(page_clicks, 0);
  EXPECT_EQ(field_presses, 0);
  Tap({0, 0});
  EXPECT_EQ(popup_clicks, 1);

  popup.SetActive(false);  // closed
  Tap({-300, 580});
  Tap({0, 200});
  EXPECT_EQ(page_clicks, 1);
  // Exactly 1 also shows that the earlier tap on the continue button did not pass through to the
  // field below it.
  EXPECT_EQ(field_presses, 1);
}

TEST_F(UiInputSystemTest, ASecondPressWithoutAReleaseEndsTheFirst) {
  int clicks_a = 0, clicks_b = 0;
  Button& a = MakeButton(canvas->gameObject(), "a", {-200, 0}, {100, 100}, &clicks_a);
  MakeButton(canvas->gameObject(), "b", {200, 0}, {100, 100}, &clicks_b);
  Queue(PointerPhase::Down, {-200, 0});
  Queue(PointerPhase::Down, {200, 0});  // the release of the first press was lost
  Queue(PointerPhase::Up, {200, 0});
  engine.Frame(1 / 60.f);
  // The first button must lose its pressed state and tint without counting a click, although no
  // release ever came for it.
  EXPECT_FALSE(a.isPressed());
  EXPECT_EQ(a.targetGraphic()->stateTint(), a.colors().normalColor);
  EXPECT_EQ(clicks_a, 0);
  EXPECT_EQ(clicks_b, 1);
}

TEST_F(UiInputSystemTest, AHandlerMayCloseItsOwnPanel) {
  int clicks = 0;
  GameObject& panel = engine.CreateGameObject("panel", &canvas->gameObject());
  panel.AddComponent<UIRect>().Stretch();
  Button& close = MakeButton(panel, "close", {0, 0}, {100, 100}, &clicks);
  // These handlers run after the counting one, in the middle of the click's dispatch. The panel is
  // first hidden and then destroyed while its own button is still being served, and dispatch has
  // to survive both.
  close.onClick.Add([&] { panel.SetActive(false); });
  close.onClick.Add([&] { Destroy(&panel); });
  // The reference `panel` is no longer usable after the tap, so the handle is what tells whether
  // the object is gone.
  const Handle<GameObject> kept(&panel);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(kept);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputSystemTest, EveryHandlerOnTheObjectHearsTheClick) {
  int clicks = 0;
  Button& button = MakeButton(canvas->gameObject(), "b", {0, 0}, {100, 100}, &clicks);
  // Sits beside the Button on the same object, so neither component may use up the click before
  // the other has heard it.
  PointerArea& sound = button.gameObject().AddComponent<PointerArea>();  // as a click sound would
  int sounds = 0;
  sound.onPointerClick.Add([&](Vec2) { ++sounds; });
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sounds, 1);
}

}  // namespace
}  // namespace Platform

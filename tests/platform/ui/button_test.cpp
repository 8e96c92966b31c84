/*
 * Checks which graphic a button tints for its state, and when a press reaches its click listeners.
 */
#include "platform/ui/button.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

TEST(ButtonTest, TintsTheGraphicOnItsObjectOrTheOneSet) {
  Engine engine;
  Canvas& canvas = Testing::MakeCanvas(engine);
  Image& face = Testing::MakeImage(canvas.gameObject(), "face", {0, 0}, {100, 100});
  Image& icon = Testing::MakeImage(face.gameObject(), "icon", {0, 0}, {50, 50});
  Button& button = face.gameObject().AddComponent<Button>();
  EXPECT_EQ(button.targetGraphic(), &face);
  // The target changes before the button is disabled, so the disabled tint goes to the icon and
  // the face stays white.
  button.SetTargetGraphic(&icon);
  button.SetInteractable(false);
  EXPECT_EQ(icon.stateTint(), button.colors().disabledColor);
  EXPECT_EQ(face.stateTint(), Color::White());
  // The colour the scene gave is kept; the tint multiplies it when drawn.
  icon.SetColor({1, 0, 0, 1});
  // The colour's alpha of 1 times the disabled tint's alpha.
  EXPECT_FLOAT_EQ(icon.drawColor().a, 0.5f);
  EXPECT_EQ(icon.color(), (Color{1, 0, 0, 1}));
}

TEST(ButtonTest, PressClicksOnlyWhenUsable) {
  Engine engine;
  Canvas& canvas = Testing::MakeCanvas(engine);
  Button& button = Testing::MakeImage(canvas.gameObject(), "b", {0, 0}, {10, 10}).gameObject().AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add([&] { ++clicks; });
  button.Press();
  button.SetInteractable(false);
  button.Press();
  button.SetInteractable(true);
  button.gameObject().SetActive(false);
  button.Press();
  // Only the first of three presses counts: the second meets a disabled button, the third an
  // enabled one on an inactive object.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Platform

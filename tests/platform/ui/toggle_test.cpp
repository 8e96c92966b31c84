/*
 * Checks that a toggle's value, its tick graphic and its change event stay in step, whether the
 * value changes by a click or from code. The fixture builds a checkbox image with a tick as its
 * child and logs reported values in `changes`. Clicks travel through the input queue and take
 * effect in a frame, while the setters act at once.
 */
#include "platform/ui/toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

class ToggleTest : public ::testing::Test {
 protected:
  ToggleTest() {
    engine.AddSystem<UiInputSystem>(engine);
    engine.screen().width = 720;
    engine.screen().height = 1280;
    Canvas& canvas = Testing::MakeCanvas(engine);
    Image& box = Testing::MakeImage(canvas.gameObject(), "checkbox", {0, 0}, {64, 64});
    tick = &Testing::MakeImage(box.gameObject(), "tick", {0, 0}, {48, 48});
    toggle = &box.gameObject().AddComponentWith<Toggle>([&](Toggle& t) { t.SetGraphic(tick); });
    toggle->onValueChanged.Add([this](bool on) { changes.push_back(on); });
  }
  void Tap() {
    // The centre of the 720 x 1280 screen, where the box and the tick both lie.
    engine.input().Queue({PointerPhase::Down, {360, 640}});
    engine.input().Queue({PointerPhase::Up, {360, 640}});
    engine.Frame(1 / 60.f);
  }
  Engine engine;
  Image* tick = nullptr;
  Toggle* toggle = nullptr;
  std::vector<bool> changes;
};

TEST_F(ToggleTest, AClickFlipsItAndReportsTheNewValue) {
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(tick->enabled());
  Tap();
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(tick->enabled());
  // The tick is now showing on top of the box, so this click lands on a child and must still reach
  // the toggle.
  Tap();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingTheValueReportsOnlyAChange) {
  toggle->SetIsOn(false);
  EXPECT_TRUE(changes.empty());
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);  // a popup unticking its checkbox when it opens
  // Four calls, two reports: setting false on an off toggle and true on an on toggle are both
  // silent.
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(tick->enabled());
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ToggleTest, AnUnusableToggleIgnoresClicks) {
  toggle->SetInteractable(false);
  Tap();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace Platform

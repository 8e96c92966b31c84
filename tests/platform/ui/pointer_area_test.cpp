/*
 * Drives a PointerArea through the engine's input queue and checks which events it raises, in what
 * order and with which positions. Pointer events are queued first and reach the handlers when a
 * frame runs. The handlers append to one shared list, so a single comparison covers order and
 * content.
 */
#include "platform/ui/pointer_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_test_support.h"

namespace Platform {
namespace {

TEST(PointerAreaTest, ReportsPressReleaseAndClickWithScreenPositions) {
  Engine engine;  // 1080 x 1920
  engine.AddSystem<UiInputSystem>(engine);
  Canvas& canvas = Testing::MakeCanvas(engine);
  // The play field's touch area: invisible, but a raycast target.
  Image& area_image = Testing::MakeImage(canvas.gameObject(), "input", {0, 0}, {720, 800}, Color::Clear());
  PointerArea& area = area_image.gameObject().AddComponent<PointerArea>();
  std::vector<std::string> seen;
  // The returned lambda keeps the pointer `what`, which stays valid because the callers pass
  // string literals.
  auto record = [&](const char* what) {
    return [&seen, what](Vec2 p) { seen.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y))); };
  };
  area.onPointerDown.Add(record("down"));
  area.onPointerUp.Add(record("up"));
  area.onPointerClick.Add(record("click"));

  engine.input().Queue({PointerPhase::Down, {540, 960}});
  engine.Frame(1 / 60.f);
  engine.input().Queue({PointerPhase::Move, {600, 1000}});
  engine.input().Queue({PointerPhase::Up, {600, 1000}});
  engine.Frame(1 / 60.f);
  // Released outside the area (above it): up, but no click.
  engine.input().Queue({PointerPhase::Down, {540, 960}});
  // At 1.5 pixels per canvas unit the 800-unit height covers y 360 to 1560, so 1900 is outside.
  engine.input().Queue({PointerPhase::Up, {540, 1900}});
  engine.Frame(1 / 60.f);
  EXPECT_EQ(seen, (std::vector<std::string>{"down 540,960", "up 600,1000", "click 600,1000", "down 540,960",
                                            "up 540,1900"}));
}

}  // namespace
}  // namespace Platform

/*
 * Checks the effects a button gets from the click components: a short shrink and return, and a
 * sound. Each test adds one component to the fixture's button, sends a tap through the real input
 * system and steps frames by hand. The effects are then read from the button's scale or from the
 * number of sounds playing, and the tap itself from the click callback.
 */
#include <gtest/gtest.h>

#include "core/game_sound_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_input_system.h"
#include "screen_framework/click_scale.h"
#include "screen_framework/click_sound.h"

namespace {

using Client::Base::UI::ClickScale;
using Client::Base::UI::ClickSound;

constexpr float kFrame = 1.f / 60;

// A 200x100 button in the middle of a 720x1280 screen.
struct ClickEffects : ::testing::Test {
  Platform::Engine engine{1};
  Platform::Button* button = nullptr;

  void SetUp() override {
    engine.screen().width = 720;
    engine.screen().height = 1280;
    engine.AddSystem<Platform::UiInputSystem>(engine);
    Platform::TweenSystem::Of(engine);
    auto& canvas = engine.CreateGameObject("Canvas").AddComponent<Platform::Canvas>();
    auto& face = engine.CreateGameObject("Button", &canvas.gameObject()).AddComponent<Platform::Image>();
    face.rectTransform().SetSize({200, 100});
    button = &face.gameObject().AddComponent<Platform::Button>();
  }
  // (360, 640) is the middle of the screen and so of the button, which covers 260 to 460 across
  // and 590 to 690 up. Down and up are both queued before the frame, so a single frame handles the
  // whole tap.
  void Tap() {
    engine.input().Queue({Platform::PointerPhase::Down, {360, 640}});
    engine.input().Queue({Platform::PointerPhase::Up, {360, 640}});
    engine.Frame(kFrame);
  }
  float scale() const { return button->transform().localScale().x; }
};

TEST_F(ClickEffects, ATapShrinksTheControlAndLetsItGrowBack) {
  auto& click = button->gameObject().AddComponent<ClickScale>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Tap();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(click.isPlaying());
  float smallest = 1;
  // 15 frames are a quarter of a second, enough for the whole bounce.
  for (int i = 0; i < 15; ++i) {
    engine.Frame(kFrame);
    smallest = std::min(smallest, scale());
  }
  // The scale is sampled once a frame and can miss the exact lowest point, hence the tolerance.
  EXPECT_NEAR(smallest, 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_FALSE(click.isPlaying());
}

TEST_F(ClickEffects, TappingAgainMidwayNeverLeavesTheControlShrunk) {
  button->gameObject().AddComponent<ClickScale>();
  Tap();
  // Three frames in, the bounce is still under way. An effect that took the current scale as its
  // resting size would end below 1 after the second tap.
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  Tap();
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(ClickEffects, APausedGameStillBouncesItsButtons) {
  button->gameObject().AddComponent<ClickScale>();
  // With game time stopped, the bounce can only finish if it runs on unscaled time.
  Platform::Time::SetTimeScale(0);
  Tap();
  float smallest = 1;
  for (int i = 0; i < 15; ++i) {
    engine.Frame(kFrame);
    smallest = std::min(smallest, scale());
  }
  EXPECT_NEAR(smallest, 0.9f, 0.01f);
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(ClickEffects, ATapPlaysTheControlsSoundThroughTheSoundPlayer) {
  auto& audio = engine.AddSystem<Platform::AudioSystem>(engine, Platform::AudioSystem::Output::Silent);
  Client::Base::GameSoundManager::Create(engine);
  engine.Frame(kFrame);
  auto& sound = button->gameObject().AddComponent<ClickSound>();
  sound.SetSoundKey(Client::GameSoundAssetData::kButtonClick);
  // The count is compared with this starting value, so sounds already playing do not matter.
  const int before = audio.effectsPlaying();
  Tap();
  EXPECT_EQ(audio.effectsPlaying(), before + 1);
}

TEST_F(ClickEffects, WithoutASoundPlayerATapIsStillJustATap) {
  // No sound manager is created in this test, so the component has nothing to play through and the
  // click must still arrive.
  auto& sound = button->gameObject().AddComponent<ClickSound>();
  sound.SetSoundKey(Client::GameSoundAssetData::kButtonClick);
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Tap();
  EXPECT_EQ(clicks, 1);
}

}  // namespace

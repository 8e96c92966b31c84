/*
 * Steps a fader frame by frame at 60 frames a second and compares the cover's opacity with the
 * expected easing curves. The fixture builds a small scene in which the component fades an image
 * that starts hidden and clear. Each test starts a fade, lets the engine run frames, then reads
 * the opacity, the callback count and the end flags. Durations are picked to be whole numbers of
 * frames: 0.3 s is 18 frames and 0.1 s is 6.
 */
#include "screen_framework/fade_in_out_ui.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace {

using Client::Base::UI::FadeInOutUI;

constexpr float kFrame = 1.f / 60;

struct Fader : ::testing::Test {
  Platform::Engine engine{1};
  // Declaration order matters from here on: every object is a parent or an argument of one
  // declared after it, and members are initialised in that order.
  Platform::GameObject& canvas = engine.CreateGameObject("Canvas");
  Platform::GameObject& holder = engine.CreateGameObject("Fader", &canvas);
  Platform::Image& cover = engine.CreateGameObject("Cover", &holder).AddComponent<Platform::Image>();
  FadeInOutUI& fader = holder.AddComponentWith<FadeInOutUI>([this](FadeInOutUI& f) { f.SetImage(&cover); });

  void SetUp() override {
    canvas.AddComponent<Platform::Canvas>();
    cover.SetColor(Platform::Color::FromHex(0x0E1124, 0));
    // Starting hidden with zero opacity means a fade in has to switch the cover on by itself.
    cover.gameObject().SetActive(false);
  }
  float alpha() const { return cover.color().a; }
};

TEST_F(Fader, FadeInShowsAtOnceEasesOutAndCallsBackOnTheFrameItEnds) {
  EXPECT_EQ(FadeInOutUI::instance, &fader);
  int called = 0;
  fader.PlayFadeIn(0.3f, [&] { ++called; });
  EXPECT_TRUE(cover.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(alpha(), 0);
  for (int frame = 1; frame < 18; ++frame) {
    engine.Frame(kFrame);
    // Ease out, fast first: at frame 9, t is 0.5 and the opacity is already 0.75.
    const float t = frame * kFrame / 0.3f;
    ASSERT_NEAR(alpha(), t * (2 - t), 1e-4) << "frame " << frame;
    ASSERT_EQ(called, 0) << "frame " << frame;
    // The flag reports a finished fade in, so it stays false while one is running.
    ASSERT_FALSE(fader.isFadeIn());
  }
  engine.Frame(kFrame);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_TRUE(fader.isFadeIn());
  // The cover keeps its colour: only its opacity was faded.
  EXPECT_FLOAT_EQ(cover.color().r, Platform::Color::FromHex(0x0E1124).r);
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_EQ(called, 1);
}

TEST_F(Fader, FadeOutEasesInThenHidesTheCover) {
  fader.PlayFadeIn(0.1f);
  for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
  ASSERT_TRUE(fader.isFadeIn());
  int called = 0;
  fader.PlayFadeOut(0.3f, [&] { ++called; });
  engine.Frame(kFrame);
  // Ease in, slow first: t is 1/18 after one frame, so the opacity has dropped by just 1/324.
  const float t = kFrame / 0.3f;
  EXPECT_NEAR(alpha(), 1 - t * t, 1e-4);
  for (int i = 0; i < 17; ++i) engine.Frame(kFrame);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FALSE(cover.gameObject().activeSelf());
  EXPECT_TRUE(fader.isFadeOut());
}

TEST_F(Fader, FadeOutOfAHiddenCoverStillRunsToItsEnd) {
  int called = 0;
  fader.PlayFadeOut(0.3f, [&] { ++called; });
  for (int i = 0; i < 18; ++i) engine.Frame(kFrame);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_TRUE(fader.isFadeOut());
}

TEST_F(Fader, ASecondFadeInReplacesTheCallbackWhichTheFirstToEndRuns) {
  int first = 0, second = 0, second_frame = -1;
  fader.PlayFadeIn(0.3f, [&] { ++first; });
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  // The first routine keeps running, but both share one callback slot, so the first callback is
  // lost. Once the slot has been used, the later routine's end calls nothing more.
  fader.PlayFadeIn(0.3f, [&] {
    ++second;
    second_frame = static_cast<int>(Platform::Time::frameCount());
  });
  const auto started = Platform::Time::frameCount();
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The first routine (13 frames to go) ran it, not the second (18).
  EXPECT_EQ(second_frame, static_cast<int>(started + 13));
}

TEST_F(Fader, ACallbackThatStartsTheNextFadeKeepsItsOwnCallback) {
  int out_done = 0;
  // The inner fade stores its callback while the outer one is still being called. Clearing the
  // slot after the call instead of before it would lose the inner one.
  fader.PlayFadeIn(0.1f, [&] { fader.PlayFadeOut(0.1f, [&] { ++out_done; }); });
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
  EXPECT_EQ(out_done, 1);
  EXPECT_TRUE(fader.isFadeOut());
}

TEST_F(Fader, APausedGameHoldsTheFade) {
  int called = 0;
  fader.PlayFadeIn(0.3f, [&] { ++called; });
  engine.Frame(kFrame);
  const float held = alpha();
  Platform::Time::SetTimeScale(0);
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(alpha(), held);
  EXPECT_EQ(called, 0);
  Platform::Time::SetTimeScale(1);
  // One frame ran before the pause, so 17 more complete the 18.
  for (int i = 0; i < 17; ++i) engine.Frame(kFrame);
  EXPECT_EQ(called, 1);
}

}  // namespace

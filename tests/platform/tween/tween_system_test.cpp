/*
 * Checks single tweens: when they start and finish, how they loop, which clock they follow, what
 * ends them early and which values they can drive. The tests create a tween on an object, step the
 * fixture's engine and read back the transform, the handle and counters raised by callbacks. The
 * fixture is aliased under several names, which only groups the tests by subject. Expected values
 * come from frame arithmetic, with 0.1 s as 6 frames, and linear easing is chosen where a midpoint
 * has to be exact.
 */
#include "platform/tween/tween_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "tween_fixture.h"

namespace {

using Platform::Ease;
using Platform::LoopType;
using Platform::TweenHandle;
using Platform::Vec3;
namespace Tweens = Platform::Tweens;

using TweenTiming = TweenFixture;
using TweenLoops = TweenFixture;
using TweenTime = TweenFixture;
using TweenLife = TweenFixture;
using TweenKinds = TweenFixture;

TEST_F(TweenTiming, FinishesWhenItsDurationHasPassedAndCompletesOnce) {
  auto& brick = Make();
  brick.transform().SetPosition({0, 0, 0});
  int completed = 0;
  const TweenHandle move = Tweens::Move(brick, {0, -1, 0}, 0.3f).OnComplete([&] { ++completed; });
  // 0.3 s at 60 frames per second: 18 frames; not one early, not one late.
  Frames(17);
  EXPECT_TRUE(move.IsActive());
  EXPECT_EQ(completed, 0);
  // A linear move would be at -17/18, about -0.944, by now. The bound holds only because the
  // default ease is ahead of linear near its end.
  EXPECT_LT(brick.transform().position().y, -0.95f);
  Frames(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(brick.transform().position(), Vec3(0, -1, 0));
  // Frames after the end must neither complete it again nor leave it counted as active.
  Frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenTiming, FollowsItsEaseOnTheWay) {
  auto& coin = Make();
  // Each tween writes one axis, so two can run on the same object without overwriting each other.
  Tweens::LocalMoveX(coin, 10, 0.5f).SetEase(Ease::Linear);
  Tweens::LocalMoveY(coin, 10, 0.5f).SetEase(Ease::InCirc);
  Frames(15);  // a quarter second: half way
  EXPECT_NEAR(coin.transform().localPosition().x, 5.f, 1e-3f);
  EXPECT_NEAR(coin.transform().localPosition().y, 10 * Platform::Evaluate(Ease::InCirc, 0.5f), 1e-3f);
}

// A tween asked for during a frame counts its time from after that frame, like a wait.
class StartsTween : public Platform::Component {
 public:
  void Update() override {
    // Update runs every frame; without this guard each would start another scale and done_frame
    // would keep changing.
    if (started) return;
    started = true;
    Platform::Tweens::Scale(gameObject(), 2.f, 0.1f).OnComplete([this] { done_frame = Platform::Time::frameCount(); });
    start_frame = Platform::Time::frameCount();
  }
  bool started = false;
  // Zero stands for "not happened yet" in both frame numbers.
  std::uint64_t start_frame = 0;
  std::uint64_t done_frame = 0;
};

TEST_F(TweenTiming, TimeStartsAfterTheFrameThatMadeIt) {
  auto& button = Make();
  auto& starter = button.AddComponent<StartsTween>();
  Frames(10);
  // Stops the test here if the tween never finished: the counts are unsigned, so subtracting from
  // 0 would wrap to a huge number.
  ASSERT_NE(starter.done_frame, 0u);
  // Asked for in frame n, the tween gets no time from n itself; frames n+1 to n+6 make up its 0.1
  // s.
  EXPECT_EQ(starter.done_frame - starter.start_frame, 6u);  // 0.1 s = 6 frames after the request
}

TEST_F(TweenTiming, DelayWaitsAndTakesTheStartValueWhenItBegins) {
  auto& label = Make();
  Tweens::LocalMoveX(label, 1, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  Frames(3);
  EXPECT_EQ(label.transform().localPosition().x, 0.f);
  label.transform().SetLocalPosition({-1, 0, 0});  // moved while the tween waits
  Frames(3);  // the delay ends
  Frames(3);  // half way from -1 to 1
  // Linear from -1 to 1 is 0 at the half. A start value taken when the tween was created would be
  // 0 and give 0.5 here.
  EXPECT_NEAR(label.transform().localPosition().x, 0.f, 1e-3f);
  Frames(3);
  EXPECT_EQ(label.transform().localPosition().x, 1.f);
}

TEST_F(TweenTiming, ZeroDurationLandsAtTheNextStep) {
  auto& target = Make();
  int completed = 0;
  // With no duration there is no fraction to ease over; a single frame sets the end value and
  // completes.
  Tweens::Scale(target, 3.f, 0).OnComplete([&] { ++completed; });
  Frames(1);
  EXPECT_EQ(target.transform().localScale(), Vec3(3, 3, 3));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoops, YoyoGoesThereAndBackAndCompletesOnce) {
  auto& button = Make();
  int completed = 0;
  // The press animation of a tapped control.
  Tweens::Scale(button, 0.9f, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
  // One pass of the two: the loop count takes the way out and the way back separately, so the
  // whole takes 12 frames.
  Frames(6);
  EXPECT_NEAR(button.transform().localScale().x, 0.9f, 1e-5f);
  Frames(3);
  const float back = button.transform().localScale().x;
  // The default ease is in use, so the return is only bounded between its ends instead of compared
  // with a midpoint.
  EXPECT_GT(back, 0.9f);
  EXPECT_LT(back, 1.f);
  EXPECT_EQ(completed, 0);
  Frames(3);
  EXPECT_EQ(button.transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoops, RestartJumpsBackToTheStartEachLoop) {
  auto& target = Make();
  int completed = 0;
  Tweens::LocalMoveX(target, 1, 0.1f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completed; });
  Frames(6 + 3);  // half way through the second loop
  EXPECT_NEAR(target.transform().localPosition().x, 0.5f, 1e-3f);
  // Eighteen frames, three full loops. The last one rests at its end instead of jumping back to 0.
  Frames(6 + 3);
  EXPECT_EQ(target.transform().localPosition().x, 1.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenLoops, EndlessYoyoKeepsGoingUntilKilled) {
  auto& target = Make();
  int completed = 0;
  TweenHandle pulse = Tweens::Scale(target, 2.f, 0.1f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  pulse.OnComplete([&] { ++completed; });
  // A tween without an end reports -1 as its duration.
  EXPECT_EQ(pulse.Duration(), -1.f);
  Frames(600);  // ten seconds: a hundred passes, ending on the way out again
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_NEAR(target.transform().localScale().x, 1.f, 1e-3f);
  Frames(3);
  EXPECT_NEAR(target.transform().localScale().x, 1.5f, 1e-3f);
  pulse.Kill(true);  // finishes the pass it is in
  // Pass 101 runs outward from 1 to 2, so finishing it lands on 2. This is also the one way the
  // endless tween gets to complete.
  EXPECT_EQ(target.transform().localScale().x, 2.f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTime, GameTimeStopsAtTimeScaleZeroAndRealTimeDoesNot) {
  auto& board = Make("board");
  auto& popup = Make("popup");
  Tweens::LocalMoveX(board, 1, 0.1f).SetEase(Ease::Linear);
  Tweens::LocalMoveX(popup, 1, 0.1f).SetEase(Ease::Linear).SetUnscaledTime();
  Platform::Time::SetTimeScale(0);
  // Five times the tween's length in real time. The board's clock adds 0 each frame, while the
  // popup's ignores the scale.
  Frames(30);
  EXPECT_EQ(board.transform().localPosition().x, 0.f);
  EXPECT_EQ(popup.transform().localPosition().x, 1.f);
  Platform::Time::SetTimeScale(1);
  // The board resumes with its full 0.1 s still ahead, so three frames bring it to the half.
  Frames(3);
  EXPECT_NEAR(board.transform().localPosition().x, 0.5f, 1e-3f);
}

TEST_F(TweenTime, FastPlayFinishesInAThirdOfTheFrames) {
  auto& brick = Make();
  bool done = false;
  Tweens::Move(brick, {1, 0, 0}, 0.3f).OnComplete([&] { done = true; });
  Platform::Time::SetTimeScale(3);
  // At scale 3 a frame is worth 0.05 s, so 0.3 s takes 6 frames instead of 18.
  EXPECT_EQ(FramesUntil([&] { return done; }), 6);
}

TEST_F(TweenLife, DestroyedTargetKillsItsTweensWithoutCompleting) {
  auto& brick = Make();
  int completed = 0;
  const TweenHandle move = Tweens::Move(brick, {0, -1, 0}, 0.3f).OnComplete([&] { ++completed; });
  Frames(5);
  Platform::Destroy(&brick);
  Frames(1);  // the object goes at the end of this frame
  EXPECT_FALSE(move.IsActive());
  Frames(30);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenLife, DestroyedParentTakesItsChildrensTweens) {
  auto& row = Make("row");
  auto& brick = engine.CreateGameObject("brick", &row);
  const TweenHandle scale = Tweens::Scale(brick, 1.5f, 0.3f);
  Frames(2);
  // The tween's target is the brick, not the row; it ends because the brick goes along with its
  // parent.
  Platform::Destroy(&row);
  Frames(1);
  EXPECT_FALSE(scale.IsActive());
}

TEST_F(TweenLife, InactiveTargetKeepsMoving) {
  auto& coin = Make();
  int completed = 0;
  Tweens::LocalMoveY(coin, 4, 0.5f).OnComplete([&] { ++completed; });
  // Deactivating the object does not pause the tween: its 30 frames pass and it completes.
  coin.SetActive(false);
  Frames(30);
  EXPECT_EQ(coin.transform().localPosition().y, 4.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenLife, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
  auto& a = Make("a");
  auto& b = Make("b");
  int a_done = 0, b_done = 0;
  TweenHandle ta = Tweens::LocalMoveX(a, 1, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++a_done; });
  TweenHandle tb = Tweens::LocalMoveX(b, 1, 0.3f).SetEase(Ease::Linear).OnComplete([&] { ++b_done; });
  Frames(9);
  ta.Kill();
  tb.Kill(true);
  // Both kills act at once, with no frame between: a stays at the half without completing, b is at
  // its end and has completed.
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(b.transform().localPosition().x, 1.f);
  EXPECT_EQ(a_done, 0);
  EXPECT_EQ(b_done, 1);
  tb.Kill(true);  // a dead handle does nothing
  Frames(30);
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(b_done, 1);
}

TEST_F(TweenLife, KillFromItsOwnCallbacksIsSafe) {
  auto& a = Make("a");
  int updates = 0, completed = 0;
  // Declared before it is assigned because the callbacks capture it by reference and kill through
  // it once frames run.
  TweenHandle t;
  t = Tweens::LocalMoveX(a, 1, 0.3f).OnUpdate([&] {
    // The third update finishes the tween from inside its own step. That runs the completion
    // below, which calls Kill again, and the count must still be 1.
    if (++updates == 3) t.Kill(true);
  });
  t.OnComplete([&] {
    ++completed;
    t.Kill(true);  // already finishing: no second call
  });
  Frames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a.transform().localPosition().x, 1.f);
}

TEST_F(TweenLife, KillByTargetLeavesOtherTargetsAlone) {
  auto& a = Make("a");
  auto& b = Make("b");
  const TweenHandle a1 = Tweens::LocalMoveX(a, 1, 1);
  const TweenHandle a2 = Tweens::Scale(a, 2.f, 1);
  const TweenHandle b1 = Tweens::LocalMoveX(b, 1, 1);
  Platform::SequenceHandle seq = Tweens::Sequence();
  // The first member is on b and the second on a. After two frames the one on a has not begun, but
  // the sequence is still found through it.
  seq.Append(Tweens::Scale(b, 2.f, 0.2f)).Append(Tweens::Rotate(a, 90, 0.2f));
  Frames(2);
  // The sequence counts once and dies whole, taking its scale of b with it; b1 is a separate tween
  // and stays.
  EXPECT_EQ(Tweens::Kill(a), 3);  // two tweens and the sequence with a member on `a`
  EXPECT_FALSE(a1.IsActive());
  EXPECT_FALSE(a2.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(b1.IsActive());
}

TEST_F(TweenLife, CompletionMayStartTheNextTween) {
  auto& brick = Make();
  int steps = 0;
  // Needs a named std::function type, since the lambda passes step_down itself on. Completions 1
  // to 4 each start another move and the fifth does not, so five moves of -1 end at -5.
  std::function<void()> step_down = [&] {
    if (++steps < 5) Tweens::Move(brick, brick.transform().position() + Vec3(0, -1, 0), 0.05f).OnComplete(step_down);
  };
  Tweens::Move(brick, {0, -1, 0}, 0.05f).OnComplete(step_down);
  Frames(60);
  EXPECT_EQ(steps, 5);
  EXPECT_NEAR(brick.transform().position().y, -5.f, 1e-4f);
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenLife, HandleOutlivingItsEngineReadsNone) {
  TweenHandle survivor;
  {
    Platform::Engine other(2);
    auto& target = other.CreateGameObject("t");
    survivor = Platform::Tweens::Scale(target, 2.f, 1);
    EXPECT_TRUE(survivor.IsActive());
  }
  // The engine and its tween are gone, yet the handle must still answer, and calls chained on it
  // must have no effect.
  EXPECT_FALSE(survivor.IsActive());
  survivor.SetEase(Ease::InQuad).Kill(true);  // does nothing, fails nowhere
}

// Keeps the alpha in a plain public field, so a test can read exactly what the fade wrote through
// the interface.
class Sprite : public Platform::Component, public Platform::IFadeable {
 public:
  float fadeAlpha() const override { return alpha; }
  void SetFadeAlpha(float a) override { alpha = a; }
  float alpha = 1;
};

TEST_F(TweenKinds, FadeDrivesAnIFadeableComponentAndDiesWithIt) {
  auto& brick = Make();
  auto& sprite = brick.AddComponent<Sprite>();
  Tweens::Fade(sprite, 0, 0.15f).SetEase(Ease::Linear);
  Frames(9);
  EXPECT_EQ(sprite.alpha, 0.f);

  auto& other = Make("other");
  auto& doomed = other.AddComponent<Sprite>();
  const TweenHandle fade = Tweens::Fade(doomed, 0, 0.15f);
  // One frame of the fade's nine, so it is still under way when its component goes.
  Frames(1);
  Platform::Destroy(&doomed);  // the component alone; its object stays
  Frames(1);
  EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenKinds, FadeThroughAGetterAndSetter) {
  auto& cover = Make();
  Platform::Color color{0, 0, 0, 0};
  // A getter and setter pair names no object, so cover is passed along as the target while the
  // value lives in a local.
  Tweens::Fade(cover, {[&] { return color.a; }, [&](float a) { color.a = a; }}, 1, 0.3f).SetEase(Ease::OutQuad);
  Frames(9);
  // OutQuad is t * (2 - t): 0.75 at the half.
  EXPECT_NEAR(color.a, 0.5f * (2 - 0.5f), 1e-3f);
  Frames(9);
  EXPECT_EQ(color.a, 1.f);
}

TEST_F(TweenKinds, FloatTweenFromAFixedStartTiedToATarget) {
  auto& owner = Make();
  float value = 100;
  const TweenHandle t =
      Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10, 0.1f).SetFrom(0).SetEase(Ease::Linear);
  TweenHandle(t).SetTarget(owner);
  Frames(3);
  // SetFrom replaces the start the getter would give: from 0 the half is 5, from the current 100
  // it would be 55.
  EXPECT_NEAR(value, 5.f, 1e-3f);
  Platform::Destroy(&owner);
  Frames(1);
  EXPECT_FALSE(t.IsActive());
  // At most 4 of the tween's 6 frames have passed, so a surviving tween would still change the
  // value in the frames below.
  const float left = value;
  Frames(5);
  EXPECT_EQ(value, left);
}

TEST_F(TweenKinds, MoveIsWorldAndLocalMoveIsLocal) {
  auto& parent = Make("parent");
  parent.transform().SetPosition({10, 0, 0});
  auto& child = engine.CreateGameObject("child", &parent);
  auto& other = engine.CreateGameObject("other", &parent);
  // Under a parent at x = 10 the world target puts the child at local x = -9, while the local
  // target puts the other at world x = 11.
  Tweens::Move(child, {1, 2, 0}, 0.1f);
  Tweens::LocalMove(other, {1, 2, 0}, 0.1f);
  Frames(6);
  EXPECT_EQ(child.transform().position(), Vec3(1, 2, 0));
  EXPECT_EQ(other.transform().position(), Vec3(11, 2, 0));
}

TEST_F(TweenKinds, RotateTurnsByTheNumericDifference) {
  auto& launcher = Make();
  // From 0 to 360 is a full turn by plain subtraction. Going the shortest way would not turn at
  // all, and wrapping the result would read 0 at the end.
  Tweens::LocalRotate(launcher, 360, 0.2f).SetEase(Ease::Linear);
  Frames(6);
  EXPECT_NEAR(launcher.transform().localRotation(), 180.f, 1e-2f);
  Frames(6);
  EXPECT_EQ(launcher.transform().localRotation(), 360.f);
}

}  // namespace

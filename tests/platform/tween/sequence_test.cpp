/*
 * Checks how tweens, intervals, callbacks and nested sequences share one timeline, and how that
 * timeline loops, completes and is killed. The tests chain members onto a sequence, step the
 * engine by whole frames, then compare transforms, counters and recorded callback order with what
 * the timeline should have reached. Time passes only through Frames and FramesUntil, so frame
 * counts act as the clock: at 60 frames per second 0.1 s is 6 frames. Many sequences are built as
 * temporaries and still play, so their handles need not be kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "tween_fixture.h"

namespace {

using Platform::Ease;
using Platform::LoopType;
using Platform::SequenceHandle;
using Platform::TweenHandle;
using Platform::Vec3;
namespace Tweens = Platform::Tweens;

using Sequence = TweenFixture;

TEST_F(Sequence, AppendRunsOneAfterAnotherAndJoinTogether) {
  auto& a = Make("a");
  auto& b = Make("b");
  auto& c = Make("c");
  Tweens::Sequence()
      .Append(Tweens::LocalMoveX(a, 1, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(b, 1, 0.1f).SetEase(Ease::Linear))
      .Join(Tweens::LocalMoveX(c, 1, 0.1f).SetEase(Ease::Linear));
  // Three frames are 0.05 s, half of a's move. Append puts b at 0.1 s, and Join gives c the same
  // start as b, so both still wait.
  Frames(3);
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(b.transform().localPosition().x, 0.f);
  EXPECT_EQ(c.transform().localPosition().x, 0.f);
  // Nine frames in all, 0.15 s: a ended at 0.1 s, and b and c are both 0.05 s into their moves.
  Frames(6);
  EXPECT_EQ(a.transform().localPosition().x, 1.f);
  EXPECT_NEAR(b.transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(c.transform().localPosition().x, 0.5f, 1e-3f);
}

TEST_F(Sequence, CallbacksRunInTimelineOrderEvenWithinOneLongFrame) {
  auto& a = Make("a");
  auto& b = Make("b");
  std::vector<std::string> order;
  Tweens::Sequence()
      .AppendCallback([&] { order.push_back("start"); })
      .Append(Tweens::Scale(a, 2.f, 0.05f).OnComplete([&] { order.push_back("a"); }))
      .AppendCallback([&] { order.push_back("between"); })
      .AppendInterval(0.05f)
      .Append(Tweens::Scale(b, 2.f, 0.05f).OnComplete([&] { order.push_back("b"); }))
      .AppendCallback([&] { order.push_back("end"); })
      .OnComplete([&] { order.push_back("done"); });
  // The timeline is three stretches of 0.05 s, so this step overshoots its 0.15 s. "a" and
  // "between" fall on the same instant, where the order of appending decides.
  Frames(1, 0.3f);  // the whole sequence in one step
  EXPECT_EQ(order, (std::vector<std::string>{"start", "a", "between", "b", "end", "done"}));
  Frames(10);
  EXPECT_EQ(order.size(), 6u);
}

TEST_F(Sequence, IntervalDelaysWhatFollows) {
  auto& a = Make();
  const SequenceHandle seq = Tweens::Sequence().AppendInterval(0.2f).Append(Tweens::Scale(a, 2.f, 0.1f));
  EXPECT_NEAR(seq.Duration(), 0.3f, 1e-6f);
  // Twelve frames end exactly at the 0.2 s interval. Summed float frames may run slightly into the
  // scale, hence a tolerance here and an exact check at the end.
  Frames(12);
  EXPECT_NEAR(a.transform().localScale().x, 1.f, 1e-5f);
  Frames(6);
  EXPECT_EQ(a.transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(Sequence, LaterStepStartsFromWhereTheEarlierLeftOff) {
  // A damaged brick: down to 0.9 and back to 1.
  auto& sprite = Make();
  int completed = 0;
  Tweens::Sequence()
      .Append(Tweens::Scale(sprite, 0.9f, 0.05f).SetEase(Ease::Linear))
      .Append(Tweens::Scale(sprite, 1.f, 0.05f).SetEase(Ease::Linear))
      .OnComplete([&] { ++completed; });
  Frames(3);
  EXPECT_NEAR(sprite.transform().localScale().x, 0.9f, 1e-4f);
  Frames(1);  // a third of the way back from 0.9
  // The second scale reads its start when its turn comes: 0.9 + 0.1 / 3 is about 0.933. Had it
  // read 1 when the sequence was built, it would run from 1 to 1 and show 1 here.
  EXPECT_NEAR(sprite.transform().localScale().x, 0.9f + 0.1f / 3, 1e-4f);
  Frames(2);
  EXPECT_EQ(sprite.transform().localScale().x, 1.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(Sequence, RestartLoopsRewindMembersAndRepeatCallbacks) {
  auto& a = Make();
  int ticks = 0, completed = 0;
  Tweens::Sequence()
      .Append(Tweens::LocalMoveX(a, 1, 0.1f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++ticks; })
      .SetLoops(3)
      .OnComplete([&] { ++completed; });
  Frames(6 + 3);  // half way through the second loop
  // At 0.15 s the first loop has ended at 0.1 s and fired its callback once; a was put back to 0
  // and has covered half the distance again.
  EXPECT_NEAR(a.transform().localPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(ticks, 1);
  // Three loops need 18 frames and 39 have now run. The callback fires per loop, the completion
  // only after the last, and a is not rewound again.
  Frames(30);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(a.transform().localPosition().x, 1.f);
}

TEST_F(Sequence, YoyoLoopsPlayBackwardsToTheStart) {
  auto& a = Make();
  auto& b = Make();
  Tweens::Sequence()
      .Append(Tweens::LocalMoveX(a, 1, 0.1f).SetEase(Ease::Linear))
      .Append(Tweens::LocalMoveX(b, 1, 0.1f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // Sixty-hertz frames in float add up a hair over whole tenths; hence the small tolerances.
  Frames(12);
  EXPECT_NEAR(a.transform().localPosition().x, 1.f, 1e-5f);
  EXPECT_NEAR(b.transform().localPosition().x, 1.f, 1e-5f);
  Frames(3);  // back through b first
  // The way back mirrors the timeline: b owns its first 0.1 s, so a must stay at its end until b
  // is back at 0.
  EXPECT_EQ(a.transform().localPosition().x, 1.f);
  EXPECT_NEAR(b.transform().localPosition().x, 0.5f, 1e-3f);
  // This makes 24 frames, 0.4 s: two passes of 0.2 s each.
  Frames(9);
  EXPECT_EQ(a.transform().localPosition().x, 0.f);
  EXPECT_EQ(b.transform().localPosition().x, 0.f);
}

TEST_F(Sequence, GroupOfTwoOnOneObjectDisposedWhenBothEnd) {
  // The flying coin: x and y together, each with its own curve.
  auto& coin = Make();
  bool landed = false;
  const SequenceHandle flight = Tweens::Sequence()
                                    .Append(Tweens::LocalMoveX(coin, 3, 0.5f).SetEase(Ease::InCirc))
                                    .Join(Tweens::LocalMoveY(coin, 8, 0.5f).SetEase(Ease::InBack))
                                    .OnComplete([&] { landed = true; });
  Frames(6);
  EXPECT_LT(coin.transform().localPosition().y, 0.f);  // the back curve dips away first
  // The flight lasts 0.5 s or 30 frames, and 6 are already spent.
  EXPECT_EQ(FramesUntil([&] { return landed; }), 24);
  EXPECT_EQ(coin.transform().localPosition(), Vec3(3, 8, 0));
  EXPECT_FALSE(flight.IsActive());
}

TEST_F(Sequence, DiesWhenAMembersTargetIsDestroyed) {
  auto& sprite = Make("sprite");
  auto& node = Make("node");
  int completed = 0;
  const SequenceHandle vanish = Tweens::Sequence()
                                    .Append(Tweens::Scale(node, 1.5f, 0.15f))
                                    .Join(Tweens::LocalMoveX(sprite, 1, 0.15f))
                                    .OnComplete([&] { ++completed; });
  Frames(2);
  // Only one of the two targets goes, yet the scale on node must stop as well: 2 of its 9 frames
  // had run, and the 20 that follow would otherwise bring it to 1.5.
  Platform::Destroy(&sprite);
  Frames(20);
  EXPECT_FALSE(vanish.IsActive());
  EXPECT_EQ(completed, 0);
  EXPECT_LT(node.transform().localScale().x, 1.5f);
}

TEST_F(Sequence, KillCompleteFinishesEveryMemberAndCallback) {
  auto& a = Make();
  auto& b = Make();
  int callbacks = 0, completed = 0;
  SequenceHandle seq = Tweens::Sequence()
                           .Append(Tweens::Scale(a, 2.f, 0.5f))
                           .AppendCallback([&] { ++callbacks; })
                           .Append(Tweens::Scale(b, 3.f, 0.5f))
                           .OnComplete([&] { ++completed; });
  Frames(2);
  // Two frames into a one-second timeline, b has not begun. The kill still takes both members to
  // their ends and runs the callback between them, all before it returns, as no frame follows.
  seq.Kill(true);
  EXPECT_EQ(a.transform().localScale().x, 2.f);
  EXPECT_EQ(b.transform().localScale().x, 3.f);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(completed, 1);
}

TEST_F(Sequence, RefusesMembersThatArePlayingOrTaken) {
  Platform::LogCapture log;
  auto& a = Make();
  const TweenHandle running = Tweens::Scale(a, 2.f, 1);
  Frames(2);
  SequenceHandle seq = Tweens::Sequence();
  // A tween that has already played is refused: a message is logged, the sequence stays empty with
  // duration 0, and the tween carries on alone.
  seq.Append(running);
  EXPECT_TRUE(log.ContainsText("[Tween]"));
  EXPECT_EQ(seq.Duration(), 0.f);
  EXPECT_TRUE(running.IsActive());  // left as it was

  const TweenHandle member = Tweens::Scale(a, 3.f, 0.1f);
  SequenceHandle first = Tweens::Sequence().Append(member);
  SequenceHandle second = Tweens::Sequence();
  // Without this the message from the first refusal would satisfy the next check.
  log.Clear();
  // The member already belongs to first, which must keep it and its 0.1 s.
  second.Append(member);
  EXPECT_TRUE(log.ContainsText("[Tween]"));
  EXPECT_NEAR(first.Duration(), 0.1f, 1e-6f);
}

TEST_F(Sequence, NestedSequencePlaysInsideItsParent) {
  auto& a = Make();
  auto& b = Make();
  std::vector<std::string> order;
  SequenceHandle inner = Tweens::Sequence()
                             .Append(Tweens::LocalMoveX(a, 1, 0.1f))
                             .AppendCallback([&] { order.push_back("inner"); })
                             .OnComplete([&] { order.push_back("inner done"); });
  Tweens::Sequence()
      .Append(inner)
      .Append(Tweens::LocalMoveX(b, 1, 0.1f).OnComplete([&] { order.push_back("b"); }))
      .OnComplete([&] { order.push_back("outer done"); });
  Frames(6);
  EXPECT_EQ(a.transform().localPosition().x, 1.f);
  EXPECT_NEAR(b.transform().localPosition().x, 0.f, 1e-5f);
  Frames(6);
  EXPECT_EQ(b.transform().localPosition().x, 1.f);
  // The inner sequence fills the first 0.1 s of the outer one. Its own callback and completion
  // both come before the outer sequence's next member finishes.
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "inner done", "b", "outer done"}));
}

TEST_F(Sequence, EmptySequenceCompletesAtItsFirstStep) {
  int completed = 0;
  Tweens::Sequence().OnComplete([&] { ++completed; });
  // With nothing on the timeline there is no length to wait for, so one frame is enough to
  // complete it.
  Frames(1);
  EXPECT_EQ(completed, 1);
}

}  // namespace

// A throw tried on a copy of the game comes out exactly as the same throw made for real,
// and trying it leaves the game untouched.
#include "app/field_trial.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "app/autoplay.h"
#include "platform/camera.h"
#include "platform/ui/ui_rect.h"
#include "play_field/actor.h"
#include "rules/game_world.h"
#include "rules/rule_access.h"
#include "screens/play_page/game_play_page_ui.h"

namespace {

using Client::App::MeasureField;
using Client::App::TrialOutcome;
using Client::App::TryThrow;
using Platform::PointerEvent;
using Platform::PointerPhase;
using Platform::Vec2;
using Platform::Vec3;
using VolleyTest::GameWorld;

// 18,000 frames, five minutes at sixty frames a second. ThrowForReal divides by 60 to give
// RunUntil the same bound in seconds.
constexpr std::uint64_t kMostFrames = 60 * 60 * 5;

struct Throw {
  Vec2 press;
  Vec2 aim;
};

// The world after `turns` straight-up throws, waiting for the next aim.
void PlayTo(GameWorld& world, int turns);

// Degrees are measured from straight up, negative to the left: 0 points along (0, 1) and -75 along
// about (-0.97, 0.26). The aim is a point three world units from the launch position, converted to
// the screen. That position changes between turns, so a throw must be computed on the field it is
// meant for.
Throw ThrowAt(GameWorld& world, float degrees) {
  const auto* input = world.playPage()->inputUI();
  const auto* rect = input->gameObject().GetComponent<Platform::UIRect>();
  const Vec3 from = world.actor()->launchPos();
  const float radians = degrees * Platform::kDeg2Rad;
  const Vec3 point = Platform::Camera::main()->WorldToScreenPoint(from + Vec3{std::sin(radians), std::cos(radians), 0} * 3.f);
  return {rect->LocalToScreen(rect->rect().center()), {point.x, point.y}};
}

// The throw made for real, the way the copy makes it; answers the field it leaves.
TrialOutcome ThrowForReal(GameWorld& world, const Throw& t) {
  // Press, move and release each get a frame of their own, so the game sees them as three
  // successive steps.
  world.engine().input().Queue(PointerEvent{PointerPhase::Down, t.press});
  world.Frame();
  world.engine().input().Queue(PointerEvent{PointerPhase::Move, t.aim});
  world.Frame();
  world.engine().input().Queue(PointerEvent{PointerPhase::Up, t.aim});
  world.Frame();
  bool lost = false;
  // A turn ends either with the next aim or with the game lost. The predicate keeps which one it
  // was, because MeasureField is told and does not find out here.
  world.RunUntil([&] {
    lost = world.rule().isGameOver();
    return lost || world.IsRule(Client::Rule::GameRuleType::Input);
  }, kMostFrames / 60.f);
  return MeasureField(lost);
}

// Returns void because ASSERT_TRUE needs it; a failure leaves only this function, and the calling
// test goes on.
void PlayTo(GameWorld& world, int turns) {
  world.StartFlow();
  world.EnterPlay();
  ASSERT_TRUE(world.RunUntil([&] { return world.IsRule(Client::Rule::GameRuleType::Input); }, 10));
  // The angles fan out from the left in steps of five degrees: six turns use -10, -5, 0, 5, 10 and
  // 15.
  for (int i = 0; i < turns; ++i) ThrowForReal(world, ThrowAt(world, 5.f * static_cast<float>(i) - 10.f));
  // Catches a game that was lost or got stuck during the opening throws, which would leave nothing
  // to aim.
  ASSERT_TRUE(world.IsRule(Client::Rule::GameRuleType::Input));
}

struct TrialCase {
  const char* name;
  int turns_before;
  float degrees;
};

const TrialCase kTrials[] = {
    {"first turn, straight up", 0, 0},
    {"first turn, wide left", 0, -75},
    {"a later field, to the right", 4, 40},
    {"a later field, flat to the left", 6, -78},
};

class FieldTrialTable : public testing::TestWithParam<TrialCase> {};

// The trial has to come first, since the real throw changes the field that both must start from.
// The same press and aim points serve both.
TEST_P(FieldTrialTable, TheCopyComesOutAsTheRealThrow) {
  GameWorld world(23);
  PlayTo(world, GetParam().turns_before);
  const std::string before = Client::Rule::Access::GameInfoText();
  // The draw count is compared as well as the game's text: a trial that used up random numbers
  // here would change later turns without showing in the field yet.
  const std::uint64_t draws = world.engine().random().draws();
  const Throw t = ThrowAt(world, GetParam().degrees);

  const auto tried = TryThrow(world.engine(), t.press, t.aim, kMostFrames);
  ASSERT_TRUE(tried) << "the copy did not finish the turn";
  // The real game has not moved.
  EXPECT_EQ(Client::Rule::Access::GameInfoText(), before);
  EXPECT_EQ(world.engine().random().draws(), draws);

  const TrialOutcome real = ThrowForReal(world, t);
  std::printf("trial: lost %d, rows left %d, normal bricks %d (hp %lld), balls %d, coins %d\n", tried->lost,
              tried->rows_left, tried->normal_bricks, static_cast<long long>(tried->normal_hp), tried->balls,
              tried->coins);
  // Compares the whole outcome; the line printed above shows the trial's figures when the two
  // differ.
  EXPECT_EQ(*tried, real);
}

INSTANTIATE_TEST_SUITE_P(Throws, FieldTrialTable, testing::ValuesIn(kTrials),
                         [](const testing::TestParamInfo<TrialCase>& test) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "first turn, wide left" becomes "first_turn__wide_left".
                           // The case names must still differ after this.
                           std::string name;
                           for (const char* c = test.param.name; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

// Each aim is tried in a batch, then alone, then in a batch with another starting order. The world
// stays at the same aim throughout, so all three answers for an aim must agree.
TEST(FieldTrialTest, ManyCopiesAtOnceAnswerInTheOrderOfTheAims) {
  GameWorld world(23);
  PlayTo(world, 2);
  std::vector<Vec2> aims;
  Vec2 press;
  for (const float degrees : {-60.f, -20.f, 0.f, 30.f, 70.f}) {
    const Throw t = ThrowAt(world, degrees);
    // The press point is the centre of the input area whatever the angle, so keeping the last one
    // is enough for all the aims.
    press = t.press;
    aims.push_back(t.aim);
  }
  Client::App::TrialSchedule in_order;
  const auto side_by_side = Client::App::TryThrows(world.engine(), press, aims, kMostFrames, 3, &in_order);
  ASSERT_EQ(side_by_side.size(), aims.size());
  ASSERT_EQ(in_order.frames_played.size(), aims.size());
  for (std::size_t i = 0; i < aims.size(); ++i) {
    const auto alone = TryThrow(world.engine(), press, aims[i], kMostFrames);
    ASSERT_TRUE(alone && side_by_side[i]);
    EXPECT_EQ(*side_by_side[i], *alone) << "aim " << i;
    EXPECT_GT(in_order.frames_played[i], 0u) << "aim " << i;
  }

  // Started in another order (the last aims expected longest, the second shortest), the
  // copies still answer by aim, each with what it answered before and after as many frames.
  Client::App::TrialSchedule reordered;
  // One estimate for each aim, in the order of aims. They are deliberately not real frame counts,
  // and the equal first and third values include a tie.
  reordered.expected_frames = {3, 1, 3, 5, 9};
  const auto shuffled = Client::App::TryThrows(world.engine(), press, aims, kMostFrames, 2, &reordered);
  ASSERT_EQ(shuffled.size(), aims.size());
  for (std::size_t i = 0; i < aims.size(); ++i) {
    ASSERT_TRUE(shuffled[i]) << "aim " << i;
    EXPECT_EQ(*shuffled[i], *side_by_side[i]) << "aim " << i;
  }
  // The frames played are also reported by aim and not by starting order, so the two lists can be
  // compared directly.
  EXPECT_EQ(reordered.frames_played, in_order.frames_played);
}

// The processes this test's process has made and not yet waited for, as the kernel lists
// them for its thread.
std::set<long> ChildProcesses() {
  std::ifstream list("/proc/self/task/" + std::to_string(gettid()) + "/children");
  std::set<long> children;
  // The list is process ids separated by spaces; the loop ends at the first read that fails, which
  // includes the end of the file.
  for (long pid = 0; list >> pid;) children.insert(pid);
  return children;
}

// Runs the same six aims with a limit of six copies and then of one, and expects equal answers.
// The child processes are compared before and after.
TEST(FieldTrialTest, CopiesForkedAheadOfACoreEachThrowOnceAndLeaveNothingBehind) {
  GameWorld world(23);
  PlayTo(world, 3);
  std::vector<Vec2> aims;
  Vec2 press;
  for (const float degrees : {-70.f, -35.f, -5.f, 15.f, 45.f, 75.f}) {
    const Throw t = ThrowAt(world, degrees);
    press = t.press;
    aims.push_back(t.aim);
  }
  // Copies left from earlier trials are collected before the first listing. Otherwise they would
  // be in it, be gone from the second, and make the two sets differ.
  Client::App::ReapTrialCopies();
  const std::set<long> before = ChildProcesses();
  const auto all_at_once = Client::App::TryThrows(world.engine(), press, aims, kMostFrames, 6);
  // One core: every other copy waits, forked, until the one before has answered.
  Client::App::TrialSchedule one_core;
  const auto one_by_one = Client::App::TryThrows(world.engine(), press, aims, kMostFrames, 1, &one_core);
  ASSERT_EQ(one_by_one.size(), aims.size());
  for (std::size_t i = 0; i < aims.size(); ++i) {
    ASSERT_TRUE(all_at_once[i] && one_by_one[i]) << "aim " << i;
    EXPECT_EQ(*one_by_one[i], *all_at_once[i]) << "aim " << i;
    EXPECT_GT(one_core.frames_played[i], 0u) << "aim " << i;
  }
  Client::App::ReapTrialCopies();
  EXPECT_EQ(ChildProcesses(), before) << "a copy was left behind";
}

}  // namespace

namespace {

// The strong bot's game after its first turns, with this many copies side by side.
std::string StrongGameAfter(int turns, int copies) {
  // The world and the bot both get seed 31, so two calls differ only in their arguments. The text
  // returned is the state at the first aim after the last counted launch.
  GameWorld world(31);
  world.StartFlow();
  Client::App::Autoplay bot;
  bot.SetOutput(nullptr);
  bot.SetBot(Client::App::Autoplay::Bot::Strong);
  bot.SetTrialCopies(copies);
  std::string error;
  // ASSERT_TRUE cannot be used in a function that returns a value, so a failed attach is recorded
  // and the function carries on.
  EXPECT_TRUE(bot.Attach(world.engine(), 1, 31, &error)) << error;
  int launched = 0;
  bool in_launch = false;
  // Bounded at 36,000 frames, ten minutes at sixty a second. It also ends if one launch too many
  // is seen, which the check after the loop then reports.
  for (int frame = 0; frame < 60 * 60 * 10 && launched <= turns; ++frame) {
    world.Frame();
    if (!bot.AfterFrame(world.engine())) break;
    // The instance is tested first because the early frames may run before a rule exists.
    const bool now = Client::Rule::GameRule::instance &&
                     world.IsRule(Client::Rule::GameRuleType::LaunchBall);
    // The launching state lasts for many frames, so a throw is counted only on the frame that
    // enters it.
    if (now && !in_launch) ++launched;
    in_launch = now;
    // With turns at 4, this stops once the fourth volley is over and the game waits for an aim,
    // before a fifth throw can change the state.
    if (launched == turns && world.IsRule(Client::Rule::GameRuleType::Input)) break;
  }
  EXPECT_EQ(launched, turns);
  return Client::Rule::Access::GameInfoText();
}

// The second run with one copy shows that the game repeats at all. Only then does the run with
// four show that the number of copies has no influence.
TEST(StrongBotTest, ItsGameRepeatsWhateverTheCopiesSideBySide) {
  const std::string one_at_a_time = StrongGameAfter(4, 1);
  EXPECT_EQ(StrongGameAfter(4, 1), one_at_a_time);
  EXPECT_EQ(StrongGameAfter(4, 4), one_at_a_time);
}

}  // namespace

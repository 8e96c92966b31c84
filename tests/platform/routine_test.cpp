// Routines as the loop runs them: when each kind of wait resumes, how they stop with their
// object, and routines that wait for other routines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/time.h"

namespace {

using Platform::Engine;
using Platform::Routine;

// One frame in seconds; the tests turn times into frame counts with it, so 0.5 s is 30 frames.
constexpr float kFrame = 1.f / 60.f;

// A component for routines to run on. Its Update() leaves a mark in the journal, which shows
// whether a routine resumed before or after it. The journal belongs to the test and may be null,
// and then nothing is recorded.
struct Host : Platform::Component {
  std::vector<std::string>* journal = nullptr;
  void Update() override {
    if (journal) journal->push_back("update");
  }
};

Host& MakeHost(Engine& engine, std::vector<std::string>* journal = nullptr) {
  Host& host = engine.CreateGameObject("host").AddComponent<Host>();
  host.journal = journal;
  return host;
}

// Counts its resumes; the frame of each resume is what the tests look at.
Routine Counting(std::vector<std::uint64_t>& resumed, int steps) {
  // The wait comes before the push, so the step that runs inside StartCoroutine records nothing.
  // `resumed` is held by reference and must stay alive for as long as the routine can resume.
  for (int i = 0; i < steps; ++i) {
    co_await Platform::NextFrame{};
    resumed.push_back(Platform::Time::frameCount());
  }
}

Routine WaitSeconds(bool& done, float seconds) {
  co_await Platform::WaitForSeconds{seconds};
  done = true;
}

Routine WaitRealSeconds(bool& done, float seconds) {
  co_await Platform::WaitForSecondsRealtime{seconds};
  done = true;
}

Routine WaitUntilFlag(bool& done, const bool& flag) {
  // The flag is a reference in the parameter and in the lambda, so the condition sees what the
  // test changes later; a copy would keep the value from the start.
  co_await Platform::WaitUntil{[&flag] { return flag; }};
  done = true;
}

Routine WaitWhileFlag(bool& done, const bool& flag) {
  co_await Platform::WaitWhile{[&flag] { return flag; }};
  done = true;
}

Routine WaitPhysics(std::vector<std::string>& journal) {
  co_await Platform::WaitForFixedUpdate{};
  journal.push_back("physics routine");
}

TEST(Routine, FirstStepRunsInsideStartCoroutine) {
  Engine engine;
  Host& host = MakeHost(engine);
  std::vector<std::uint64_t> resumed;
  bool started = false;
  // The lambda has a name because a coroutine's captures live in the closure object and not in the
  // coroutine's own frame. A temporary closure would be gone by the time the routine resumes.
  auto body = [&]() -> Routine {
    started = true;
    co_await Platform::NextFrame{};
    resumed.push_back(Platform::Time::frameCount());
  };
  const Platform::RoutineId id = host.StartCoroutine(body());
  EXPECT_TRUE(started);
  // Zero is the id that a refused start returns.
  EXPECT_NE(id, 0u);
  EXPECT_TRUE(engine.routines().IsRunning(id));
  engine.Frame(kFrame);
  // The frame counter already reads 1 while the first Frame() runs.
  EXPECT_EQ(resumed, std::vector<std::uint64_t>{1});
  EXPECT_FALSE(engine.routines().IsRunning(id));
}

TEST(Routine, ARoutineThatEndsInItsFirstStepIsDoneWhenStartCoroutineReturns) {
  Engine engine;
  Host& host = MakeHost(engine);
  int steps = 0;
  auto instant = [&]() -> Routine {
    ++steps;
    co_return;
  };
  // One that starts another, which waits, and then ends at once itself.
  std::vector<std::uint64_t> resumed;
  auto starter = [&]() -> Routine {
    host.StartCoroutine(Counting(resumed, 1));
    co_return;
  };
  const Platform::RoutineId first = host.StartCoroutine(instant());
  const Platform::RoutineId second = host.StartCoroutine(starter());
  EXPECT_EQ(steps, 1);
  // Even a routine that is over before StartCoroutine returns gets an id of its own, so the caller
  // can tell it from a refused one.
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  EXPECT_NE(first, second);
  EXPECT_FALSE(engine.routines().IsRunning(first));
  EXPECT_FALSE(engine.routines().IsRunning(second));
  // What is left is the Counting routine. It was started on the host, not awaited, so it lives on
  // after the routine that started it.
  EXPECT_EQ(engine.routines().count(), 1u);
  engine.Frame(kFrame);
  EXPECT_EQ(resumed.size(), 1u);
}

TEST(Routine, NextFrameStartedDuringAFrameWaitsForTheFollowingFrame) {
  Engine engine;
  std::vector<std::uint64_t> resumed;
  struct Starter : Platform::Component {
    std::vector<std::uint64_t>* resumed = nullptr;
    void Update() override {
      // The first step runs at once in frame 2 and stops at NextFrame. If that wait could end
      // within the same frame, the list would read 2, 3 instead of 3, 4.
      if (Platform::Time::frameCount() == 2) StartCoroutine(Counting(*resumed, 2));
    }
  };
  engine.CreateGameObject("starter").AddComponent<Starter>().resumed = &resumed;
  for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
  EXPECT_EQ(resumed, (std::vector<std::uint64_t>{3, 4}));
}

TEST(Routine, WaitForSecondsCountsGameTimeAndRealtimeDoesNot) {
  struct Case {
    const char* name;
    float time_scale;
    bool realtime;
    int frames;
    bool done;
  };
  // Half a second is 30 frames at normal speed and 10 at triple speed. The counts stay a frame
  // away from those limits, because a sum of float steps may land on either side of 0.5.
  const Case cases[] = {
      {"game time, normal speed, before", 1, false, 29, false},
      {"game time, normal speed, after", 1, false, 31, true},
      {"game time, triple speed", 3, false, 11, true},
      {"game time, paused", 0, false, 600, false},
      {"real time, paused", 0, true, 31, true},
      {"real time, paused, before", 0, true, 29, false},
  };
  for (const Case& c : cases) {
    Engine engine;
    Host& host = MakeHost(engine);
    Platform::Time::SetTimeScale(c.time_scale);
    bool done = false;
    host.StartCoroutine(c.realtime ? WaitRealSeconds(done, 0.5f) : WaitSeconds(done, 0.5f));
    for (int i = 0; i < c.frames; ++i) engine.Frame(kFrame);
    EXPECT_EQ(done, c.done) << c.name;
  }
}

TEST(Routine, WaitUntilAndWaitWhileResumeTheFrameTheConditionTurns) {
  Engine engine;
  Host& host = MakeHost(engine);
  bool flag = false;
  bool until_done = false, while_done = false;
  bool holding = true;
  host.StartCoroutine(WaitUntilFlag(until_done, flag));
  host.StartCoroutine(WaitWhileFlag(while_done, holding));
  // Several frames pass first, to show that both waits hold for as long as their conditions do.
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(until_done);
  EXPECT_FALSE(while_done);
  // Changed between frames, so the next Frame() is the first that can notice.
  flag = true;
  holding = false;
  engine.Frame(kFrame);
  EXPECT_TRUE(until_done);
  EXPECT_TRUE(while_done);
}

TEST(Routine, AConditionThatOwnsItsCapturesIsReleasedOnceWhetherTheRoutineEndsOrIsStopped) {
  // The pointer is passed by value, so the coroutine's frame, the lambda and the waits hold copies
  // of their own. use_count() then shows whether they were all released: one forgotten leaves it
  // above 1, one released twice brings it too low.
  auto body = [](std::shared_ptr<bool> flag) -> Routine {
    const auto raised = [flag] { return *flag; };  // named: see WaitUntil
    co_await Platform::WaitUntil{raised};
    co_await Platform::WaitWhile{raised};
  };
  for (const bool stop : {false, true}) {
    Engine engine;
    Host& host = MakeHost(engine);
    const auto flag = std::make_shared<bool>(false);
    host.StartCoroutine(body(flag));
    EXPECT_GT(flag.use_count(), 1);
    if (stop) {
      host.StopAllCoroutines();
    } else {
      *flag = true;
      // True ends WaitUntil but keeps WaitWhile waiting on the same condition, so the routine
      // needs a second frame, with the flag down, to finish.
      engine.Frame(kFrame);
      *flag = false;
      engine.Frame(kFrame);
    }
    EXPECT_EQ(engine.routines().count(), 0u) << stop;
    EXPECT_EQ(flag.use_count(), 1) << stop;
  }
}

TEST(Routine, WaitForFixedUpdateResumesAfterTheNextPhysicsStepBeforeUpdate) {
  Engine engine;
  std::vector<std::string> journal;
  Host& host = MakeHost(engine, &journal);
  engine.onPhysicsStep.Add([&] { journal.push_back("step"); });
  host.StartCoroutine(WaitPhysics(journal));
  engine.Frame(kFrame);
  // The waiting routine resumes before the onPhysicsStep handlers are called, and both come before
  // Update().
  EXPECT_EQ(journal, (std::vector<std::string>{"physics routine", "step", "update"}));

  // No step in a paused frame, so the routine waits on.
  journal.clear();
  host.StartCoroutine(WaitPhysics(journal));
  Platform::Time::SetTimeScale(0);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"update"}));
  Platform::Time::SetTimeScale(1);
  engine.Frame(kFrame);
  // The journal was not cleared after the paused frame, so the first "update" is from that one.
  EXPECT_EQ(journal, (std::vector<std::string>{"update", "physics routine", "step", "update"}));

  // One stopped while it waits for a step leaves the others waiting as before.
  journal.clear();
  const auto stopped = host.StartCoroutine(WaitPhysics(journal));
  host.StartCoroutine(WaitPhysics(journal));
  host.StopCoroutine(stopped);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"physics routine", "step", "update"}));
}

TEST(Routine, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
  enum class Stop { DeactivateSelf, DeactivateParent, DestroyObject, DestroyComponent, StopAll, StopOne };
  const Stop cases[] = {Stop::DeactivateSelf, Stop::DeactivateParent, Stop::DestroyObject,
                        Stop::DestroyComponent, Stop::StopAll, Stop::StopOne};
  for (const Stop stop : cases) {
    Engine engine;
    Platform::GameObject& parent = engine.CreateGameObject("parent");
    Platform::GameObject& child = engine.CreateGameObject("child", &parent);
    Host& host = child.AddComponent<Host>();
    std::vector<std::uint64_t> resumed;
    // A hundred steps are far more than the frames run here, so the routine cannot end by itself
    // and pass for a stopped one.
    const auto id = host.StartCoroutine(Counting(resumed, 100));
    engine.Frame(kFrame);
    // Proves that the routine was running before it is stopped.
    ASSERT_EQ(resumed.size(), 1u);
    switch (stop) {
      case Stop::DeactivateSelf: child.SetActive(false); break;
      case Stop::DeactivateParent: parent.SetActive(false); break;
      case Stop::DestroyObject: Platform::Destroy(&child); break;
      case Stop::DestroyComponent: Platform::Destroy(&host); break;
      case Stop::StopAll: host.StopAllCoroutines(); break;
      case Stop::StopOne: host.StopCoroutine(id); break;
    }
    // A destroyed object goes at the end of this frame; its routine may run until then.
    engine.Frame(kFrame);
    const std::size_t after_stop = resumed.size();
    // One resume from before the stop and at most one from the frame in which a destroyed object
    // is still there.
    EXPECT_LE(after_stop, 2u) << static_cast<int>(stop);
    for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
    EXPECT_EQ(resumed.size(), after_stop) << static_cast<int>(stop);
    // The routine has to be removed, not just left asleep.
    EXPECT_EQ(engine.routines().count(), 0u) << static_cast<int>(stop);
    // Reactivating does not bring a stopped routine back.
    if (stop == Stop::DeactivateSelf) {
      child.SetActive(true);
      engine.Frame(kFrame);
      EXPECT_EQ(resumed.size(), after_stop);
    }
  }
}

// Deactivating skips components with no routine left running; one whose earlier routines
// ended, stopped or stopped themselves still has its newest one stopped.
TEST(Routine, AfterEarlierRoutinesEndedOrStoppedTheNewestStillStopsWithItsObject) {
  Engine engine;
  Platform::GameObject& object = engine.CreateGameObject("object");
  Host& host = object.AddComponent<Host>();
  Host& bystander = object.AddComponent<Host>();
  std::vector<std::uint64_t> ended, stopped, newest;
  host.StartCoroutine(Counting(ended, 1));
  const auto id = host.StartCoroutine(Counting(stopped, 100));
  // This closure is a temporary, so it captures nothing: the host comes in as a parameter, which
  // is kept in the coroutine's frame.
  host.StartCoroutine([](Host& self) -> Routine {
    co_await Platform::NextFrame{};
    // The routine stops itself in the middle of a step. The step goes on to the next co_await, and
    // the routine never resumes from there.
    self.StopAllCoroutines();  // itself and the long one
    co_await Platform::NextFrame{};
  }(host));
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  // This one was already stopped by StopAllCoroutines(). Stopping it again must not upset the
  // record of what still runs on the host, or the newest routine could be missed below.
  host.StopCoroutine(id);
  ASSERT_EQ(engine.routines().count(), 0u);
  host.StartCoroutine(Counting(newest, 100));
  // Ends in the next frame, so when the object is deactivated this component has no routine left
  // while its neighbour still has one.
  bystander.StartCoroutine(Counting(ended, 1));
  engine.Frame(kFrame);
  ASSERT_EQ(newest.size(), 1u);
  object.SetActive(false);
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(newest.size(), 1u);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routine, DisablingTheComponentKeepsItsRoutinesRunning) {
  Engine engine;
  Host& host = MakeHost(engine);
  std::vector<std::uint64_t> resumed;
  host.StartCoroutine(Counting(resumed, 3));
  // Unlike deactivating the object, this leaves the routines alone: three frames still give three
  // resumes.
  host.SetEnabled(false);
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(resumed.size(), 3u);
}

TEST(Routine, ARoutineThatDeactivatesItsOwnObjectEndsThereIncludingAnAwaitedRoutine) {
  Engine engine;
  Host& host = MakeHost(engine);
  std::vector<std::string> journal;
  auto inner = [&]() -> Routine {
    journal.push_back("inner");  // never runs: the outer routine was stopped first
    co_await Platform::NextFrame{};
  };
  auto outer = [&]() -> Routine {
    co_await Platform::NextFrame{};
    journal.push_back("hide");
    host.gameObject().SetActive(false);
    journal.push_back("after hide");  // the rest of this step still runs
    // Calling inner() only creates the routine; its body starts when it is awaited. As the outer
    // one is already stopped at this point, that start does not happen.
    co_await inner();
    journal.push_back("never");
  };
  host.StartCoroutine(outer());
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"hide", "after hide"}));
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routine, AwaitingARoutineRunsItsFirstStepAtOnceAndGoesOnTheFrameItEnds) {
  Engine engine;
  Host& host = MakeHost(engine);
  std::vector<std::string> journal;
  auto inner = [&](int frames) -> Routine {
    journal.push_back("inner start @" + std::to_string(Platform::Time::frameCount()));
    for (int i = 0; i < frames; ++i) co_await Platform::NextFrame{};
    journal.push_back("inner end @" + std::to_string(Platform::Time::frameCount()));
  };
  auto outer = [&]() -> Routine {
    journal.push_back("outer start");
    // The inner routine starts in frame 0, inside StartCoroutine, and its two waits end in frames
    // 1 and 2. The outer one goes on in frame 2 as well, not in frame 3.
    co_await inner(2);
    journal.push_back("outer after 2 @" + std::to_string(Platform::Time::frameCount()));
    co_await inner(0);  // ends inside its first step: no frame is lost
    journal.push_back("outer after 0 @" + std::to_string(Platform::Time::frameCount()));
  };
  host.StartCoroutine(outer());
  for (int i = 0; i < 4; ++i) engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start @0", "inner end @2", "outer after 2 @2",
                                               "inner start @2", "inner end @2", "outer after 0 @2"}));
}

TEST(Routine, StoppingTheOuterRoutineEndsTheAwaitedOneToo) {
  Engine engine;
  Host& host = MakeHost(engine);
  int inner_steps = 0;
  auto inner = [&]() -> Routine {
    for (;;) {
      ++inner_steps;
      co_await Platform::NextFrame{};
    }
  };
  // The outer routine has no wait of its own, so stopping it has to reach the inner one that is
  // suspended on its behalf.
  auto outer = [&]() -> Routine { co_await inner(); };
  const auto id = host.StartCoroutine(outer());
  engine.Frame(kFrame);
  host.StopCoroutine(id);
  engine.Frame(kFrame);
  // One step ran inside StartCoroutine and one in the first frame; the frame after the stop adds
  // none.
  EXPECT_EQ(inner_steps, 2);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Routine, StartingOnAnInactiveObjectIsRefusedAndLogged) {
  Engine engine;
  Host& host = MakeHost(engine);
  host.gameObject().SetActive(false);
  bool ran = false;
  auto body = [&]() -> Routine {
    ran = true;
    co_return;
  };
  Platform::LogCapture log;
  // A routine is created suspended before its first line, so a refused one can be dropped without
  // any of its body having run.
  EXPECT_EQ(host.StartCoroutine(body()), 0u);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                           "Coroutine couldn't be started because the game object 'host' is inactive"));
}

}  // namespace

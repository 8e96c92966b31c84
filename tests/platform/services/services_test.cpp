/*
 * Exercises the queue behind Later, which holds callbacks until Pump or an engine frame runs them.
 * A callback queued while others are being delivered waits for the following round, and the queue
 * belongs to the services rather than to an engine, so it survives an engine's end but not a
 * Reset. The last tests cover repeated initialisation and the choice between given and packaged
 * settings.
 */
#include "platform/services/services.h"

#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/services/services_fixture.h"

namespace {

using namespace Platform::Services;

class LaterTest : public ServicesTest {};

TEST_F(LaterTest, WithoutAnEngineAnswersWaitForPump) {
  std::vector<int> ran;
  Later([&] {
    ran.push_back(1);
    Later([&] { ran.push_back(2); });  // asked while answering: the next pump
  });
  EXPECT_TRUE(ran.empty());
  // Pump returns how many callbacks it ran. The inner one, queued during this call, is not among
  // them.
  EXPECT_EQ(Pump(), 1u);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(Pump(), 1u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(Pump(), 0u);
}

TEST_F(LaterTest, TheEngineLoopDeliversOneFrameLater) {
  Platform::Engine engine(1);
  std::vector<std::uint64_t> frames;
  Later([&] {
    frames.push_back(engine.time().frameCount);
    Later([&] { frames.push_back(engine.time().frameCount); });
  });
  engine.Frame(1.f / 60.f);
  engine.Frame(1.f / 60.f);
  // Two frames are enough for both answers; the third shows that nothing runs again.
  engine.Frame(1.f / 60.f);
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
  EXPECT_EQ(pendingCount(), 0u);
}

// Asks in every Update; each answer must come at the frame after its question.
class AskEveryFrame : public Platform::Component {
 public:
  // Pairs of the frame in which a question was asked and the frame in which its answer ran.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> asked_answered;
  void Update() override {
    const std::uint64_t asked = engine().time().frameCount;
    // Questions stop after frame 3, so the six frames run by the test leave time for every answer
    // to arrive.
    if (asked > 3) return;
    // asked is captured by value because Update has long returned when the callback runs, while
    // the frame count is read only at delivery.
    Later([this, asked] { asked_answered.emplace_back(asked, engine().time().frameCount); });
  }
};

TEST_F(LaterTest, AQuestionAskedWhileAnswersAreDueWaitsItsOwnFrame) {
  Platform::Engine engine(1);
  auto& asker = engine.CreateGameObject("asker").AddComponent<AskEveryFrame>();
  for (int i = 0; i < 6; ++i) engine.Frame(1.f / 60.f);
  using Pair = std::pair<std::uint64_t, std::uint64_t>;
  EXPECT_EQ(asker.asked_answered, (std::vector<Pair>{{1, 2}, {2, 3}, {3, 4}}));
}

TEST_F(LaterTest, AnswersOutliveTheirEngineAndTheNextEngineDeliversThem) {
  int ran = 0;
  {
    Platform::Engine engine(1);
    Later([&] { ++ran; });
  }
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(pendingCount(), 1u);
  Platform::Engine next(2);
  Later([&] { ++ran; });
  // One frame delivers both the callback left by the destroyed engine and the one queued under
  // this engine.
  next.Frame(1.f / 60.f);
  EXPECT_EQ(ran, 2);
}

TEST_F(LaterTest, ResetDropsPendingAnswers) {
  int ran = 0;
  Later([&] { ++ran; });
  Reset(Platform::AppSettings{});
  EXPECT_EQ(pendingCount(), 0u);
  // An empty count alone would not prove that the callback is gone, so the pump gives it a chance
  // to run.
  Pump();
  EXPECT_EQ(ran, 0);
}

TEST_F(LaterTest, MobileServicesInitialiseOnce) {
  EXPECT_FALSE(mobileServices().IsInitialized());
  mobileServices().Initialize();
  mobileServices().Initialize();
  EXPECT_TRUE(mobileServices().IsInitialized());
}

TEST_F(LaterTest, ResetReadsThePackagedSettings) {
  Platform::AppSettings custom;
  custom.termsUrl = "https://custom.example/terms";
  Reset(custom);
  EXPECT_EQ(settings().termsUrl, "https://custom.example/terms");
  Reset();
  EXPECT_EQ(settings().termsUrl, Platform::AppSettings::LoadPackaged().termsUrl);
}

}  // namespace

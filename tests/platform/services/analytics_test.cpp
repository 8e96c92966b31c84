/*
 * Checks the analytics service's background dependency check and its event counting. The check's
 * completion runs on another thread, so tests must wait for it, through WaitForDependencyChecks or
 * Reset, before reading what it wrote or letting the captured locals go.
 */
#include "platform/services/analytics.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services/services_fixture.h"

namespace {

using namespace Platform::Services;

class AnalyticsTest : public ServicesTest {};

TEST_F(AnalyticsTest, CompletionRunsOffTheMainThreadAndEnablesCollection) {
  std::atomic<bool> tried{false};
  std::thread::id completed_on;
  // Starts at the opposite of the expected result, so only the callback can make the test pass.
  DependencyStatus outcome = DependencyStatus::Unavailable;
  analytics().CheckDependenciesAsync([&](DependencyStatus status) {
    completed_on = std::this_thread::get_id();
    outcome = status;
    analytics().SetCollectionEnabled(true);
    tried = true;
  });
  analytics().WaitForDependencyChecks();
  EXPECT_TRUE(tried);
  EXPECT_TRUE(analytics().isCollectionEnabled());
  EXPECT_EQ(outcome, DependencyStatus::Available);
  EXPECT_NE(completed_on, std::this_thread::get_id());
}

TEST_F(AnalyticsTest, ResetWaitsForARunningCheck) {
  std::atomic<bool> finished{false};
  analytics().CheckDependenciesAsync([&](DependencyStatus) {
    // The delay keeps the callback busy when Reset is called, so Reset must wait before replacing
    // the service it uses.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    analytics().SetCollectionEnabled(true);
    finished = true;
  });
  Reset(Platform::AppSettings{});
  EXPECT_TRUE(finished);
  EXPECT_FALSE(analytics().isCollectionEnabled()) << "the new services start with collection off";
}

TEST_F(AnalyticsTest, EventsCountOnlyWhileCollectionIsOn) {
  auto& service = analytics();
  service.LogEvent("game_over");
  EXPECT_EQ(service.EventCount("game_over"), 0u);
  service.SetCollectionEnabled(true);
  service.LogEvent("game_over");
  service.LogEvent("game_over");
  service.LogEvent("continue");
  EXPECT_EQ(service.EventCount("game_over"), 2u);
  EXPECT_EQ(service.EventCount("continue"), 1u);
  // Switching off stops counting but keeps earlier counts: "continue" stays at 1.
  service.SetCollectionEnabled(false);
  service.LogEvent("continue");
  EXPECT_EQ(service.EventCount("continue"), 1u);
}

}  // namespace

/*
 * Checks which ad network is chosen, when an ad may be shown and when its reward arrives. Showing
 * a rewarded ad only starts it: the completion is delivered later, by Pump in the tests without an
 * engine or by the next Frame in the one with an engine. The fixture records completions as they
 * arrive, so a test can look both before and after delivery. Reset builds the services anew from
 * given settings and the environment, after which availability, names and consent are read again.
 */
#include "platform/services/advertisements.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/services_fixture.h"

namespace {

using namespace Platform::Services;

// One delivered reward; frame is 0 when no engine exists at that moment.
struct Completion {
  AdNetwork network;
  std::string placement;
  std::uint64_t frame;
};

class AdvertisementsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    advertisements().onRewardedAdCompleted.Add([this](AdNetwork network, const std::string& placement) {
      // Most tests here run without an engine, so the lookup has to tolerate null.
      const auto* engine = Platform::Engine::CurrentOrNull();
      completions.push_back({network, placement, engine ? engine->time().frameCount : 0});
    });
  }
  std::vector<Completion> completions;
};

TEST_F(AdvertisementsTest, FirstReadyAsksTheFirstNetworkThenTheSecond) {
  // The second network is chosen only when the first is off, and no value means neither is ready.
  // Both kinds of ad follow the same switches.
  const struct {
    bool first, second;
    std::optional<AdNetwork> expected;
  } cases[] = {
      {true, true, AdNetwork::First},
      {true, false, AdNetwork::First},
      {false, true, AdNetwork::Second},
      {false, false, std::nullopt},
  };
  auto& ads = advertisements();
  for (const auto& c : cases) {
    ads.SetAvailable(AdNetwork::First, c.first);
    ads.SetAvailable(AdNetwork::Second, c.second);
    const std::string label = std::to_string(c.first) + "/" + std::to_string(c.second);
    EXPECT_EQ(ads.FirstReady(AdKind::Interstitial), c.expected) << label;
    EXPECT_EQ(ads.FirstReady(AdKind::Rewarded), c.expected) << label;
    EXPECT_EQ(ads.IsInterstitialReady(AdNetwork::First), c.first) << label;
    EXPECT_EQ(ads.IsRewardedReady(AdNetwork::Second), c.second) << label;
  }
}

TEST_F(AdvertisementsTest, InterstitialShowsOnlyWhereReadyAndCompletesNothing) {
  auto& ads = advertisements();
  ads.SetAvailable(AdNetwork::First, false);
  EXPECT_FALSE(ads.ShowInterstitial(AdNetwork::First));
  EXPECT_TRUE(ads.ShowInterstitial(AdNetwork::Second));
  EXPECT_EQ(ads.ShownCount(AdNetwork::First, AdKind::Interstitial), 0u);
  EXPECT_EQ(ads.ShownCount(AdNetwork::Second, AdKind::Interstitial), 1u);
  // An interstitial does not hold the showing state, so it would not block a following ad.
  EXPECT_FALSE(ads.isShowing());
  Pump();
  EXPECT_TRUE(completions.empty());
}

TEST_F(AdvertisementsTest, RewardedCompletesOnceAfterShowAndNotInsideIt) {
  auto& ads = advertisements();
  ASSERT_TRUE(ads.ShowRewarded(AdNetwork::Second, "continue"));
  EXPECT_TRUE(completions.empty()) << "the reward must not arrive inside ShowRewarded";
  // One advertisement on screen at a time: a second press cannot earn a second reward.
  EXPECT_TRUE(ads.isShowing());
  // Both networks are still available; the ad on screen alone makes this empty.
  EXPECT_EQ(ads.FirstReady(AdKind::Rewarded), std::nullopt);
  EXPECT_FALSE(ads.ShowRewarded(AdNetwork::First));

  // Exactly one delivery was waiting, and running it also ends the showing state.
  EXPECT_EQ(Pump(), 1u);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].network, AdNetwork::Second);
  EXPECT_EQ(completions[0].placement, "continue");
  EXPECT_FALSE(ads.isShowing());
  // With the screen free again the usual preference returns, although the second network served
  // the last ad.
  EXPECT_EQ(ads.FirstReady(AdKind::Rewarded), AdNetwork::First);

  // A further pump finds nothing left to deliver, so the reward is not repeated.
  Pump();
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_EQ(ads.ShownCount(AdNetwork::Second, AdKind::Rewarded), 1u);
}

TEST_F(AdvertisementsTest, NothingCompletesWhenNoNetworkIsReady) {
  auto& ads = advertisements();
  ads.SetAvailable(AdNetwork::First, false);
  ads.SetAvailable(AdNetwork::Second, false);
  EXPECT_FALSE(ads.ShowRewarded(AdNetwork::First));
  EXPECT_FALSE(ads.ShowRewarded(AdNetwork::Second));
  Pump();
  EXPECT_TRUE(completions.empty());
  EXPECT_FALSE(ads.isShowing());
}

// A button handler runs inside a frame; its reward must come at the next one.
class ShowRewardedAtFrame : public Platform::Component {
 public:
  std::uint64_t frame = 2;
  void Update() override {
    // The equality makes this fire in a single frame, however many frames follow.
    if (engine().time().frameCount == frame) advertisements().ShowRewarded(AdNetwork::First);
  }
};

TEST_F(AdvertisementsTest, WithAnEngineTheRewardArrivesAtTheNextFrame) {
  Platform::Engine engine(1);
  engine.CreateGameObject("button").AddComponent<ShowRewardedAtFrame>();
  for (int i = 0; i < 5; ++i) engine.Frame(1.f / 60.f);
  ASSERT_EQ(completions.size(), 1u);
  // Asked for during frame 2, delivered in frame 3. Five frames are run so that a late or repeated
  // reward would also show up.
  EXPECT_EQ(completions[0].frame, 3u);
  EXPECT_EQ(pendingCount(), 0u);
}

TEST_F(AdvertisementsTest, AvailabilityFollowsTheEnvironment) {
  const struct {
    const char* value;
    bool first, second, warns;
  } cases[] = {
      {"both", true, true, false},  {"none", false, false, false}, {"first", true, false, false},
      {"second", false, true, false}, {"sometimes", true, true, true},
  };
  for (const auto& c : cases) {
    const ScopedEnv env("VOLLEY_ADS", c.value);
    Platform::LogCapture log;
    // Reset has to come after the variable is set, because availability is read while the services
    // are built. An unknown value such as "sometimes" leaves both networks on and logs a warning.
    Reset(Platform::AppSettings{});
    EXPECT_EQ(advertisements().isAvailable(AdNetwork::First), c.first) << c.value;
    EXPECT_EQ(advertisements().isAvailable(AdNetwork::Second), c.second) << c.value;
    EXPECT_EQ(log.ContainsText("VOLLEY_ADS"), c.warns) << c.value;
  }
}

TEST_F(AdvertisementsTest, NetworkNamesComeFromTheSettings) {
  Platform::AppSettings app;
  app.adNetworks = {"alpha", "beta"};
  Reset(app);
  // NameOf is called without an instance, yet follows the settings last given to Reset.
  EXPECT_EQ(Advertisements::NameOf(AdNetwork::First), "alpha");
  EXPECT_EQ(Advertisements::NameOf(AdNetwork::Second), "beta");
  Platform::LogCapture log;
  advertisements().ShowInterstitial(AdNetwork::Second);
  EXPECT_TRUE(log.ContainsText("beta"));
}

TEST_F(AdvertisementsTest, ConsentIsRecorded) {
  auto& ads = advertisements();
  EXPECT_FALSE(ads.hasConsent());
  ads.GrantConsent();
  EXPECT_TRUE(ads.hasConsent());
  Reset(Platform::AppSettings{});
  // Consent belongs to the service instance and does not survive a Reset.
  EXPECT_FALSE(advertisements().hasConsent());
}

}  // namespace

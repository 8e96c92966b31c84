/*
 * Checks that the region answer always comes after the request has returned, delivered by Pump
 * when there is no engine and by the next frame when there is one. The region is taken from
 * VOLLEY_REGION or set directly, and the consent flag is read back at once.
 */
#include "platform/services/privacy.h"

#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/services_fixture.h"

namespace {

using namespace Platform::Services;

class PrivacyTest : public ServicesTest {};

TEST_F(PrivacyTest, RegionAnswersLaterFromTheEnvironment) {
  const struct {
    std::optional<std::string> value;
    RegionStatus expected;
    bool warns;
  } cases[] = {
      {std::nullopt, RegionStatus::Unknown, false}, {"unknown", RegionStatus::Unknown, false},
      {"eea", RegionStatus::InsideEea, false},      {"outside", RegionStatus::OutsideEea, false},
      {"mars", RegionStatus::Unknown, true},
  };
  for (const auto& c : cases) {
    const std::string label = c.value.value_or("(unset)");
    // Lives for one row, so the earlier value is back before the next row sets its own.
    const ScopedEnv env("VOLLEY_REGION", c.value);
    Platform::LogCapture log;
    Reset(Platform::AppSettings{});
    std::vector<RegionStatus> answers;
    privacy().RequestRegionStatus([&](RegionStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty()) << label << ": answered inside the request";
    Pump();
    // The second pump would expose an answer that stayed queued and was delivered twice.
    Pump();
    ASSERT_EQ(answers.size(), 1u) << label;
    EXPECT_EQ(answers[0], c.expected) << label;
    EXPECT_EQ(log.ContainsText("VOLLEY_REGION"), c.warns) << label;
  }
}

TEST_F(PrivacyTest, WithAnEngineTheRegionArrivesAtTheNextFrame) {
  Platform::Engine engine(1);
  // Sets the region in code, as the fixture has cleared VOLLEY_REGION.
  privacy().SetRegionStatus(RegionStatus::InsideEea);
  std::optional<std::uint64_t> answered_at;
  privacy().RequestRegionStatus([&](RegionStatus status) {
    EXPECT_EQ(status, RegionStatus::InsideEea);
    answered_at = engine.time().frameCount;
  });
  EXPECT_FALSE(answered_at);
  engine.Frame(1.f / 60.f);
  // The request was made before any frame ran, so the first frame, number 1, is the next one.
  EXPECT_EQ(answered_at, 1u);
}

TEST_F(PrivacyTest, DataPrivacyConsentIsGlobal) {
  EXPECT_FALSE(privacy().dataPrivacyConsent());
  privacy().SetDataPrivacyConsent(true);
  EXPECT_TRUE(privacy().dataPrivacyConsent());
  privacy().SetDataPrivacyConsent(false);
  EXPECT_FALSE(privacy().dataPrivacyConsent());
}

}  // namespace

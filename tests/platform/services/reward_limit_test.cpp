#include "platform/services/reward_limit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/json_text.h"
#include "platform/kept_name.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace {

using Platform::Services::RewardLimit;

// A damaged list of kept rewards: the times that can be read still count, the warning says
// what is wrong, and the next reward keeps the damaged text aside before writing its own.
TEST(RewardLimit, DamagedKeptRewardsAreKeptAsideAndTheReadableOnesCount) {
  constexpr std::int64_t now = 1'800'000'000;
  const std::string recent = std::to_string(now - 10);
  std::string kept_prefix(RewardLimit::kStoreKey);
  kept_prefix += ".broken-";
  const struct {
    std::string text;
    int left;              // of 5, before the new reward
    const char* warning;   // a fragment, or none when the text is sound
  } cases[] = {
      {"", 5, nullptr},
      {"[" + recent + "]", 4, nullptr},
      {"{not json", 5, "not JSON: line 1, column 3"},
      {R"({"times": [1]})", 5, "an object, no list"},
      {"[" + recent + ", \"x\", " + recent + "]", 3, "\"x\" is no time"},
      {"[" + recent + ", 1.5]", 4, "1.5 is no time"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto store = Platform::StoredSettings::InMemory();
    Platform::StoredSettings::SetCurrent(store.get());
    store->SetString(RewardLimit::kStoreKey, c.text);
    RewardLimit limit(5);
    limit.SetClock([] { return now; });
    Platform::LogCapture log;
    EXPECT_EQ(limit.Left(), c.left);
    EXPECT_EQ(log.ContainsText("cannot all be read"), c.warning != nullptr);
    if (c.warning) {
      EXPECT_TRUE(log.ContainsText(c.warning));
    }

    limit.Record();
    EXPECT_EQ(limit.Left(), c.left - 1);
    const auto kept = store->Keys(kept_prefix);
    ASSERT_EQ(kept.size(), c.warning ? 1u : 0u);
    if (c.warning) {
      EXPECT_TRUE(VolleyTest::IsKeptName(kept[0], RewardLimit::kStoreKey)) << kept[0];
      EXPECT_EQ(store->Get(kept[0]), c.text);
      EXPECT_TRUE(log.ContainsText(kept[0]));
    }
    // What is written reads back whole.
    const auto written = Platform::JsonDocument::Read(store->GetString(RewardLimit::kStoreKey));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->root().size(), static_cast<std::size_t>(5 - c.left + 1));
    Platform::StoredSettings::SetCurrent(nullptr);
  }
}

}  // namespace

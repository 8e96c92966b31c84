#include "platform/services/reward_limit.h"

#include <algorithm>
#include <string>

#include "platform/format.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/stored_settings.h"

namespace Platform::Services {
namespace {

// The times a kept text holds, and what in it could not be read (empty when all could): the
// whole numbers of a damaged list still count, so damage cannot lift the limit by much.
struct KeptTimes {
  std::vector<std::int64_t> times;
  std::string problem;
};

KeptTimes ReadTimes(std::string_view text) {
  KeptTimes kept;
  if (text.empty()) return kept;
  std::string error;
  const auto document = JsonDocument::Read(text, &error);
  if (!document) {
    kept.problem = Format("not JSON: {0}", error);
    return kept;
  }
  const JsonNode list = document->root();
  if (!list.isArray()) {
    kept.problem = Format("{0}, no list", JsonTypeName(list.type()));
    return kept;
  }
  for (const JsonNode item : list.items()) {
    if (const auto time = item.AsInt64()) {
      kept.times.push_back(*time);
    } else if (kept.problem.empty()) {
      kept.problem = Format("{0} is no time", item.Text());
    }
  }
  return kept;
}

}  // namespace

std::vector<std::int64_t> RewardLimit::Recent() const {
  std::vector<std::int64_t> times;
  if (const StoredSettings* store = StoredSettings::Current()) {
    KeptTimes kept = ReadTimes(store->GetString(kStoreKey));
    if (!kept.problem.empty())
      Log::Warning(Format("[Ads] The kept free-coin rewards cannot all be read ({0}); counting the {1} that can",
                          kept.problem, kept.times.size()));
    times = std::move(kept.times);
  } else {
    times = memory_;
  }
  const std::int64_t now = Now();
  for (auto& t : times) t = std::min(t, now);
  std::erase_if(times, [now](std::int64_t t) { return now - t >= kWindowSeconds; });
  std::sort(times.begin(), times.end());
  return times;
}

int RewardLimit::Left() const { return std::max(0, per_hour_ - static_cast<int>(Recent().size())); }

std::int64_t RewardLimit::WaitSeconds() const {
  const auto times = Recent();
  if (static_cast<int>(times.size()) < per_hour_) return 0;
  // With a limit of 0 or less no reward ever fits, and the index below would run past the end.
  if (per_hour_ <= 0 || times.empty()) return kWindowSeconds;
  // The reward that has to leave the hour before another fits.
  const std::int64_t oldest = times[times.size() - static_cast<std::size_t>(per_hour_)];
  // With a limit of 3 and times 100, 200, 300, 400, the index is 4 - 3 = 1, so at 1000 the wait is
  // 200 + 3600 - 1000 = 2800.
  return std::max<std::int64_t>(1, oldest + kWindowSeconds - Now());
}

void RewardLimit::Record() {
  auto times = Recent();
  times.push_back(Now());
  if (StoredSettings* store = StoredSettings::Current()) {
    // A damaged list is kept aside before the new one takes its key: nothing stored is lost.
    const std::string text = store->GetString(kStoreKey);
    if (!ReadTimes(text).problem.empty()) {
      if (const auto kept = store->KeepAside(kStoreKey, text))
        Log::Warning(Format("[Ads] The damaged free-coin rewards are kept under the key \"{0}\"", *kept));
    }
    JsonTextWriter writer(16 * times.size() + 2);
    writer.BeginArray();
    for (const std::int64_t time : times) writer.Int64(time);
    writer.EndArray();
    store->SetString(kStoreKey, writer.Finish());
    store->Save();
  } else {
    memory_ = std::move(times);
  }
}

}  // namespace Platform::Services

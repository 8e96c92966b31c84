/*
 * Takes the region from the environment when the service is built, and answers region requests
 * through the Later queue. The consent flag lives in memory only and starts as false.
 */
#include "platform/services/privacy.h"

#include <cstdlib>
#include <string>

#include "platform/format.h"
#include "platform/log.h"
#include "platform/services/services.h"

namespace Platform::Services {

std::string_view ToText(RegionStatus status) {
  switch (status) {
    case RegionStatus::InsideEea: return "inside the EEA";
    case RegionStatus::OutsideEea: return "outside the EEA";
    case RegionStatus::Unknown: break;
  }
  return "unknown";
}

Privacy::Privacy() : region_(RegionFromEnvironment()) {}

RegionStatus Privacy::RegionFromEnvironment() {
  const char* env = std::getenv("VOLLEY_REGION");
  // An unset variable gives null, which a string_view must not be built from.
  const std::string_view value = env ? env : "";
  if (value.empty() || value == "unknown") return RegionStatus::Unknown;
  if (value == "eea") return RegionStatus::InsideEea;
  if (value == "outside") return RegionStatus::OutsideEea;
  // The match is exact, so "EEA" in capitals also ends here and counts as unknown.
  Log::Warning(Format("[Privacy] VOLLEY_REGION=\"{0}\" is not eea, outside or unknown; the region is unknown", value));
  return RegionStatus::Unknown;
}

void Privacy::RequestRegionStatus(std::function<void(RegionStatus)> answer) {
  // An empty function is not queued, because calling it at delivery would throw
  // std::bad_function_call.
  if (!answer) return;
  // The answer is the region at the moment of asking, as a real look-up would report it.
  Later([answer = std::move(answer), status = region_] {
    Log::Info(Format("[Privacy] Region: {0}", ToText(status)));
    answer(status);
  });
}

void Privacy::SetDataPrivacyConsent(bool consent) {
  consent_ = consent;
  Log::Info(consent ? "[Privacy] Data-privacy consent granted" : "[Privacy] Data-privacy consent withdrawn");
}

}  // namespace Platform::Services

/*
 * Logs the first two advertisement networks and the leaderboard count from the settings, once
 * only, since the initialized flag turns later calls into no-ops.
 */
#include "platform/services/mobile_services.h"

#include "platform/format.h"
#include "platform/log.h"
#include "platform/services/services.h"

namespace Platform::Services {

void MobileServices::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  const AppSettings& app = settings();
  Log::Info(Format("[Services] Mobile services ready: advertisement networks {0} then {1}, {2} leaderboard(s)",
                   app.adNetworks[0], app.adNetworks[1], app.leaderboards.size()));
}

}  // namespace Platform::Services

#pragma once
// The outside services of the game, one set for the run, reached through these accessors:
//
//   Services::mobileServices().Initialize();
//   if (auto network = Services::advertisements().FirstReady(AdKind::Rewarded))
//     Services::advertisements().ShowRewarded(*network);
//
// Everything runs on the main thread, except the analytics dependency check's completion
// (see analytics.h). Answers that real services give later (the privacy region, a watched
// rewarded advertisement) are delivered at a later frame of the current engine, by a routine
// of its loop; without an engine (tests, tools) they wait for Pump().
#include <functional>

#include "platform/services/advertisements.h"
#include "platform/services/analytics.h"
#include "platform/services/app_settings.h"
#include "platform/services/leaderboard.h"
#include "platform/services/mobile_services.h"
#include "platform/services/privacy.h"
#include "platform/services/reward_limit.h"

namespace Platform::Services {

MobileServices& mobileServices();
Advertisements& advertisements();
Privacy& privacy();
Leaderboard& leaderboard();
Analytics& analytics();
// The limit on the free-coins advertisement's rewards (settings: "free_coins_per_hour").
RewardLimit& freeCoinLimit();
const AppSettings& settings();

// Drops every service and pending answer and starts again: settings.json and the
// environment are read anew. Waits for a running analytics check first.
void Reset();
// The same with the given settings instead of settings.json.
void Reset(AppSettings settings);

// Runs `answer` at a later frame, never inside this call: at the next frame of the current
// engine, or at the next Pump() when there is none.
void Later(std::function<void()> answer);
// Delivers every answer queued before this call; answers queued while they run wait for
// the next Pump or frame. Answers how many ran.
std::size_t Pump();
std::size_t pendingCount();

}  // namespace Platform::Services

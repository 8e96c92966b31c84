#include "platform/services/services.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"

namespace Platform::Services {
namespace {

struct PendingAnswer {
  std::function<void()> answer;
  const Engine* engine;  // current when it was queued, or none
  std::uint64_t frame;   // that engine's frame then
};

struct Hub {
  explicit Hub(AppSettings app_settings)
      : settings(std::move(app_settings)), free_coins(settings.freeCoinsPerHour) {}
  AppSettings settings;
  MobileServices mobile;
  Advertisements ads;
  Privacy privacy;
  Leaderboard leaderboard;
  Analytics analytics;
  RewardLimit free_coins;
  std::vector<PendingAnswer> pending;
};

std::unique_ptr<Hub>& HubSlot() {
  static std::unique_ptr<Hub> hub;
  return hub;
}

Hub& TheHub() {
  auto& hub = HubSlot();
  if (!hub) hub = std::make_unique<Hub>(AppSettings::LoadPackaged());
  return *hub;
}

// The engine whose loop runs the delivery routine. Outside the hub on purpose: the routine
// may outlive a Reset, and it ends (clearing this) when its engine goes.
const Engine* pumping_engine = nullptr;

std::size_t Deliver(std::vector<PendingAnswer> due) {
  for (auto& item : due) item.answer();
  return due.size();
}

// An answer is due once the frame it was asked in is over.
void DeliverDue(const Engine& engine) {
  auto& pending = TheHub().pending;
  std::vector<PendingAnswer> due;
  std::vector<PendingAnswer> waiting;
  for (auto& item : pending) {
    const bool is_due = item.engine != &engine || item.frame < engine.time().frameCount;
    (is_due ? due : waiting).push_back(std::move(item));
  }
  pending = std::move(waiting);
  Deliver(std::move(due));
}

struct PumpingGuard {
  const Engine* engine;
  ~PumpingGuard() {
    if (pumping_engine == engine) pumping_engine = nullptr;
  }
};

Routine DeliveryRoutine(const Engine* engine) {
  const PumpingGuard guard{engine};
  while (!TheHub().pending.empty()) {
    co_await NextFrame{};
    DeliverDue(*engine);
  }
}

}  // namespace

MobileServices& mobileServices() { return TheHub().mobile; }
Advertisements& advertisements() { return TheHub().ads; }
Privacy& privacy() { return TheHub().privacy; }
Leaderboard& leaderboard() { return TheHub().leaderboard; }
Analytics& analytics() { return TheHub().analytics; }
RewardLimit& freeCoinLimit() { return TheHub().free_coins; }
const AppSettings& settings() { return TheHub().settings; }

void Reset() { Reset(AppSettings::LoadPackaged()); }

void Reset(AppSettings app_settings) {
  auto& hub = HubSlot();
  // A check still running would call into the services being dropped.
  if (hub) hub->analytics.WaitForDependencyChecks();
  hub = std::make_unique<Hub>(std::move(app_settings));
}

void Later(std::function<void()> answer) {
  Engine* const engine = Engine::CurrentOrNull();
  TheHub().pending.push_back({std::move(answer), engine, engine ? engine->time().frameCount : 0});
  if (engine && pumping_engine != engine) {
    pumping_engine = engine;
    engine->routines().Start(nullptr, DeliveryRoutine(engine));
  }
}

std::size_t Pump() { return Deliver(std::exchange(TheHub().pending, {})); }

std::size_t pendingCount() { return TheHub().pending.size(); }

}  // namespace Platform::Services

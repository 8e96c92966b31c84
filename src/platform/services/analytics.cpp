#include "platform/services/analytics.h"

#include "platform/format.h"
#include "platform/log.h"

namespace Platform::Services {

Analytics::~Analytics() { WaitForDependencyChecks(); }

void Analytics::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
  // The desktop build has every dependency it needs; the answer still comes from another
  // thread, as it does on a phone.
  checks_.emplace_back([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

void Analytics::WaitForDependencyChecks() {
  for (auto& check : checks_)
    if (check.joinable()) check.join();
  checks_.clear();
}

void Analytics::LogEvent(std::string_view name) {
  if (!isCollectionEnabled()) return;
  const std::size_t count = ++events_[std::string(name)];
  Log::Info(Format("[Analytics] {0} ({1})", name, count));
}

std::size_t Analytics::EventCount(std::string_view name) const {
  const auto it = events_.find(name);
  return it == events_.end() ? 0 : it->second;
}

}  // namespace Platform::Services

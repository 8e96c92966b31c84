#include "platform/services/analytics.h"

#include "platform/format.h"
#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Platform::Services {

Analytics::~Analytics() { WaitForDependencyChecks(); }

#ifdef __EMSCRIPTEN__

void Analytics::PendingCheck::Answer() {
  if (answered) return;
  answered = true;
  if (done) done(DependencyStatus::Available);
}

void Analytics::CheckDependenciesAsync(std::function<void(DependencyStatus)> done) {
  std::erase_if(checks_, [](const std::shared_ptr<PendingCheck>& check) { return check->answered; });
  auto check = std::make_shared<PendingCheck>();
  check->done = std::move(done);
  checks_.push_back(check);
  // The page's event loop answers once the current frame has returned; a wait (or the
  // service going away) answers first when it comes sooner.
  emscripten_async_call(
      [](void* arg) {
        const std::unique_ptr<std::shared_ptr<PendingCheck>> held(static_cast<std::shared_ptr<PendingCheck>*>(arg));
        (*held)->Answer();
      },
      new std::shared_ptr<PendingCheck>(std::move(check)), 0);
}

void Analytics::WaitForDependencyChecks() {
  // Answering may start another check; those are answered too.
  while (!checks_.empty()) {
    auto checks = std::move(checks_);
    checks_.clear();
    for (auto& check : checks) check->Answer();
  }
}

#else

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

#endif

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

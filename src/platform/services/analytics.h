#pragma once
// The analytics service: a dependency check before first use, a collection switch and
// named events. Real analytics packages answer the check on a worker thread, and so does
// this one (a std::thread), so game code meets the same contract on the desktop: the
// completion runs off the main thread and may only touch thread-safe state (the collection
// switch here is one; a flag it sets must be atomic). It must not log.
// A browser page has no threads: there the answer comes later from the page's event loop,
// on the main thread, after the caller has returned, so the order seen by game code holds.
// Locally, events are counted and logged at information level while collection is on.
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Platform::Services {

enum class DependencyStatus { Available, Unavailable };

class Analytics {
 public:
  Analytics() = default;
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // `done` runs once, on a worker thread, with the outcome.
  void CheckDependenciesAsync(std::function<void(DependencyStatus)> done);
  // Waits until every started check has completed (tests, shutdown). Main thread only.
  void WaitForDependencyChecks();

  // Safe from any thread.
  void SetCollectionEnabled(bool enabled) { collection_enabled_.store(enabled); }
  bool isCollectionEnabled() const { return collection_enabled_.load(); }

  // Dropped while collection is off. Main thread only.
  void LogEvent(std::string_view name);
  std::size_t EventCount(std::string_view name) const;

 private:
  std::atomic<bool> collection_enabled_{false};
#ifdef __EMSCRIPTEN__
  struct PendingCheck {
    std::function<void(DependencyStatus)> done;
    bool answered = false;
    void Answer();
  };
  std::vector<std::shared_ptr<PendingCheck>> checks_;
#else
  std::vector<std::thread> checks_;
#endif
  std::map<std::string, std::size_t, std::less<>> events_;
};

}  // namespace Platform::Services

#pragma once
// Follows the game's rule as scenes make it anew: the recorder and the player hear of every
// ready state and every game end of whichever rule is current, and let go of it when they go.
#include <cstdint>
#include <functional>
#include <utility>

namespace Client::Replay {

class RuleWatch {
 public:
  RuleWatch(std::function<void()> on_ready, std::function<void()> on_end)
      : on_ready_(std::move(on_ready)), on_end_(std::move(on_end)) {}
  ~RuleWatch();
  RuleWatch(const RuleWatch&) = delete;
  RuleWatch& operator=(const RuleWatch&) = delete;

  // Subscribes to the current rule when it is another than the one followed so far.
  void Follow();

 private:
  std::function<void()> on_ready_, on_end_;
  void* watched_rule_ = nullptr;
  std::uint64_t ready_token_ = 0;
  std::uint64_t end_token_ = 0;
};

}  // namespace Client::Replay

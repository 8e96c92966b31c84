#pragma once
// Keeps the running routines of every component and resumes them when what they wait for
// has happened. Owned by the Engine.
#include <memory>
#include <vector>

#include "platform/routine.h"

namespace Platform {

class Component;
struct TimeState;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineId id) const;
  // Room for `count` more routines running at once than run now: starting them, and their
  // ending, allocates nothing.
  void Reserve(std::size_t count);

  // Loop step 5: routines waiting for a frame, for time or for a condition.
  void ResumeFrame();
  // After each physics step: routines waiting for it.
  void ResumePhysicsStep();

  std::size_t count() const;

 private:
  struct Entry {
    RoutineId id;
    const Component* owner;
    Routine::HandleType handle;       // the innermost running frame
    std::vector<Routine::HandleType> stack;  // outer frames waiting for an inner one
    std::uint64_t suspended_frame;
    std::uint64_t suspended_step;
    double until;
    // What the innermost frame waits for, copied out of its promise so that the scans
    // below do not touch every coroutine frame.
    RoutineWait wait = RoutineWait::None;
    bool stopped = false;
    bool running = false;
    bool counted = false;  // in the owner's count of live routines
  };

  void Advance(Entry& entry);
  void SetWait(Entry& entry, RoutineWait wait);
  bool Ready(const Entry& entry, bool physics_step) const;
  void Destroy(Entry& entry);
  // The routine has ended or was stopped: the owner, still alive, counts one routine less.
  static void Release(Entry& entry);
  void Compact();

  const TimeState& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spare_;  // ended entries, made ready for new routines
  RoutineId next_id_ = 0;
  int resuming_ = 0;
  std::size_t physics_waiters_ = 0;
  bool dirty_ = false;
};

}  // namespace Platform

/*
 * Runs coroutines step by step. Start takes over a routine's handle, puts it in an entry and runs
 * the first step at once; later steps come from ResumeFrame and ResumePhysicsStep, which scan the
 * entries and pass the Ready ones to Advance. An entry's handle is the innermost routine, and its
 * stack holds the outer ones awaiting it. Routines may start or stop others during a scan, so
 * ended entries stay listed until no scan is running; Compact then moves them to the spare list
 * for reuse.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/prefetch.h"
#include "platform/time.h"

namespace Platform {
namespace {
// How far the scans over every routine read ahead.
constexpr std::size_t kReadAhead = 3;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) Destroy(*entry);
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  std::unique_ptr<Entry> entry;
  if (spare_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    // A used entry: its stack keeps the room it had.
    entry = std::move(spare_.back());
    spare_.pop_back();
    entry->wait = RoutineWait::None;
    entry->stopped = false;
    entry->running = false;
    entry->counted = false;
  }
  entry->id = ++next_id_;
  entry->owner = owner;
  entry->handle = routine.release();
  if (owner) {
    ++owner->live_routines_;
    entry->counted = true;
  }
  Entry& ref = *entry;
  const RoutineId id = ref.id;  // a routine that ends in its first step is gone after Advance
  entries_.push_back(std::move(entry));
  Advance(ref);
  return id;
}

// From an empty spare list with 200 entries running, Reserve(1000) makes 1000 spares and gives
// both lists room for 1200.
void RoutineScheduler::Reserve(std::size_t count) {
  while (spare_.size() < count) spare_.push_back(std::make_unique<Entry>());
  const std::size_t running = entries_.size();
  if (entries_.capacity() < running + count) entries_.reserve(running + count);
  // Every entry may end in the same frame and wait in the spare list.
  if (spare_.capacity() < running + spare_.size()) spare_.reserve(running + spare_.size());
}

// Keeps physics_waiters_ equal to the number of entries waiting for a step. A live entry's wait
// changed elsewhere would make ResumePhysicsStep skip waiting routines or scan for none.
void RoutineScheduler::SetWait(Entry& entry, RoutineWait wait) {
  if (entry.wait == RoutineWait::PhysicsStep) --physics_waiters_;
  if (wait == RoutineWait::PhysicsStep) ++physics_waiters_;
  entry.wait = wait;
}

void RoutineScheduler::Advance(Entry& entry) {
  SetWait(entry, RoutineWait::None);
  entry.running = true;
  for (;;) {
    entry.handle.resume();
    // The step stopped its own routine. Stop cannot destroy a running frame, so that is left to
    // Destroy below.
    if (entry.stopped) break;
    auto& promise = entry.handle.promise();
    // Tested before the wait kind, because a finished routine's promise still holds its last one.
    if (entry.handle.done()) {
      entry.handle.destroy();
      entry.handle = nullptr;
      if (entry.stack.empty()) break;
      entry.handle = entry.stack.back();
      entry.stack.pop_back();
      continue;  // the outer routine goes on at once
    }
    if (promise.wait == RoutineWait::Child) {
      // Taking the child out keeps the parent's promise from destroying it a second time. Awaiting
      // an empty Routine gives no child, and the parent goes on at once.
      auto child = std::exchange(promise.child, nullptr);
      if (!child) continue;
      entry.stack.push_back(entry.handle);
      entry.handle = child;
      continue;  // the inner routine's first step runs now
    }
    entry.suspended_frame = time_.frameCount;
    entry.suspended_step = time_.physicsStepCount;
    SetWait(entry, promise.wait);
    if (promise.wait == RoutineWait::Seconds) entry.until = time_.time + promise.seconds;
    if (promise.wait == RoutineWait::RealSeconds) entry.until = time_.unscaledTime + promise.seconds;
    break;
  }
  entry.running = false;
  if (!entry.handle) Release(entry);
  if (entry.stopped || !entry.handle) {
    Destroy(entry);
    dirty_ = true;
    if (resuming_ == 0) Compact();
  }
}

bool RoutineScheduler::Ready(const Entry& entry, bool physics_step) const {
  if (entry.stopped || !entry.handle || entry.running) return false;
  if (physics_step) return entry.wait == RoutineWait::PhysicsStep && time_.physicsStepCount > entry.suspended_step;
  // Even WaitForSeconds{0} waits for a later frame. A 0.5 second wait begun at time 2.0 is ready
  // in the first later frame whose time is 2.5 or more.
  if (time_.frameCount <= entry.suspended_frame) return false;
  switch (entry.wait) {
    case RoutineWait::Frame: return true;
    case RoutineWait::Seconds: return time_.time >= entry.until;
    case RoutineWait::RealSeconds: return time_.unscaledTime >= entry.until;
    case RoutineWait::Until: {
      const auto& condition = entry.handle.promise().condition;
      return condition && condition();
    }
    default: return false;
  }
}

void RoutineScheduler::ResumeFrame() {
  ++resuming_;
  // Taken once, so routines started during the scan, whose first step Start has already run, are
  // not visited. entries_ may reallocate meanwhile, but the Entry objects stay where they are.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read ahead: the entry a few places on, and the routine's frame of a nearer one.
    if (i + 2 * kReadAhead < count) Prefetch(entries_[i + 2 * kReadAhead].get());
    if (i + kReadAhead < count) Prefetch(entries_[i + kReadAhead]->handle.address());
    Entry& entry = *entries_[i];
    if (Ready(entry, false)) Advance(entry);
  }
  if (--resuming_ == 0 && dirty_) Compact();
}

void RoutineScheduler::ResumePhysicsStep() {
  if (physics_waiters_ == 0) return;
  ++resuming_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read ahead: the entry a few places on, and the routine's frame of a nearer one.
    if (i + 2 * kReadAhead < count) Prefetch(entries_[i + 2 * kReadAhead].get());
    if (i + kReadAhead < count) Prefetch(entries_[i + kReadAhead]->handle.address());
    Entry& entry = *entries_[i];
    if (Ready(entry, true)) Advance(entry);
  }
  if (--resuming_ == 0 && dirty_) Compact();
}

// The counted flag makes a second call do nothing and keeps a null owner from being dereferenced.
void RoutineScheduler::Release(Entry& entry) {
  if (!entry.counted) return;
  entry.counted = false;
  --entry.owner->live_routines_;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& entry : entries_) {
    if (entry->id != id || entry->stopped) continue;
    entry->stopped = true;
    Release(*entry);
    if (!entry->running) Destroy(*entry);
    dirty_ = true;
  }
  if (resuming_ == 0 && dirty_) Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
  if (owner && owner->live_routines_ == 0) return;
  for (auto& entry : entries_) {
    if (entry->owner != owner || entry->stopped) continue;
    entry->stopped = true;
    Release(*entry);
    if (!entry->running) Destroy(*entry);
    dirty_ = true;
  }
  if (resuming_ == 0 && dirty_) Compact();
}

// False as soon as the routine is stopped, even while its last step is still executing.
bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->stopped && e->handle; });
}

std::size_t RoutineScheduler::count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const auto& e) { return !e->stopped && e->handle; }));
}

void RoutineScheduler::Destroy(Entry& entry) {
  if (entry.running) return;  // destroyed once the frame has suspended
  SetWait(entry, RoutineWait::None);
  if (entry.handle) entry.handle.destroy();
  entry.handle = nullptr;
  // The outer routines' promises no longer hold a child, so no frame is destroyed twice.
  for (auto frame : entry.stack) frame.destroy();
  entry.stack.clear();
  entry.stopped = true;
}

void RoutineScheduler::Compact() {
  // The ended entries are kept for the next routines rather than freed.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // Kept entries slide forward in order: of A, B, C with B ended, C moves to index 1.
    std::unique_ptr<Entry>& entry = entries_[i];
    if ((entry->stopped || !entry->handle) && !entry->running)
      spare_.push_back(std::move(entry));
    else
      entries_[kept++] = std::move(entry);
  }
  entries_.resize(kept);
  dirty_ = false;
}

}  // namespace Platform

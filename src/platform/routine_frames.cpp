// The pool routine frames are made from. Frames are sorted by size into classes of 64
// bytes; a freed frame waits in its class's list for the next routine of that size. Large
// frames and those of a thread that is ending go straight to the heap.
#include <cstddef>
#include <new>

#include "platform/routine.h"

namespace Platform {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept

struct FreeFrame {
  FreeFrame* next;
};

// Plain data, so that it stays usable while the thread's other objects are destroyed.
struct FramePool {
  FreeFrame* free[kClasses];
  std::size_t free_count[kClasses];
  std::size_t last_size;  // of the frame made last, for its promise
  bool closed;
};
thread_local FramePool pool{};

// Hands the kept frames back to the heap when the thread ends.
struct FramePoolCloser {
  ~FramePoolCloser() {
    pool.closed = true;
    for (FreeFrame*& head : pool.free)
      while (head) ::operator delete(std::exchange(head, head->next));
  }
};
thread_local FramePoolCloser closer;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  pool.last_size = size;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || pool.closed) return ::operator new(size);
  static_cast<void>(&closer);  // made with the thread's first frame
  if (FreeFrame* frame = pool.free[c]) {
    pool.free[c] = frame->next;
    --pool.free_count[c];
    return frame;
  }
  return ::operator new((c + 1) * kGrain);
}

// The frame is made just before its promise, on the same thread.
Routine::promise_type::promise_type() : frame_size(pool.last_size) {}

void Routine::KeepFramesFree(std::size_t count) const {
  if (!handle_) return;
  const std::size_t c = ClassOf(handle_.promise().frame_size);
  if (c >= kClasses || pool.closed) return;
  static_cast<void>(&closer);
  while (pool.free_count[c] < count) {
    pool.free[c] = new (::operator new((c + 1) * kGrain)) FreeFrame{pool.free[c]};
    ++pool.free_count[c];
  }
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || pool.closed) {
    ::operator delete(frame);
    return;
  }
  pool.free[c] = new (frame) FreeFrame{pool.free[c]};
  ++pool.free_count[c];
}

}  // namespace Platform

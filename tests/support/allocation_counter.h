#pragma once
// Counts every C++ allocation of the program: replaces the global operator new and delete.
// Include it in one source file of a program, and only in programs built without the
// sanitizers (they bring an operator new of their own). AllocationsSoFar() reads the count.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace AllocationCounter {
inline std::atomic<std::uint64_t> count{0};

inline void* Allocate(std::size_t size) {
  count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
  count.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  const std::size_t rounded = (std::max<std::size_t>(size, 1) + a - 1) / a * a;
  if (void* p = std::aligned_alloc(a, rounded)) return p;
  throw std::bad_alloc();
}

inline void* AllocateOrNull(std::size_t size) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
}  // namespace AllocationCounter

inline std::uint64_t AllocationsSoFar() { return AllocationCounter::count.load(std::memory_order_relaxed); }

// Replacements of the global functions may not be inline: hence one source file a program.
void* operator new(std::size_t size) { return AllocationCounter::Allocate(size); }
void* operator new[](std::size_t size) { return AllocationCounter::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocationCounter::AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocationCounter::AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocationCounter::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocationCounter::AllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

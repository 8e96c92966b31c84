#pragma once
// A hint that memory is about to be read. The loops over every ball, circle or routine of a
// frame read one scattered object after another; asking for the next few ahead of time lets
// the reads overlap instead of waiting for each in turn. Only a hint: it changes no value.
namespace Platform {

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  if (address) __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace Platform

#pragma once
// What the code relies on, said where it relies on it, in every build.
//
//   VOLLEY_EXPECT(condition);                          a condition that must hold
//   VOLLEY_PRESENT(Object::BallManager::instance)->Init();   an object that must exist
//
// assert is compiled out of the tested builds (they define NDEBUG), so it cannot hold
// anything there; these stay on. A broken expectation writes
// "error: <file>:<line>: expected <condition>" to standard error and aborts: a test sees
// the crash with its reason, a debugger stops at the line.
//
// A release build does the same. Going on past a broken expectation means running into a
// missing object or a broken table, which crashes a moment later without the reason, or
// plays on wrongly; the store commits what changed once per frame, so stopping loses at
// most the frame's own change. The check costs one comparison.
//
// Where an object's absence is a real state (a page shown on a bare user-interface scene, a
// test without the field), skip the work instead and say at that line when it is absent.

namespace Platform {

[[noreturn]] void BrokenExpectation(const char* expectation, const char* file, int line);

template <typename T>
T* ExpectPresent(T* object, const char* what, const char* file, int line) {
  if (object == nullptr) [[unlikely]]
    BrokenExpectation(what, file, line);
  return object;
}

}  // namespace Platform

#define VOLLEY_EXPECT(condition) \
  (static_cast<bool>(condition) ? static_cast<void>(0) : ::Platform::BrokenExpectation(#condition, __FILE__, __LINE__))

#define VOLLEY_PRESENT(object) (::Platform::ExpectPresent((object), #object " exists", __FILE__, __LINE__))

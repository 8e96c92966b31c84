#pragma once
// The coroutine library names, from <coroutine> where the standard library has it. The
// browser toolchain's libc++ still keeps them in <experimental/coroutine>, under
// std::experimental; there they are brought into std, so that routines read the same on
// every toolchain. The compiler support underneath is the same C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::noop_coroutine_promise;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

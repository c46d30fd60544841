#pragma once
// The coroutine support types under their standard names. Older libc++ (the
// browser build's) ships them only in <experimental/coroutine>; that build
// turns off the compiler's note that this form is going away.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::coroutine_traits;
using experimental::noop_coroutine;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif

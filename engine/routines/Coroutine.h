#pragma once

// The coroutine library under its standard names. Standard libraries that still ship it as
// experimental get its names mapped into std; the compiler then finds the traits in
// std::experimental, where that library keeps them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

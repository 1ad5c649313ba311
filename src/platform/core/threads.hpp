#pragma once
// Whether this build can start threads. The browser build runs on one
// thread: work that elsewhere goes to a background thread is done on the
// main loop there.

namespace rl {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace rl

#pragma once
// Whether this build can start threads. The browser build runs on one
// thread: work that elsewhere goes to a background thread is done on the
// main loop there.

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace rl {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

// Gives the calling thread the lowest priority, where the system allows it
// (Linux: a thread has a niceness of its own): work that can wait takes the
// cores only when the frames leave them.
inline void lowerThisThreadsPriority() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
#endif
}

}  // namespace rl

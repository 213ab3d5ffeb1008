#pragma once
// Runs a piece of a test on a thread with a small stack, as a host's worker thread may have,
// and passes its exception (or its test failures) back.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

namespace corvane::testing {

// Sanitizers pad every stack frame; their builds get this many times the stack asked for.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::size_t kStackFactor = 4;
#else
inline constexpr std::size_t kStackFactor = 1;
#endif

// Calls `work` on a new thread of `bytes` (times kStackFactor) of stack and waits for it;
// an exception it raises is raised again here.
inline void OnStackOf(std::size_t bytes, const std::function<void()>& work) {
  struct Job {
    const std::function<void()>* work;
    std::exception_ptr error;
  } job{&work, nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes * kStackFactor);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attributes,
      [](void* p) -> void* {
        auto* j = static_cast<Job*>(p);
        try {
          (*j->work)();
        } catch (...) {
          j->error = std::current_exception();
        }
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attributes);
  if (started != 0) throw std::runtime_error("cannot start a thread");
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
}

} // namespace corvane::testing

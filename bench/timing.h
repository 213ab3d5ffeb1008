#pragma once
// Timing for the benchmarks that measure more than one thing in a run: the fastest round is
// the one least disturbed by other work on the machine.

#include <algorithm>
#include <chrono>
#include <functional>

namespace corvane::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// The fastest of the rounds of `work` that fit in `budget` seconds (at least three rounds).
// `prepare` runs outside the time before each round.
inline double FastestSeconds(const std::function<void()>& work, double budget = 0.3,
                             const std::function<void()>& prepare = {}) {
  const auto begin = Clock::now();
  double fastest = 1e9;
  for (int round = 0; round < 3 || Seconds(begin) < budget; ++round) {
    if (prepare) prepare();
    const auto start = Clock::now();
    work();
    fastest = std::min(fastest, Seconds(start));
  }
  return fastest;
}

} // namespace corvane::bench

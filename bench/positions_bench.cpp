// Where each component's object starts in a stored form, as `corvane check` and the other
// commands find it to point a warning at its line: the positions of a form of n objects
// gathered and then asked for every name, once with ordinary names (CVString1, ...) and once
// with names chosen so that the standard library's string hash sends all of them to one
// bucket of a table of that size, as a form made to slow the tool down could hold them.
// Each benchmark reports `ms`, the fastest round, and `x_ordinary`, that over the fastest
// round with ordinary names of the same count, measured in the same run.
//
// Build in the release preset: build/release/bench/positions_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <corvane/fidelity/FormPositions.h>
#include "timing.h"

namespace corvane::bench {
namespace {

std::string FormOf(const std::vector<std::string>& names) {
  std::string text = "object Window: TForm\n";
  for (const std::string& name : names) text += "  object " + name + ": TCVString\n  end\n";
  return text + "end\n";
}

std::vector<std::string> OrdinaryNames(int n) {
  std::vector<std::string> names;
  for (int i = 1; i <= n; ++i) names.push_back("CVString" + std::to_string(i));
  return names;
}

// Lower-case names (as a case-blind table keys them) whose standard hash is 0 modulo the
// bucket count a table of n names ends with, so that they all share its one bucket.
std::vector<std::string> CrowdingNames(int n) {
  std::unordered_map<std::string, int> sized;
  for (const std::string& name : OrdinaryNames(n)) sized.emplace(name, 0);
  const std::size_t buckets = sized.bucket_count();
  std::vector<std::string> names;
  const std::hash<std::string> hash;
  for (std::uint64_t i = 0; names.size() < static_cast<std::size_t>(n); ++i) {
    std::string name = "n" + std::to_string(i);
    if (hash(name) % buckets == 0) names.push_back(std::move(name));
  }
  return names;
}

double PositionsSeconds(const std::vector<std::string>& names) {
  const std::string form = FormOf(names);
  return FastestSeconds([&] {
    const FormPositions positions(form);
    for (const std::string& name : names) benchmark::DoNotOptimize(positions.Find(name));
  }, 0.3);
}

void BM_FormPositions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::string> ordinary = OrdinaryNames(n);
  const std::vector<std::string> crowding = CrowdingNames(n);
  double ordinarySeconds = 0;
  double crowdingSeconds = 0;
  for (auto _ : state) {
    ordinarySeconds = PositionsSeconds(ordinary);
    crowdingSeconds = PositionsSeconds(crowding);
  }
  state.counters["ordinary_ms"] = ordinarySeconds * 1000;
  state.counters["crowding_ms"] = crowdingSeconds * 1000;
  state.counters["x_ordinary"] = crowdingSeconds / ordinarySeconds;
}
BENCHMARK(BM_FormPositions)->Arg(2000)->Arg(4000)->Arg(8000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();

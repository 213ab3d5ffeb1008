// Writing whole pages, measured against the cheapest way to produce the same bytes: appending
// them, piece by piece, to a string reserved for all of them. Each benchmark reports the
// page's HTML size, `fastest_ms` (the fastest put, the one least disturbed by other work on
// the machine), `append_ms` (the fastest round of that reserved append), `x_append`, their
// ratio, `peak_MB`, the most heap one put holds at any moment, its output included, and
// `faults_per_put`, the pages of memory each put touches afresh.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <corvane/platform/Component.h>
#include "heap_count.h"
#include "pages.h"

namespace corvane::bench {

// The put that is timed, kept out of line so that instruction counts can be taken of it:
//   valgrind --tool=callgrind --toggle-collect='corvane::bench::MeasuredPut*' ...
[[gnu::noinline]] void MeasuredPut(TCVPage& page, std::string& html) { page.put(html); }
// The first put, whose heap is counted; it also warms up whatever a put keeps for the next.
[[gnu::noinline]] void FirstPut(TCVPage& page, std::string& html) { page.put(html); }

namespace {

// Pages of memory the process touched for the first time (or again, after returning them).
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void RunPage(benchmark::State& state, PageBuilder build, void (*refill)(TCVPage&, int) = nullptr) {
  const int n = static_cast<int>(state.range(0));
  const auto page = build(n);
  std::string html;
  StartHeapCount();
  FirstPut(*page, html);
  const double peakMB = static_cast<double>(StopHeapCount().peakBytes) / 1e6;
  double perPut = 1e9;
  long faults = 0;
  for (auto _ : state) {
    if (refill) {
      state.PauseTiming();
      refill(*page, n);
      state.ResumeTiming();
    }
    const long faultsBefore = MinorFaults();
    const auto begin = std::chrono::steady_clock::now();
    html.clear();
    MeasuredPut(*page, html);
    benchmark::DoNotOptimize(html.data());
    perPut = std::min(perPut, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    faults += MinorFaults() - faultsBefore;
  }
  const double append = ReservedAppendSeconds(Pieces(html));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
  state.counters["html_bytes"] = static_cast<double>(html.size());
  state.counters["fastest_ms"] = perPut * 1e3;
  state.counters["append_ms"] = append * 1e3;
  state.counters["x_append"] = perPut / append;
  state.counters["peak_MB"] = peakMB;
  state.counters["faults_per_put"] =
      static_cast<double>(faults) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

void BM_GridPage(benchmark::State& state) { RunPage(state, GridPage); }
void BM_NestedPanels(benchmark::State& state) { RunPage(state, NestedPage); }
void BM_PanelsOfText(benchmark::State& state) { RunPage(state, PanelsOfTextPage); }
void BM_Diagonal(benchmark::State& state) { RunPage(state, DiagonalPage); }
void BM_Staircase(benchmark::State& state) { RunPage(state, StaircasePage); }
void BM_Piles(benchmark::State& state) { RunPage(state, PilesPage); }
void BM_Chain(benchmark::State& state) { RunPage(state, ChainPage); }
void BM_FormControls(benchmark::State& state) { RunPage(state, FormControlsPage); }
void BM_DataTable(benchmark::State& state) { RunPage(state, TablePage, FillTable); }

BENCHMARK(BM_GridPage)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedPanels)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelsOfText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Diagonal)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Staircase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Piles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Containers nest at most kMaxNesting deep: the deepest chain has that many.
BENCHMARK(BM_Chain)->Arg(16)->Arg(64)->Arg(kMaxNesting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormControls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();

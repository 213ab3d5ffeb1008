// Writing whole pages, measured against the cheapest way to produce the same bytes: appending
// them piece by piece to a std::string. Each benchmark reports the page's HTML size, bytes of
// HTML per second, the peak heap one put takes, `x_baseline`, the fastest put's time over the
// fastest round of that append baseline, and `x_floor`, the same over the append baseline plus
// one put of every leaf component (the part of the work that is the leaves' own, whatever the
// layout does), and `faults_per_put`, the pages of memory each put touches afresh.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>

// Heap use while `counting` is on, so a benchmark can report the peak that one put adds; off,
// the timed puts pay nothing for it. Everything runs on one thread.
namespace {
bool counting = false;
std::size_t heapNow = 0;
std::size_t heapPeak = 0;

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  if (counting) {
    heapNow += malloc_usable_size(p);
    heapPeak = std::max(heapPeak, heapNow);
  }
  return p;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  // Blocks allocated before counting began may be freed while it runs; the count may then
  // dip below its start, which the peak ignores.
  if (counting) heapNow -= malloc_usable_size(p);
  std::free(p);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace corvane {
namespace {

TCVString* AddText(TCVPage& page, TWinControl& parent, int left, int top, int index) {
  auto* text = page.New<TCVString>();
  text->SetParent(&parent);
  text->SetBounds(left, top, 90, 20);
  text->WriteText(TStrings{"Item " + std::to_string(index)});
  return text;
}

// n text blocks in rows of ceil(sqrt(n)), 100 x 24 pixels apart.
std::unique_ptr<TCVPage> GridPage(int n) {
  auto page = std::make_unique<TCVPage>();
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (n + perRow - 1) / perRow;
  page->SetBounds(0, 0, perRow * 100 + 10, rows * 24 + 10);
  for (int i = 0; i < n; ++i) AddText(*page, *page, 1 + (i % perRow) * 100, 1 + (i / perRow) * 24, i);
  return page;
}

// n text blocks in panels of ten, panels in panels of ten, and so on: tables nested
// log10(n) deep. Levels alternate between a row and a column of items.
struct Item {
  TCVVisibleComponent* component;
  int width, height;
};

std::unique_ptr<TCVPage> NestedPage(int n) {
  auto page = std::make_unique<TCVPage>();
  std::vector<Item> items;
  for (int i = 0; i < n; ++i) items.push_back({AddText(*page, *page, 1, 1, i), 90, 20});
  for (bool across = true; items.size() > 10; across = !across) {
    std::vector<Item> groups;
    for (std::size_t first = 0; first < items.size(); first += 10) {
      auto* panel = page->New<TCVPanel>();
      panel->SetParent(page.get());
      int w = 5, h = 5;
      for (std::size_t i = first; i < std::min(first + 10, items.size()); ++i) {
        Item& item = items[i];
        item.component->SetParent(panel);
        if (across) {
          item.component->SetBounds(w, 5, item.width, item.height);
          w += item.width + 5;
          h = std::max(h, item.height + 10);
        } else {
          item.component->SetBounds(5, h, item.width, item.height);
          h += item.height + 5;
          w = std::max(w, item.width + 10);
        }
      }
      panel->SetBounds(1, 1, w, h);
      groups.push_back({panel, w, h});
    }
    items = std::move(groups);
  }
  int h = 5;
  int w = 10;
  for (Item& item : items) {
    item.component->SetBounds(5, h, item.width, item.height);
    h += item.height + 5;
    w = std::max(w, item.width + 10);
  }
  page->SetBounds(0, 0, w, h);
  return page;
}

// A raw-HTML block of one short line: a child whose own put costs little, so the page's time
// is the layout's.
TCVStandardComponent* AddBlock(TCVPage& page, TWinControl& parent, int left, int top, int width, int height,
                               int index) {
  auto* block = page.New<TCVStandardComponent>();
  block->SetParent(&parent);
  block->SetBounds(left, top, width, height);
  block->SetHTMLInside(TStrings{"B" + std::to_string(index)});
  return block;
}

// n blocks of 10 x 10 on a diagonal, 20 pixels apart: a 2n x 2n grid of mostly empty cells.
std::unique_ptr<TCVPage> DiagonalPage(int n) {
  auto page = std::make_unique<TCVPage>();
  page->SetBounds(0, 0, 20 * n + 10, 20 * n + 10);
  for (int i = 0; i < n; ++i) AddBlock(*page, *page, 1 + 20 * i, 1 + 20 * i, 10, 10, i);
  return page;
}

// n tall thin blocks side by side, each starting 10 pixels lower than the one before and
// reaching the bottom: stairs. Each row has up to n covered columns and few empty ones.
std::unique_ptr<TCVPage> StaircasePage(int n) {
  auto page = std::make_unique<TCVPage>();
  page->SetBounds(0, 0, 8 * n + 10, 10 * n + 20);
  for (int i = 0; i < n; ++i) AddBlock(*page, *page, 1 + 8 * i, 1 + 10 * i, 8, 10 * (n - i) + 10, i);
  return page;
}

// Piles of 20 cards of 100 x 80, each card 3 pixels right of and below the one before; the
// piles stand in a square. In every other pile the cards go up and left instead, so each
// card covers the corner of the one before it, which is then not written.
std::unique_ptr<TCVPage> PilesPage(int n) {
  auto page = std::make_unique<TCVPage>();
  const int piles = (n + 19) / 20;
  const int perRow = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(piles))));
  for (int i = 0; i < n; ++i) {
    const int pile = i / 20;
    const int card = (pile % 2 == 0) ? i % 20 : 19 - i % 20;
    AddBlock(*page, *page, 1 + (pile % perRow) * 170 + 3 * card, 1 + (pile / perRow) * 150 + 3 * card, 100, 80, i);
  }
  page->SetBounds(0, 0, perRow * 170 + 10, (piles + perRow - 1) / perRow * 150 + 10);
  return page;
}

// The output cut before every tag, about the pieces the writer appends.
std::vector<std::string_view> Pieces(const std::string& html) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= html.size(); ++i)
    if (i == html.size() || html[i] == '<') {
      pieces.push_back(std::string_view(html).substr(start, i - start));
      start = i;
    }
  return pieces;
}

// The components that hold no others, depth first.
void CollectLeaves(const TWinControl& parent, std::vector<TCVVisibleComponent*>& leaves) {
  for (TControl* c : parent.ControlList()) {
    auto* v = dynamic_cast<TCVVisibleComponent*>(c);
    if (v == nullptr) continue;
    if (v->GetContainer())
      CollectLeaves(*v, leaves);
    else
      leaves.push_back(v);
  }
}

// Seconds of the fastest round of appending the pieces, after putting every leaf when
// `leaves` is given: what any writer of the same page must at least spend. The fastest round,
// like the fastest put below, is the one least disturbed by other work on the machine.
double BaselineSeconds(const std::vector<std::string_view>& pieces, const std::vector<TCVVisibleComponent*>& leaves) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  double fastest = 1e9;
  std::string leafHtml;
  do {
    const auto roundBegin = Clock::now();
    for (TCVVisibleComponent* leaf : leaves) {
      leaf->put(leafHtml);
      benchmark::DoNotOptimize(leafHtml.data());
    }
    std::string out;
    for (std::string_view p : pieces) out.append(p);
    benchmark::DoNotOptimize(out.data());
    fastest = std::min(fastest, std::chrono::duration<double>(Clock::now() - roundBegin).count());
  } while (Clock::now() - begin < std::chrono::milliseconds(300));
  return fastest;
}

// Pages of memory the process touched for the first time (or again, after returning them).
long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void RunPage(benchmark::State& state, std::unique_ptr<TCVPage> (*build)(int)) {
  const auto page = build(static_cast<int>(state.range(0)));
  std::string html;
  // The heap that one put takes at its peak, its own output included.
  heapNow = heapPeak = std::size_t{1} << 40;
  counting = true;
  page->put(html);
  counting = false;
  const double peakMB = static_cast<double>(heapPeak - (std::size_t{1} << 40)) / 1e6;
  html.clear();
  html.shrink_to_fit();
  double perPut = 1e9;
  const long faultsBefore = MinorFaults();
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    html.clear();
    page->put(html);
    benchmark::DoNotOptimize(html.data());
    perPut = std::min(perPut, std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  }
  state.counters["faults_per_put"] =
      static_cast<double>(MinorFaults() - faultsBefore) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
  state.counters["fastest_ms"] = perPut * 1e3;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
  state.counters["html_bytes"] = static_cast<double>(html.size());
  state.counters["peak_MB"] = peakMB;
  const std::vector<std::string_view> pieces = Pieces(html);
  std::vector<TCVVisibleComponent*> leaves;
  CollectLeaves(*page, leaves);
  const double baseline = BaselineSeconds(pieces, {});
  const double floor = BaselineSeconds(pieces, leaves);
  state.counters["baseline_ms"] = baseline * 1e3;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["x_baseline"] = perPut / baseline;
  state.counters["x_floor"] = perPut / floor;
}

void BM_GridPage(benchmark::State& state) { RunPage(state, GridPage); }
void BM_NestedPanels(benchmark::State& state) { RunPage(state, NestedPage); }

void BM_Diagonal(benchmark::State& state) { RunPage(state, DiagonalPage); }
void BM_Staircase(benchmark::State& state) { RunPage(state, StaircasePage); }
void BM_Piles(benchmark::State& state) { RunPage(state, PilesPage); }

BENCHMARK(BM_GridPage)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NestedPanels)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Diagonal)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Staircase)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Piles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane

BENCHMARK_MAIN();

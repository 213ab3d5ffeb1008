// Reading stored forms against putting the pages read from them, and the other whole-tree
// work of the tool: freeing a tree and checking its layout. Each benchmark reports
// - `read_ms`: the fastest ReadForm of the page's stored form (the tree it builds freed
//   outside the time), `put_ms`: the fastest put of the page read, `x_put`: their ratio;
// - `free_ms`: the fastest destruction of a tree read from the form (the window owns every
//   component, the page is their parent);
// - `check_ms`: the fastest CheckLayout of the page (warnings built, not printed);
// - `bytes_per_component`: the heap a tree read from the form holds, malloc's header of each
//   block included, over its components; `blocks_per_component`: the heap blocks it holds;
// - `form_bytes`, `components`.
// Beside them, what a host or the designer does with many children of one container:
// - BM_MoveChildren: `move_ns`, moving each of a page's n text blocks into a panel in their
//   order, so that each leaves the page from the front, and back again, per move; `hand_ns`,
//   handing each to another owner in their order and back, per hand-over;
// - BM_PasteIntoMiddle: `paste_ms`, reading a fragment of n text blocks into the middle of a
//   page of n;
// - BM_TemplatesOfOne: `templates_ms`, making n templates that display one text block and
//   destroying them, first made first;
// - BM_FindEveryComponent: `find_ns`, each of a read page's n text blocks found by its name,
//   per lookup (`first_ns` in the first pass over a tree just read);
// - BM_TemplateChain: `chain_ms`, making n templates on a page each display the next, in
//   three orders (way 0: along the chain, 1: from its end, 2: pieces joined two by two).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Modules.h>
#include <corvane/runtime/FindComponent.h>
#include "heap_count.h"
#include "pages.h"
#include "timing.h"

namespace corvane::bench {

// Kept out of line so that instruction counts can be taken of them with callgrind's
// --toggle-collect.
[[gnu::noinline]] FormReadResult MeasuredRead(const std::string& text) { return ReadForm(text); }
[[gnu::noinline]] void MeasuredFree(std::unique_ptr<TComponent> tree) { tree.reset(); }
[[gnu::noinline]] std::size_t MeasuredCheck(const TControl& root) { return CheckLayout(root).size(); }

namespace {

// The stored form of a page as a host keeps it: inside its window, which owns every component.
std::string StoredForm(const TCVPage& page) { return "object Main: TForm\n" + WriteForm(page) + "end\n"; }

void RunReader(benchmark::State& state, PageBuilder build) {
  RegisterPackageComponents(CorvanePackage());
  const std::string text = StoredForm(*build(static_cast<int>(state.range(0))));
  double read = 1e9;
  for (auto _ : state) {
    const auto start = Clock::now();
    FormReadResult result = MeasuredRead(text);
    read = std::min(read, Seconds(start));
    state.PauseTiming();
    result.root.reset();
    state.ResumeTiming();
  }
  StartHeapCount();
  FormReadResult result = ReadForm(text);
  const HeapCount held = StopHeapCount();
  const double components = result.root->ComponentCount();
  state.counters["bytes_per_component"] =
      static_cast<double>(held.bytes + held.blocks * kMallocBlockHeader) / components;
  state.counters["blocks_per_component"] = static_cast<double>(held.blocks) / components;
  auto& page = dynamic_cast<TCVPage&>(*result.root->Components(0));
  std::string html;
  const double put = FastestSeconds([&] {
    html.clear();
    page.put(html);
    benchmark::DoNotOptimize(html.data());
  });
  std::unique_ptr<TComponent> tree;
  const double freeing = FastestSeconds([&] { MeasuredFree(std::move(tree)); }, 0.3,
                                        [&] { tree = ReadForm(text).root; });
  const double check = FastestSeconds([&] { benchmark::DoNotOptimize(MeasuredCheck(page)); });
  state.counters["read_ms"] = read * 1e3;
  state.counters["put_ms"] = put * 1e3;
  state.counters["x_put"] = read / put;
  state.counters["free_ms"] = freeing * 1e3;
  state.counters["check_ms"] = check * 1e3;
  state.counters["form_bytes"] = static_cast<double>(text.size());
  state.counters["components"] = components;
}

void BM_MoveChildren(benchmark::State& state) {
  RegisterPackageComponents(CorvanePackage());
  const auto page = GridPage(static_cast<int>(state.range(0)));
  auto* panel = page->New<TCVPanel>();
  panel->SetParent(page.get());
  const std::vector<TControl*> children(page->ControlList().begin(), page->ControlList().end() - 1);
  const double move = FastestSeconds([&] {
    for (TControl* child : children) child->SetParent(panel);
    for (TControl* child : children) child->SetParent(page.get());
  });
  state.counters["move_ns"] = move / static_cast<double>(2 * children.size()) * 1e9;
  TComponent other;
  const double hand = FastestSeconds([&] {
    for (TControl* child : children) other.InsertComponent(page->RemoveComponent(child));
    for (TControl* child : children) page->InsertComponent(other.RemoveComponent(child));
  });
  state.counters["hand_ns"] = hand / static_cast<double>(2 * children.size()) * 1e9;
  for (auto _ : state) benchmark::DoNotOptimize(move);
}

void BM_PasteIntoMiddle(benchmark::State& state) {
  RegisterPackageComponents(CorvanePackage());
  const int n = static_cast<int>(state.range(0));
  std::string fragment;
  const auto written = GridPage(n);
  for (const TControl* child : written->ControlList()) fragment += WriteForm(*child);
  for (std::size_t at = 0; (at = fragment.find("object String", at)) != std::string::npos;)
    fragment.replace(at, 13, "object Pasted");
  std::unique_ptr<TCVPage> page;
  const double paste = FastestSeconds([&] { ReadFormFragment(fragment, *page, *page, n / 2); }, 0.3,
                                      [&] { page = GridPage(n); });
  state.counters["paste_ms"] = paste * 1e3;
  for (auto _ : state) benchmark::DoNotOptimize(paste);
}

void BM_TemplatesOfOne(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto page = GridPage(1);
  auto* shown = static_cast<TCVVisibleComponent*>(page->Controls(0));
  std::vector<std::unique_ptr<TCVTemplate>> templates(static_cast<std::size_t>(n));
  const double made = FastestSeconds([&] {
    for (auto& t : templates) {
      t = std::make_unique<TCVTemplate>();
      t->SetDisplayedComponent(shown);
    }
    for (auto& t : templates) t.reset();
  });
  state.counters["templates_ms"] = made * 1e3;
  for (auto _ : state) benchmark::DoNotOptimize(made);
}

// n templates on a page, each made to display the next: in the order of the chain (way 0),
// from its end (1), or as pieces joined two by two, pairs into fours and so on (2).
// `chain_ms`: making the links, the page freed outside the time.
void BM_TemplateChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const auto way = state.range(1);
  std::vector<std::pair<int, int>> links; // template i displays template j
  if (way == 0)
    for (int i = 0; i + 1 < n; ++i) links.emplace_back(i, i + 1);
  else if (way == 1)
    for (int i = n - 2; i >= 0; --i) links.emplace_back(i, i + 1);
  else
    for (int length = 1; length < n; length *= 2)
      for (int i = length - 1; i + 1 < n; i += 2 * length) links.emplace_back(i, i + 1);
  std::unique_ptr<TCVPage> page;
  std::vector<TCVTemplate*> templates;
  const double made = FastestSeconds(
      [&] {
        for (const auto& [from, to] : links) templates[from]->SetDisplayedComponent(templates[to]);
      },
      0.3,
      [&] {
        page.reset(); // the last round's, freed outside the time
        page = std::make_unique<TCVPage>();
        templates.clear();
        for (int i = 0; i < n; ++i) {
          auto* t = page->New<TCVTemplate>();
          t->SetParent(page.get());
          t->SetBounds(10 + i % 100 * 30, 10 + i / 100 * 30, 20, 20);
          templates.push_back(t);
        }
      });
  state.counters["chain_ms"] = made * 1e3;
  state.counters["ns_per_link"] = made * 1e9 / static_cast<double>(links.size());
  for (auto _ : state) benchmark::DoNotOptimize(made);
}

// A host filling a read form: every one of the page's n text blocks found by its name.
// `first_ns`: per lookup of the first pass over a tree just read; `find_ns`: of the passes
// after it.
void BM_FindEveryComponent(benchmark::State& state) {
  RegisterPackageComponents(CorvanePackage());
  const std::string text = StoredForm(*GridPage(static_cast<int>(state.range(0))));
  FormReadResult form = ReadForm(text);
  std::vector<std::string> names;
  for (int i = 0; i < form.root->ComponentCount(); ++i) names.push_back(form.root->Components(i)->Name());
  auto findAll = [&] {
    for (const std::string& name : names) benchmark::DoNotOptimize(&FindComponentByName(*form.root, name));
  };
  const double first = FastestSeconds(findAll, 0.3, [&] { form = ReadForm(text); });
  const double found = FastestSeconds(findAll);
  state.counters["first_ns"] = first / static_cast<double>(names.size()) * 1e9;
  state.counters["find_ns"] = found / static_cast<double>(names.size()) * 1e9;
  for (auto _ : state) benchmark::DoNotOptimize(found);
}

void BM_ReadGridPage(benchmark::State& state) { RunReader(state, GridPage); }
void BM_ReadNestedPanels(benchmark::State& state) { RunReader(state, NestedPage); }
void BM_ReadFormControls(benchmark::State& state) { RunReader(state, FormControlsPage); }
// Piles of overlapping cards: the layout check's overlap test at its hardest.
void BM_ReadPiles(benchmark::State& state) { RunReader(state, PilesPage); }

BENCHMARK(BM_ReadGridPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadNestedPanels)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFormControls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveChildren)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplatesOfOne)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateChain)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2}})
    ->ArgNames({"n", "way"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEveryComponent)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoMiddle)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();

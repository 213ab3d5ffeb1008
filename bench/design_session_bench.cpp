// The design engine on a form of 1,000 components, measured against painting the same form
// the way `corvane paint` does (read, paint the whole picture, encode it as one PNG), timed in
// the same run. Each benchmark's own time is its task; it reports
// - `ms`: the fastest round of the task, in milliseconds;
// - `x_paint`: that over the fastest round of the `corvane paint` baseline;
// - `tiles`: the tiles the task sends (all of them for opening).
//
//   BM_OpenToFullSurface      read the form, paint it, encode every tile, list the warnings
//   BM_MoveToCorrectedTiles   move one component by a few pixels, encode the tiles that changed
//   BM_PropertyToTiles        change one component's font size, encode its tiles, warnings
//   BM_HistoryMemory          the heap 10,000 undo steps keep
//   BM_PollAfterLongHistory/h a poll after h components placed and taken away again, and
//                             the heap the session grew by
//
// On pages of n components (n = 1,000, 10,000, 100,000), what a command over many of them
// costs, each against one plain move of one component on the same page (`x_one`, which every
// command pays at least: the tree compared with the last report, the changed places painted
// and the warnings listed), so growth beyond n shows as a rising ratio:
//
//   BM_PlaceNamed/n           place one more component of the class every one of them has
//   BM_SelectHalf/n           the property rows of every other component
//   BM_PropertyHalf/n         a property of every other component set, undone, redone and
//                             reset to its default
//   BM_MoveHalf/n             every other component moved by 1 px, then undone and redone
//   BM_ReparentHalf/n         every other component moved into a panel, undone and redone
//   BM_DeleteHalf/n           every other component deleted, undone and redone
//   BM_PasteHalf/n            every other component copied and pasted (each renamed), undone
//   BM_DuplicateHalf/n        every other component duplicated
//   BM_DeleteAcrossPanels/n   every other component of n / 10 panels deleted, undone and redone
//
// Build in the release preset: build/release/bench/design_session_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <malloc.h>

#include <corvane/designer/DesignProperties.h>
#include <corvane/designer/DesignSession.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Modules.h>
#include <corvane/raster/TreePainter.h>
#include "scratch_folder.h"
#include "timing.h"

namespace corvane {
namespace {

using bench::Clock;
using bench::ScratchFolder;
using bench::FastestSeconds;
using bench::Seconds;

// A page of 1,600 x 1,200 holding 50 panels of 10 components each and 500 more beside them:
// 1,000 components of six kinds, in a grid, none overlapping.
std::string ThousandComponentForm() {
  RegisterPackageComponents(CorvanePackage());
  TForm window;
  window.SetName("Window");
  window.SetBounds(0, 0, 1600, 1200);
  const char* kinds[] = {"TCVString", "TCVTextInputField", "TCVCheckBox", "TCVSubmitButton", "TCVTemplate",
                         "TCVStandardComponent"};
  int count = 0;
  auto add = [&](const char* kind, TWinControl& parent, int left, int top, int width, int height) {
    auto* control = static_cast<TControl*>(window.InsertComponent(CreateComponentByName(kind)));
    control->SetName("C" + std::to_string(++count));
    control->SetParent(&parent);
    control->SetBounds(left, top, width, height);
    return control;
  };
  auto* page = static_cast<TWinControl*>(add("TCVPage", window, 0, 0, 1600, 1200));
  page->SetName("Page");
  count = 0; // the page is not one of the thousand
  for (int p = 0; p < 50; ++p) {
    auto* panel = static_cast<TWinControl*>(add("TCVPanel", *page, 10 + (p % 10) * 158, 10 + (p / 10) * 120, 150, 110));
    for (int i = 0; i < 9; ++i) add(kinds[i % 6], *panel, 5 + (i % 3) * 48, 5 + (i / 3) * 34, 44, 28);
  }
  for (int i = 0; i < 500; ++i) add(kinds[i % 6], *page, 10 + (i % 25) * 63, 620 + (i / 25) * 28, 58, 24);
  // Text blocks with a text, so that their font shows.
  for (int i = 0; i < window.ComponentCount(); ++i)
    if (TComponent* c = window.Components(i); c->GetClassInfo().name == std::string_view("TCVString"))
      WritePropertyValue(ResolvePropertyPath(*c, "Text"), std::vector<std::string>{"Label " + c->Name()});
  return WriteForm(window);
}

struct Fixture {
  ScratchFolder folder{"design-bench"};
  std::string path;
  double paintSeconds = 0;

  Fixture() {
    const std::string form = ThousandComponentForm();
    path = folder.Write("form.dfm", form);
    paintSeconds = FastestSeconds(
        [&] {
          auto root = ReadForm(form).root;
          benchmark::DoNotOptimize(PaintPicture(dynamic_cast<TControl&>(*root))->EncodePng());
        },
        1.0);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

std::size_t SendTiles(DesignSession& session, std::optional<std::uint64_t> since) {
  const DesignChanges changes = session.ChangesSince(since);
  std::size_t bytes = 0;
  for (const DesignTile& tile : changes.tiles) bytes += tile.png->size();
  benchmark::DoNotOptimize(bytes);
  return changes.tiles.size();
}

void Report(benchmark::State& state, double fastest, std::size_t tiles) {
  state.counters["ms"] = fastest * 1000;
  state.counters["x_paint"] = fastest / Shared().paintSeconds;
  state.counters["tiles"] = static_cast<double>(tiles);
}

void BM_OpenToFullSurface(benchmark::State& state) {
  Fixture& fixture = Shared();
  double fastest = 1e9;
  std::size_t tiles = 0;
  for (auto _ : state) {
    const auto round = Clock::now();
    auto session = DesignSession::Open(fixture.path);
    tiles = SendTiles(*session, std::nullopt);
    fastest = std::min(fastest, Seconds(round));
  }
  Report(state, fastest, tiles);
}
BENCHMARK(BM_OpenToFullSurface)->Unit(benchmark::kMillisecond)->MinTime(2);

// The fastest of the benchmark's rounds of `command` on a session of the form, each round
// sending the tiles that changed.
template <class F>
void TimeCommands(benchmark::State& state, DesignSession& session, F&& command) {
  double fastest = 1e9;
  std::size_t tiles = 0;
  int step = 0;
  for (auto _ : state) {
    const auto round = Clock::now();
    const std::uint64_t revision = session.Revision();
    command(++step);
    tiles = SendTiles(session, revision);
    benchmark::DoNotOptimize(session.Warnings().size());
    fastest = std::min(fastest, Seconds(round));
  }
  Report(state, fastest, tiles);
}

ComponentId Named(const DesignSession& session, std::string_view name) {
  for (ComponentId id : session.Order())
    if (session.Find(id)->Name() == name) return id;
  return 0;
}

// One check box of a panel in the middle moved back and forth by 5 pixels.
void BM_MoveToCorrectedTiles(benchmark::State& state) {
  auto session = DesignSession::Open(Shared().path);
  const ComponentId id = Named(*session, "C250");
  const DesignNode node = *session->Node(id);
  TimeCommands(state, *session, [&](int step) {
    const int d = step % 2 == 0 ? 0 : 5;
    session->Move({{id, node.left + d, node.top + d, node.width, node.height}});
  });
}
BENCHMARK(BM_MoveToCorrectedTiles)->Unit(benchmark::kMillisecond)->MinTime(2);

// One text block's font size between 2 and 4.
void BM_PropertyToTiles(benchmark::State& state) {
  auto session = DesignSession::Open(Shared().path);
  const ComponentId id = Named(*session, "C597");
  TimeCommands(state, *session, [&](int step) {
    session->SetProperty({id}, "Font.Size", std::int64_t{step % 2 == 0 ? 2 : 4});
  });
}
BENCHMARK(BM_PropertyToTiles)->Unit(benchmark::kMillisecond)->MinTime(2);

// The heap that undo keeps: 10,000 steps of moves and property edits among the 1,000
// components, in bytes per step (`bytes_per_step`) and in all (`kept_mb`).
void BM_HistoryMemory(benchmark::State& state) {
  for (auto _ : state) {
    auto session = DesignSession::Open(Shared().path);
    const std::vector<ComponentId> order = session->Order();
    const std::size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 10000; ++i) {
      const ComponentId id = order[2 + static_cast<std::size_t>(i * 7919) % (order.size() - 2)];
      const DesignNode node = *session->Node(id);
      if (i % 2 == 0)
        session->Move({{id, node.left + (i % 4 == 0 ? 1 : -1), node.top, node.width, node.height}});
      else
        session->SetProperty({id}, "Tag", std::int64_t{i});
    }
    const std::size_t after = mallinfo2().uordblks;
    state.counters["bytes_per_step"] = static_cast<double>(after - before) / 10000;
    state.counters["kept_mb"] = static_cast<double>(after - before) / (1 << 20);
  }
}
BENCHMARK(BM_HistoryMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// A long session on a new form: h times a text block placed on the page and the placing
// undone, so that h components the browser was told of went again while undo keeps nothing.
// `poll_us`: the fastest poll from the revision before the last placing (what a browser one
// command behind asks); `kept_kb`: what the session's heap grew by over the cycles.
void BM_PollAfterLongHistory(benchmark::State& state) {
  const int cycles = static_cast<int>(state.range(0));
  RegisterPackageComponents(CorvanePackage());
  ScratchFolder folder("design-history");
  auto session = DesignSession::Open(folder / "new.dfm");
  const std::size_t before = mallinfo2().uordblks;
  for (int i = 0; i < cycles; ++i) {
    session->Place("TCVString", {20 + i % 200, 20 + i % 100});
    session->Undo();
  }
  const std::size_t after = mallinfo2().uordblks;
  const std::uint64_t since = session->Revision() - 2;
  double fastest = 1e9;
  std::size_t removed = 0;
  for (auto _ : state)
    fastest = std::min(fastest, FastestSeconds([&] { removed = session->ChangesSince(since).removed.size(); }));
  state.counters["poll_us"] = fastest * 1e6;
  state.counters["removed"] = static_cast<double>(removed);
  state.counters["kept_kb"] = (static_cast<double>(after) - static_cast<double>(before)) / 1024;
}
BENCHMARK(BM_PollAfterLongHistory)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// --- Commands over many components ---------------------------------------------------------

// A component of class `kind` owned by `window`, named and placed into `parent`.
TControl* AddControl(TForm& window, const char* kind, TWinControl& parent, std::string name, int left, int top,
                     int width, int height) {
  auto* control = static_cast<TControl*>(window.InsertComponent(CreateComponentByName(kind)));
  control->SetName(std::move(name));
  control->SetParent(&parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// A page holding n raw-HTML blocks of 20 x 20 px in a square grid, 24 px apart, named as the
// designer names them (CVStandardComponent1, ...), and an empty panel below them.
std::string GridForm(int n) {
  RegisterPackageComponents(CorvanePackage());
  TForm window;
  window.SetName("Window");
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const int rows = (n + columns - 1) / columns;
  auto add = [&](const char* kind, TWinControl& parent, std::string name, int left, int top, int width, int height) {
    return AddControl(window, kind, parent, std::move(name), left, top, width, height);
  };
  const int width = columns * 24 + 8;
  const int height = rows * 24 + 8 + 64;
  window.SetBounds(0, 0, width, height);
  auto* page = static_cast<TWinControl*>(add("TCVPage", window, "Page", 0, 0, width, height));
  for (int i = 0; i < n; ++i)
    add("TCVStandardComponent", *page, "CVStandardComponent" + std::to_string(i + 1), 4 + (i % columns) * 24,
        4 + (i / columns) * 24, 20, 20);
  add("TCVPanel", *page, "Target", 4, rows * 24 + 8, 400, 56);
  return WriteForm(window);
}

// A page holding n / 10 panels in a square grid, each with 10 raw-HTML blocks of 20 x 20 px.
std::string PanelsForm(int n) {
  RegisterPackageComponents(CorvanePackage());
  TForm window;
  window.SetName("Window");
  const int panels = std::max(1, n / 10);
  const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(panels))));
  const int rows = (panels + columns - 1) / columns;
  auto add = [&](const char* kind, TWinControl& parent, std::string name, int left, int top, int width, int height) {
    return AddControl(window, kind, parent, std::move(name), left, top, width, height);
  };
  window.SetBounds(0, 0, columns * 116 + 8, rows * 52 + 8);
  auto* page = static_cast<TWinControl*>(add("TCVPage", window, "Page", 0, 0, columns * 116 + 8, rows * 52 + 8));
  int count = 0;
  for (int p = 0; p < panels; ++p) {
    auto* panel = static_cast<TWinControl*>(
        add("TCVPanel", *page, "CVPanel" + std::to_string(p + 1), 4 + (p % columns) * 116, 4 + (p / columns) * 52, 112, 48));
    for (int i = 0; i < 10; ++i)
      add("TCVStandardComponent", *panel, "CVStandardComponent" + std::to_string(++count), 1 + (i % 5) * 22,
          1 + (i / 5) * 22, 20, 20);
  }
  return WriteForm(window);
}

struct GridFixture {
  ScratchFolder folder{"design-grid"};
  std::string path;
  explicit GridFixture(int n, bool panels = false) : path(folder.Write("form.dfm", panels ? PanelsForm(n) : GridForm(n))) {}
};

// One session per size, opened once: opening 100,000 components takes seconds.
DesignSession& GridSession(int n) {
  static std::map<int, std::pair<std::unique_ptr<GridFixture>, std::unique_ptr<DesignSession>>> sessions;
  auto& entry = sessions[n];
  if (!entry.second) {
    entry.first = std::make_unique<GridFixture>(n);
    entry.second = DesignSession::Open(entry.first->path);
  }
  return *entry.second;
}

// The page's children, every other one, and the panel.
struct GridIds {
  std::vector<ComponentId> half;
  ComponentId page = 0, panel = 0, first = 0;
};

GridIds IdsOf(DesignSession& session) {
  GridIds ids;
  const ComponentId window = session.Order().front();
  for (ComponentId id : session.Order()) {
    const DesignNode node = *session.Node(id);
    if (node.parent == window) ids.page = id;
    if (node.className == "TCVPanel") ids.panel = id;
  }
  for (ComponentId id : session.Order()) {
    const DesignNode node = *session.Node(id);
    if (node.parent != ids.page || node.className != "TCVStandardComponent") continue;
    if (ids.first == 0) ids.first = id;
    if (node.index % 2 == 0) ids.half.push_back(id);
  }
  return ids;
}

double Time(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return Seconds(start);
}

// One component moved by a pixel and back: what any command costs on the page.
double OneMoveSeconds(DesignSession& session, ComponentId id) {
  const DesignNode node = *session.Node(id);
  double fastest = 1e9;
  for (int i = 0; i < 3; ++i) {
    fastest = std::min(fastest, Time([&] { session.Move({{id, node.left + 1, node.top, node.width, node.height}}); }));
    session.Undo();
  }
  return fastest;
}

// Runs the phases once per benchmark iteration and reports each in ms and over one move.
void Phases(benchmark::State& state, const std::vector<std::pair<const char*, std::function<void()>>>& phases) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const double one = OneMoveSeconds(session, IdsOf(session).first);
  std::vector<double> fastest(phases.size(), 1e9);
  for (auto _ : state)
    for (std::size_t i = 0; i < phases.size(); ++i) fastest[i] = std::min(fastest[i], Time(phases[i].second));
  for (std::size_t i = 0; i < phases.size(); ++i) {
    state.counters[std::string(phases[i].first) + "_ms"] = fastest[i] * 1000;
    state.counters[std::string("x_one_") + phases[i].first] = fastest[i] / one;
  }
  state.counters["one_ms"] = one * 1000;
}

void BM_PlaceNamed(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const DesignNode panel = *session.Node(IdsOf(session).panel);
  Phases(state, {{"place", [&] { session.Place("TCVStandardComponent", {panel.x + 300, panel.y + 10}); }},
                 {"undo", [&] { session.Undo(); }}});
}

void BM_SelectHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  Phases(state, {{"rows", [&] { benchmark::DoNotOptimize(session.Properties(ids.half)); }}});
}

void BM_PropertyHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  Phases(state, {{"set", [&] { session.SetProperty(ids.half, "Tag", std::int64_t{7}); }},
                 {"undo", [&] { session.Undo(); }},
                 {"redo", [&] { session.Redo(); }},
                 {"reset", [&] { session.ResetProperty(ids.half, "Tag"); }},
                 {"undo2", [&] { session.Undo(); }},
                 {"undo3", [&] { session.Undo(); }}});
}

void BM_MoveHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  std::vector<MoveItem> items;
  for (ComponentId id : ids.half) {
    const DesignNode node = *session.Node(id);
    items.push_back({id, node.left + 1, node.top, node.width, node.height});
  }
  Phases(state, {{"move", [&] { session.Move(items); }}, {"undo", [&] { session.Undo(); }},
                 {"redo", [&] { session.Redo(); }}, {"undo2", [&] { session.Undo(); }}});
}

void BM_ReparentHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  std::vector<MoveItem> items;
  for (std::size_t i = 0; i < ids.half.size(); ++i)
    items.push_back({ids.half[i], static_cast<int>(i % 16) * 24, static_cast<int>(i / 16 % 2) * 24, 20, 20});
  Phases(state, {{"move", [&] { session.Move(items, ids.panel); }}, {"undo", [&] { session.Undo(); }},
                 {"redo", [&] { session.Redo(); }}, {"undo2", [&] { session.Undo(); }}});
}

void BM_DeleteHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  Phases(state, {{"delete", [&] { session.Delete(ids.half); }}, {"undo", [&] { session.Undo(); }},
                 {"redo", [&] { session.Redo(); }}, {"undo2", [&] { session.Undo(); }}});
}

void BM_PasteHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  const std::string text = session.Copy(ids.half);
  Phases(state, {{"paste", [&] { session.Paste(text, ids.page); }}, {"undo", [&] { session.Undo(); }}});
}

void BM_DuplicateHalf(benchmark::State& state) {
  DesignSession& session = GridSession(static_cast<int>(state.range(0)));
  const GridIds ids = IdsOf(session);
  Phases(state, {{"duplicate", [&] { session.Duplicate(ids.half); }}, {"undo", [&] { session.Undo(); }}});
}

// Every other block of every panel deleted, undone and redone: the selection's components lie
// in n / 10 parents.
void BM_DeleteAcrossPanels(benchmark::State& state) {
  static std::map<int, std::pair<std::unique_ptr<GridFixture>, std::unique_ptr<DesignSession>>> sessions;
  const int n = static_cast<int>(state.range(0));
  auto& entry = sessions[n];
  if (!entry.second) {
    entry.first = std::make_unique<GridFixture>(n, true);
    entry.second = DesignSession::Open(entry.first->path);
  }
  DesignSession& session = *entry.second;
  std::vector<ComponentId> half;
  ComponentId first = 0;
  for (ComponentId id : session.Order()) {
    const DesignNode node = *session.Node(id);
    if (node.className != "TCVStandardComponent") continue;
    if (first == 0) first = id;
    if (node.index % 2 == 0) half.push_back(id);
  }
  const double one = OneMoveSeconds(session, first);
  double del = 1e9, undo = 1e9, redo = 1e9;
  for (auto _ : state) {
    del = std::min(del, Time([&] { session.Delete(half); }));
    undo = std::min(undo, Time([&] { session.Undo(); }));
    redo = std::min(redo, Time([&] { session.Redo(); }));
    session.Undo();
  }
  state.counters["delete_ms"] = del * 1000;
  state.counters["undo_ms"] = undo * 1000;
  state.counters["redo_ms"] = redo * 1000;
  state.counters["x_one_undo"] = undo / one;
  state.counters["one_ms"] = one * 1000;
}

void Sizes(benchmark::internal::Benchmark* b) {
  const char* largest = std::getenv("CORVANE_BENCH_LARGEST");
  const int top = largest ? std::atoi(largest) : 100000;
  for (int n = 1000; n <= top; n *= 10) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Iterations(1);
}

BENCHMARK(BM_PlaceNamed)->Apply(Sizes);
BENCHMARK(BM_SelectHalf)->Apply(Sizes);
BENCHMARK(BM_PropertyHalf)->Apply(Sizes);
BENCHMARK(BM_MoveHalf)->Apply(Sizes);
BENCHMARK(BM_ReparentHalf)->Apply(Sizes);
BENCHMARK(BM_DeleteHalf)->Apply(Sizes);
BENCHMARK(BM_PasteHalf)->Apply(Sizes);
BENCHMARK(BM_DuplicateHalf)->Apply(Sizes);
BENCHMARK(BM_DeleteAcrossPanels)->Apply(Sizes);

} // namespace
} // namespace corvane

BENCHMARK_MAIN();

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
//
// Build in the release preset: build/release/bench/design_session_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

#include <corvane/designer/DesignProperties.h>
#include <corvane/designer/DesignSession.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Modules.h>
#include <corvane/raster/TreePainter.h>
#include "timing.h"

namespace corvane {
namespace {

using bench::Clock;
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
  std::string path;
  double paintSeconds = 0;

  Fixture() {
    char name[] = "/tmp/design-bench-XXXXXX";
    const int fd = ::mkstemp(name);
    path = name;
    const std::string form = ThousandComponentForm();
    (void)!::write(fd, form.data(), form.size());
    ::close(fd);
    paintSeconds = FastestSeconds(
        [&] {
          auto root = ReadForm(form).root;
          benchmark::DoNotOptimize(PaintPicture(dynamic_cast<TControl&>(*root))->EncodePng());
        },
        1.0);
  }
  ~Fixture() { std::remove(path.c_str()); }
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

} // namespace
} // namespace corvane

BENCHMARK_MAIN();

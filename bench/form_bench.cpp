// A fresh component tree per request, two ways: reading the stored form again, or copying
// the tree read from it once (CopyComponentTree). The benchmark's own time is the copy,
// destroying it included; in the same run it also times the fastest read (destroying the tree
// included) and the fastest put of the form's page, and reports
// - `copy_us`, `read_us`, `put_us`: the fastest copy, read and put, in microseconds;
// - `x_read`: `read_us` over `copy_us`, how many copies cost one read;
// - `components`: the components of the form.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/fidelity/GeneratedForms.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/ComponentCopy.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Modules.h>
#include "timing.h"

namespace corvane {
namespace {

using bench::Clock;
using bench::FastestSeconds;
using bench::Seconds;

std::string ExampleForm(const char* name) {
  std::ifstream in(std::string(CORVANE_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read the example ") + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TCVPage* FirstPage(const TComponent& root) {
  for (int i = 0; i < root.ComponentCount(); ++i)
    if (auto* page = dynamic_cast<TCVPage*>(root.Components(i))) return page;
  return nullptr;
}

void RunForm(benchmark::State& state, const std::string& text) {
  RegisterPackageComponents(CorvanePackage());
  const FormReadResult form = ReadForm(text);
  double copy = 1e9;
  for (auto _ : state) {
    const auto begin = Clock::now();
    std::unique_ptr<TComponent> tree = CopyComponentTree(*form.root);
    benchmark::DoNotOptimize(tree.get());
    tree.reset();
    copy = std::min(copy, Seconds(begin));
  }
  const double read = FastestSeconds([&] {
    FormReadResult again = ReadForm(text);
    benchmark::DoNotOptimize(again.root.get());
  });
  TCVPage* page = FirstPage(*form.root);
  std::string html;
  const double put = page ? FastestSeconds([&] {
    page->put(html);
    benchmark::DoNotOptimize(html.data());
  })
                          : 0;
  state.counters["copy_us"] = copy * 1e6;
  state.counters["read_us"] = read * 1e6;
  state.counters["put_us"] = put * 1e6;
  state.counters["x_read"] = read / copy;
  state.counters["components"] = form.root->ComponentCount();
}

void BM_GuestBook(benchmark::State& state) { RunForm(state, ExampleForm("guestbook.dfm")); }
void BM_Product(benchmark::State& state) { RunForm(state, ExampleForm("product.dfm")); }
void BM_Shop(benchmark::State& state) { RunForm(state, ExampleForm("shop/shop.dfm")); }
// A generated page with components of every kind, as stored by the form writer.
void BM_Generated(benchmark::State& state) {
  RunForm(state, WriteForm(*GenerateForm(static_cast<std::uint32_t>(state.range(0))).host));
}

BENCHMARK(BM_GuestBook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Product)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Generated)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace corvane

BENCHMARK_MAIN();

// A posted form taken back into its controls (ApplySubmission): a drop-down list of n
// options, n check boxes of one name and 100 text fields of one name, and a request that
// sends n values under each name, matching none. A request decides how many values it sends,
// so the time should grow with the values and the controls, not with their product.
// Reports `ms`, the fastest application, and `ns_per_value` over the 3n values sent.
//
// Build in the release preset: build/release/bench/submission_bench

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/Form.h>
#include <corvane/runtime/Submission.h>
#include "timing.h"

namespace corvane::bench {
namespace {

struct OrderForm {
  TForm window;
  TCVForm* form = window.New<TCVForm>();

  explicit OrderForm(int n) {
    form->SetParent(&window);
    auto* size = Add<TCVDropDownlist>("size");
    for (int i = 0; i < n; ++i) size->GetOptions().Add("o" + std::to_string(i) + "=Option " + std::to_string(i));
    for (int i = 0; i < n; ++i) Add<TCVCheckBox>("tag")->SetValue("t" + std::to_string(i));
    for (int i = 0; i < 100; ++i) Add<TCVTextInputField>("line");
  }

  template <class T>
  T* Add(const char* fieldName) {
    T* control = window.New<T>();
    control->SetParent(form);
    control->SetBounds(10, 10 + 30 * form->ControlCount(), 100, 25);
    control->SetFieldName(fieldName);
    return control;
  }
};

void BM_ApplySubmission(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  OrderForm order(n);
  SubmittedFields fields;
  for (const char* name : {"size", "tag", "line"})
    for (int i = 0; i < n; ++i) fields.emplace_back(name, "x" + std::to_string(i));
  double fastest = 0;
  for (auto _ : state)
    fastest = FastestSeconds([&] { benchmark::DoNotOptimize(ApplySubmission(order.window, fields)); }, 0.3);
  state.counters["ms"] = fastest * 1000;
  state.counters["ns_per_value"] = fastest * 1e9 / (3.0 * n);
}
BENCHMARK(BM_ApplySubmission)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();

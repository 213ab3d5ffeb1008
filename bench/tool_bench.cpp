// The tool over many forms: `corvane html` of n small forms into a folder, run again once the
// folder holds the outputs of the first run, as a build does that writes a site's pages
// anew. Reports `ms`, the fastest second run, and `us_per_form`.
//
// Build in the release preset: build/release/bench/tool_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Tool.h"
#include "scratch_folder.h"
#include "timing.h"

namespace corvane::cli {
void AddHtmlCommand(Tool& tool);
} // namespace corvane::cli

namespace corvane::bench {
namespace {

constexpr const char* kForm =
    "object Window: TForm\n"
    "  object Page: TCVPage\n"
    "    Width = 200\n"
    "    Height = 100\n"
    "    object Title: TCVString\n"
    "      Left = 10\n"
    "      Top = 10\n"
    "      Width = 100\n"
    "      Height = 20\n"
    "    end\n"
    "  end\n"
    "end\n";

int RunHtml(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"corvane", "html"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  cli::Tool tool;
  cli::AddHtmlCommand(tool);
  return tool.Run(static_cast<int>(argv.size()), argv.data());
}

void BM_HtmlOfManyForms(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  namespace fs = std::filesystem;
  const ScratchFolder scratch("tool-bench");
  const fs::path& folder = scratch.Path();
  std::vector<std::string> arguments;
  for (int i = 0; i < n; ++i) {
    const fs::path form = folder / ("page" + std::to_string(i) + ".dfm");
    std::ofstream(form) << kForm;
    arguments.push_back(form.string());
  }
  fs::create_directory(folder / "site");
  arguments.push_back("-o");
  arguments.push_back((folder / "site").string() + "/");
  RunHtml(arguments); // the outputs are there from now on
  double fastest = 0;
  for (auto _ : state) fastest = FastestSeconds([&] { benchmark::DoNotOptimize(RunHtml(arguments)); }, 0.3);
  state.counters["ms"] = fastest * 1000;
  state.counters["us_per_form"] = fastest * 1e6 / n;
}
BENCHMARK(BM_HtmlOfManyForms)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace corvane::bench

BENCHMARK_MAIN();

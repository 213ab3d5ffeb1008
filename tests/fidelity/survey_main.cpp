// fidelity_survey [--forms N] [--seed FIRST] [--tolerance PX] [--browser PATH] [FORM.dfm ...]
//
// Measures the stored forms given and N generated forms of each kind (seeds FIRST, FIRST + 1,
// ...) in headless Chromium, in the default and the fidelity profile, and prints the figures
// as two Markdown tables: the components' cells, and their visible elements.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "survey.h"

using namespace corvane;

namespace {

// For example, 95 of 100 becomes "95 (95.0 %)".
std::string Within(std::size_t part, std::size_t whole) {
  return std::to_string(part) + " (" + Percent(part, whole) + ")";
}

// The default profile comes first, as the "default / fidelity" in both table headings says.
std::string Drifts(double plain, double fidelity) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f / %.1f px", plain, fidelity);
  return text;
}

// The six fields must stay in step with the first heading that main prints. Both profiles' shares
// are taken of the same component total.
std::string CellRow(const std::string& set, std::size_t forms, const SurveyCounts& c) {
  return "| " + set + " | " + std::to_string(forms) + " | " + std::to_string(c.components) + " | " +
         Within(c.plain.cellsWithin, c.components) + " | " + Within(c.fidelity.cellsWithin, c.components) + " | " +
         Drifts(c.plain.maxCellDrift, c.fidelity.maxCellDrift) + " |";
}

// Unlike the cells, each profile has its own element total, so each share is taken of its own and
// both totals get a column.
std::string ElementRow(const std::string& set, const SurveyCounts& c) {
  return "| " + set + " | " + std::to_string(c.plain.elements) + " | " +
         Within(c.plain.elementsWithin, c.plain.elements) + " | " + std::to_string(c.fidelity.elements) + " | " +
         Within(c.fidelity.elementsWithin, c.fidelity.elements) + " | " +
         Drifts(c.plain.maxElementDrift, c.fidelity.maxElementDrift) + " |";
}

} // namespace

// Options and file names may come in any order; an argument that matches no option is taken as a
// form to read. The exit status is 0 on success, 1 when a survey fails with a FidelityError and 2
// when an option lacks its value.
int main(int argc, char** argv) {
  std::uint32_t forms = 100, seed = 1;
  double tolerance = 1.0;
  FidelityOptions options;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the argument after the current option. It captures i by reference and advances it, so
    // the loop does not see the value again as a file name; it must therefore be called just once
    // per option.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "fidelity_survey: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--forms") forms = static_cast<std::uint32_t>(std::stoul(value()));
    else if (a == "--seed") seed = static_cast<std::uint32_t>(std::stoul(value()));
    else if (a == "--tolerance") tolerance = std::stod(value());
    else if (a == "--browser") options.browser = value();
    else files.push_back(a);
  }
  try {
    // Each entry holds the row's name, its number of forms and its counts. The rows are gathered
    // first and printed after every survey is done, so a failure leaves no half-written table on
    // standard output.
    std::vector<std::pair<std::string, std::pair<std::size_t, SurveyCounts>>> sets;
    SurveyCounts examples;
    for (const std::string& file : files) {
      const SurveyCounts c = SurveyStoredForm(file, options, tolerance);
      sets.push_back({std::filesystem::path(file).filename().string(), {1, c}});
      examples.Add(c);
    }
    // With a single file, the total would only repeat that file's row.
    if (files.size() > 1) sets.push_back({"all examples", {files.size(), examples}});
    // Zero turns the generated sets off. The label below relies on at least one form: seed 1 with
    // 100 forms reads "seeds 1 to 100", while none would read "seeds 1 to 0".
    if (forms > 0) {
      const std::string seeds = "seeds " + std::to_string(seed) + " to " + std::to_string(seed + forms - 1);
      // Both kinds run over the same seeds, so one label serves the two rows.
      for (auto [content, name] : {std::pair{GeneratedContent::Plain, "generated"},
                                   std::pair{GeneratedContent::Realistic, "realistic"}})
        sets.push_back({std::string(name) + ", " + seeds,
                        {forms, SurveyGeneratedForms(seed, forms, content, options, tolerance)}});
    }
    // The tolerance is printed as given, so the heading states the limit the figures were counted
    // with.
    std::cout << "| Forms | Count | Components | Cells within " << tolerance << " px, default | Fidelity"
              << " | Largest cell drift (default / fidelity) |\n|---|---:|---:|---:|---:|---:|\n";
    for (const auto& [name, set] : sets) std::cout << CellRow(name, set.first, set.second) << "\n";
    std::cout << "\n| Forms | Visible elements, default | Within " << tolerance
              << " px | Visible elements, fidelity | Within " << tolerance
              << " px | Largest element drift (default / fidelity) |\n|---|---:|---:|---:|---:|---:|\n";
    for (const auto& [name, set] : sets) std::cout << ElementRow(name, set.second) << "\n";
  } catch (const FidelityError& e) {
    std::cerr << "fidelity_survey: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

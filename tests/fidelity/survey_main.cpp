// fidelity_survey [--forms N] [--seed FIRST] [--tolerance PX] [--browser PATH] [FORM.dfm ...]
//
// Measures the stored forms given and N generated forms (seeds FIRST, FIRST + 1, ...) in
// headless Chromium, in the default and the fidelity profile, and prints the figures as a
// Markdown table.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "survey.h"

using namespace corvane;

namespace {

std::string Row(const std::string& set, std::size_t forms, const SurveyCounts& c) {
  char drift[64];
  std::snprintf(drift, sizeof drift, "%.1f / %.1f", c.defaultMaxDrift, c.fidelityMaxDrift);
  return "| " + set + " | " + std::to_string(forms) + " | " + std::to_string(c.components) + " | " +
         std::to_string(c.defaultWithin) + " (" + Percent(c.defaultWithin, c.components) + ") | " +
         std::to_string(c.fidelityWithin) + " (" + Percent(c.fidelityWithin, c.components) + ") | " + drift + " px |";
}

} // namespace

int main(int argc, char** argv) {
  std::uint32_t forms = 100, seed = 1;
  double tolerance = 1.0;
  FidelityOptions options;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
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
    std::cout << "| Forms | Count | Components | Default profile within " << tolerance
              << " px | Fidelity profile within " << tolerance << " px | Largest drift (default / fidelity) |\n"
              << "|---|---:|---:|---:|---:|---:|\n";
    SurveyCounts examples;
    for (const std::string& file : files) {
      const SurveyCounts c = SurveyStoredForm(file, options, tolerance);
      std::cout << Row(std::filesystem::path(file).filename().string(), 1, c) << "\n";
      examples.components += c.components;
      examples.defaultWithin += c.defaultWithin;
      examples.fidelityWithin += c.fidelityWithin;
      examples.defaultMaxDrift = std::max(examples.defaultMaxDrift, c.defaultMaxDrift);
      examples.fidelityMaxDrift = std::max(examples.fidelityMaxDrift, c.fidelityMaxDrift);
    }
    if (files.size() > 1) std::cout << Row("all examples", files.size(), examples) << "\n";
    if (forms > 0) {
      const SurveyCounts c = SurveyGeneratedForms(seed, forms, options, tolerance);
      std::cout << Row("generated, seeds " + std::to_string(seed) + " to " + std::to_string(seed + forms - 1), forms, c)
                << "\n";
    }
  } catch (const FidelityError& e) {
    std::cerr << "fidelity_survey: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

#pragma once
// The fidelity survey: how many components land within the tolerance of their design
// rectangle, in the default profile and in the fidelity profile, over the example forms and
// a seeded set of generated ones. The figures of docs/FIDELITY.md come from here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <corvane/fidelity/FidelityMeasure.h>

namespace corvane {

struct SurveyCounts {
  std::size_t components = 0;
  std::size_t defaultWithin = 0;
  std::size_t fidelityWithin = 0;
  double defaultMaxDrift = 0; // among the components that were written and found
  double fidelityMaxDrift = 0;
};

// Measures every page in both profiles (in batches, one browser run each) and counts.
SurveyCounts SurveyPages(const std::vector<TCVCustomContainer*>& pages, const FidelityOptions& options,
                         double tolerance);

// The generated forms of seeds first .. first + count - 1.
SurveyCounts SurveyGeneratedForms(std::uint32_t first, std::uint32_t count, const FidelityOptions& options,
                                  double tolerance);

// One stored form, read with every class registered; the container the html command writes.
SurveyCounts SurveyStoredForm(const std::string& path, const FidelityOptions& options, double tolerance);

std::string Percent(std::size_t part, std::size_t whole);

} // namespace corvane

#pragma once
// The fidelity survey: how many components' cells and visible elements land within the
// tolerance of their design rectangles, in the default profile and in the fidelity profile,
// over the example forms and seeded sets of generated ones. The figures of docs/FIDELITY.md
// come from here.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <corvane/fidelity/FidelityMeasure.h>
#include <corvane/fidelity/GeneratedForms.h>

namespace corvane {

// One profile's figures.
struct ProfileCounts {
  std::size_t cellsWithin = 0;
  std::size_t elements = 0; // that show something, or should and are not written
  std::size_t elementsWithin = 0;
  double maxCellDrift = 0; // among the components that were written and found
  double maxElementDrift = 0;

  void Add(const ProfileCounts& other);
};

struct SurveyCounts {
  std::size_t components = 0;
  ProfileCounts plain;    // the default profile
  ProfileCounts fidelity; // the fidelity profile

  void Add(const SurveyCounts& other);
};

// Measures every page in both profiles (in batches, one browser run each) and counts.
SurveyCounts SurveyPages(const std::vector<TCVCustomContainer*>& pages, const FidelityOptions& options,
                         double tolerance);

// The generated forms of seeds first .. first + count - 1, of either kind (GeneratedForms.h).
SurveyCounts SurveyGeneratedForms(std::uint32_t first, std::uint32_t count, GeneratedContent content,
                                  const FidelityOptions& options, double tolerance);

// One stored form, read with every class registered; the container the html command writes.
SurveyCounts SurveyStoredForm(const std::string& path, const FidelityOptions& options, double tolerance);

std::string Percent(std::size_t part, std::size_t whole);

} // namespace corvane

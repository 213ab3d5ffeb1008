/*
 * Measures pages in a browser and tallies how far cells and visible elements land from their
 * design. Generated and stored forms are both reduced to a list of page pointers for SurveyPages,
 * which plans each page once per profile, measures a batch of plans in one run and counts the
 * results. The owners of the pages stay in the calling function until that survey returns, as only
 * raw pointers are passed on.
 */
#include "survey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Diagnostics.h"
#include "ToolIO.h"
#include <corvane/fidelity/GeneratedForms.h>
#include <corvane/platform/Controls.h>

namespace corvane {

namespace {

// Pages of one browser run (each measured in both profiles, so twice as many frames).
constexpr std::size_t kPagesPerRun = 10;

// Adds to what counts already holds, so one object can collect many plans. An infinite drift
// misses the tolerance and lowers the share, but is kept out of the maximum, which it would
// otherwise swamp.
void Count(const MeasurementPlan& plan, double tolerance, ProfileCounts& counts) {
  for (const MeasuredCell& cell : plan.cells) {
    const double drift = DriftOf(cell);
    if (drift <= tolerance) ++counts.cellsWithin;
    if (!std::isinf(drift)) counts.maxCellDrift = std::max(counts.maxCellDrift, drift);
    const std::optional<double> element = ElementDriftOf(cell);
    // A cell without an element drift is left out of the element total as well, so it does not
    // lower the share.
    if (!element) continue;
    ++counts.elements;
    if (*element <= tolerance) ++counts.elementsWithin;
    if (!std::isinf(*element)) counts.maxElementDrift = std::max(counts.maxElementDrift, *element);
  }
}

} // namespace

SurveyCounts SurveyPages(const std::vector<TCVCustomContainer*>& pages, const FidelityOptions& options,
                         double tolerance) {
  SurveyCounts counts;
  for (std::size_t start = 0; start < pages.size(); start += kPagesPerRun) {
    // The last batch may be short: 25 pages give batches of 10, 10 and 5. No pages means no
    // browser run and all-zero counts.
    const std::size_t end = std::min(pages.size(), start + kPagesPerRun);
    std::vector<MeasurementPlan> defaults, fidelity;
    defaults.reserve(end - start);
    fidelity.reserve(end - start);
    for (std::size_t i = start; i < end; ++i) {
      // Both plans need the page switched, so its own setting is read first and put back
      // afterwards.
      const TCVOutputProfile chosen = pages[i]->OutputProfile();
      pages[i]->SetOutputProfile(TCVOutputProfile::opDefault);
      defaults.push_back(PlanMeasurement(*pages[i]));
      pages[i]->SetOutputProfile(TCVOutputProfile::opFidelity);
      fidelity.push_back(PlanMeasurement(*pages[i]));
      pages[i]->SetOutputProfile(chosen);
    }
    // The pointers are taken once both vectors are filled; neither changes size again before the
    // counting below reads the same plans.
    std::vector<MeasurementPlan*> all;
    for (auto& p : defaults) all.push_back(&p);
    for (auto& p : fidelity) all.push_back(&p);
    MeasureInBrowser(all, options);
    for (const auto& p : defaults) {
      // Taken from the default plans alone, since adding the fidelity plans would count the pages
      // twice. This one total is the whole for both profiles' cell shares.
      counts.components += p.cells.size();
      Count(p, tolerance, counts.plain);
    }
    for (const auto& p : fidelity) Count(p, tolerance, counts.fidelity);
  }
  return counts;
}

// Counts add up, but the drifts are maxima and combine as such. Adding a default-constructed
// object changes nothing.
void ProfileCounts::Add(const ProfileCounts& other) {
  cellsWithin += other.cellsWithin;
  elements += other.elements;
  elementsWithin += other.elementsWithin;
  maxCellDrift = std::max(maxCellDrift, other.maxCellDrift);
  maxElementDrift = std::max(maxElementDrift, other.maxElementDrift);
}

void SurveyCounts::Add(const SurveyCounts& other) {
  components += other.components;
  plain.Add(other.plain);
  fidelity.Add(other.fidelity);
}

SurveyCounts SurveyGeneratedForms(std::uint32_t first, std::uint32_t count, GeneratedContent content,
                                  const FidelityOptions& options, double tolerance) {
  std::vector<GeneratedForm> forms;
  std::vector<TCVCustomContainer*> pages;
  // The forms vector must live as long as the page pointers are in use, which is why it is filled
  // alongside them rather than dropping each form after its turn.
  for (std::uint32_t i = 0; i < count; ++i) {
    forms.push_back(GenerateForm(first + i, content));
    pages.push_back(forms.back().page);
  }
  return SurveyPages(pages, options, tolerance);
}

SurveyCounts SurveyStoredForm(const std::string& path, const FidelityOptions& options, double tolerance) {
  std::optional<cli::LoadedForm> form = cli::LoadForm(path);
  // Called ahead of the check, so it also runs when the load failed and the exception follows.
  cli::FlushMessages();
  if (!form) throw FidelityError("cannot read " + path);
  const std::unique_ptr<TComponent>& root = form->root;
  TCVCustomContainer* page = dynamic_cast<TCVCustomContainer*>(root.get());
  // If the root is not itself a container, its first direct child that is one gets used; deeper
  // levels are not searched. A failed cast resets page to null, so a loop that finds nothing ends
  // in the exception below.
  if (auto* window = dynamic_cast<TWinControl*>(root.get()); page == nullptr && window != nullptr)
    for (TControl* child : window->ControlList())
      if ((page = dynamic_cast<TCVCustomContainer*>(child)) != nullptr) break;
  if (page == nullptr) throw FidelityError(path + " holds no page");
  return SurveyPages({page}, options, tolerance);
}

std::string Percent(std::size_t part, std::size_t whole) {
  char buf[32];
  // An empty whole gives 0.0 instead of dividing by zero. The casts avoid integer division: 1 of 3
  // prints as 33.3 %.
  std::snprintf(buf, sizeof buf, "%.1f %%", whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return buf;
}

} // namespace corvane

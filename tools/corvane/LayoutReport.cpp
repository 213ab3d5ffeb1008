/*
 * Runs the library's layout check over a loaded form, collecting the warnings or reporting them
 * one by one, and switches containers to a named output profile. Both check functions give an
 * empty result for a root that is no TControl, and both lend the check a reference to the form's
 * own position map. The two profile functions look the name up first and change nothing when it is
 * unknown.
 */
#include "LayoutReport.h"

#include <functional>

#include "Diagnostics.h"
#include <corvane/fidelity/OutputProfileChoice.h>
#include <corvane/layout/CVContainer.h>
#include <corvane/platform/Controls.h>

namespace corvane::cli {

std::vector<LayoutWarning> LayoutWarningsOf(const LoadedForm& form) {
  auto* control = dynamic_cast<const TControl*>(form.root.get());
  if (control == nullptr) return {};
  return CheckLayout(*control, {.locate = std::cref(form.Positions())}); // not a copy of the map
}

std::size_t ReportLayoutWarnings(const LoadedForm& form) {
  auto* control = dynamic_cast<const TControl*>(form.root.get());
  if (control == nullptr) return 0;
  // Each warning goes to the report as it is found, without a list of them first.
  std::size_t count = 0;
  CheckLayout(
      *control,
      [&](const LayoutWarning& w) {
        Report(FromLayoutWarning(w, form.name));
        ++count;
      },
      {.locate = std::cref(form.Positions())});
  return count;
}

bool ChooseFormOutputProfile(TComponent& root, const std::string& profile) {
  const std::optional<TCVOutputProfile> chosen = OutputProfileNamed(profile);
  if (!chosen) return false;
  if (auto* container = dynamic_cast<TCVCustomContainer*>(&root)) {
    container->SetOutputProfile(*chosen);
  } else if (auto* window = dynamic_cast<TWinControl*>(&root)) {
    for (TControl* child : window->ControlList())
      if (auto* container = dynamic_cast<TCVCustomContainer*>(child)) container->SetOutputProfile(*chosen);
  }
  // True says that the name was known, even when no container was there to take the profile.
  return true;
}

bool ChooseOutputProfile(TComponent& target, const std::string& profile) {
  const std::optional<TCVOutputProfile> chosen = OutputProfileNamed(profile);
  if (!chosen) return false;
  if (auto* control = dynamic_cast<TControl*>(&target))
    if (TCVCustomContainer* container = NearestContainer(*control)) container->SetOutputProfile(*chosen);
  return true;
}

} // namespace corvane::cli

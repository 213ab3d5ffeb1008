#pragma once
// The layout warnings of a stored form, as `check` and `fidelity` report them.

#include <string>
#include <vector>

#include "ToolIO.h"
#include <corvane/fidelity/LayoutWarnings.h>

namespace corvane::cli {

// The layout warnings of the whole form, each with its component's line in the form.
std::vector<LayoutWarning> LayoutWarningsOf(const LoadedForm& form);

// Reports each warning ("FILE:LINE:COL: warning: NAME (CLASS): ... [code]") and gives how
// many.
std::size_t ReportLayoutWarnings(const LoadedForm& form);

// Chooses the output profile named "default" or "fidelity" for `target`: on the target when
// it is a container, else on the container it stands in. Gives false for another name.
bool ChooseOutputProfile(TComponent& target, const std::string& profile);

// The same for the whole form: on the root when it is a container, else on every container
// placed in the host window.
bool ChooseFormOutputProfile(TComponent& root, const std::string& profile);

} // namespace corvane::cli

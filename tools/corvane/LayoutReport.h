#pragma once
// The layout warnings of a stored form, as `check` and `fidelity` report them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/platform/Component.h>

namespace corvane::cli {

struct LoadedForm {
  std::unique_ptr<TComponent> root;
  std::string name;   // as messages name the file
  std::string source; // its bytes, for the positions of its objects
};

// Reads a form like LoadForm and keeps its bytes; reports its errors and warnings and gives
// nothing on an error.
std::optional<LoadedForm> LoadFormWithSource(const std::string& path);

// The layout warnings of the whole form, each with its component's line in the form.
std::vector<LayoutWarning> LayoutWarningsOf(const LoadedForm& form);

// Writes each warning on standard error as "FILE:LINE:COL: warning: ..." and gives how many.
std::size_t ReportLayoutWarnings(const LoadedForm& form);

// Chooses the output profile named "default" or "fidelity" for `target`: on the target when
// it is a container, else on the container it stands in. Gives false for another name.
bool ChooseOutputProfile(TComponent& target, const std::string& profile);

// The same for the whole form: on the root when it is a container, else on every container
// placed in the host window.
bool ChooseFormOutputProfile(TComponent& root, const std::string& profile);

} // namespace corvane::cli

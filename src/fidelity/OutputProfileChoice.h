#pragma once
// Choosing the output profile of one component's HTML by name, as `corvane html` and the
// designer's preview do. The choice is made on the nearest container, the component itself
// included, so that the component and all it holds write in that profile.

#include <optional>
#include <string_view>

#include <corvane/layout/CVContainer.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

// "default" or "fidelity"; nothing for another name.
std::optional<TCVOutputProfile> OutputProfileNamed(std::string_view name);

// The container whose choice of profile `control` writes in: the control itself when it is a
// container, else its nearest ancestor that is; null when none is (a host window).
TCVCustomContainer* NearestContainer(TControl& control);

} // namespace corvane

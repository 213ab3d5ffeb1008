#pragma once
// The output profile: which HTML the components write.
//
// The default profile is the plain HTML 3.2 layout and never changes. The fidelity profile,
// chosen by a host program for a page (or any container) with SetOutputProfile, keeps every
// component where it was placed in today's browsers: the layout table keeps its column
// widths (fixed table layout, as wide as its columns), each child's content stands in a box
// of its cell's size that clips what does not fit, form controls are sized to their box and
// images are always written with their size. A put resolves the profile once, where it starts
// (PutContextOf), and hands it down in its TCVPutContext; OutputProfileOf(*this) gives the
// same answer for a single component: the choice of its nearest container that made one.

#include <string>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/Controls.h>

namespace corvane {

// The profile that `control` writes in: the choice of the nearest container, the control
// itself included, that made one; opDefault when none did.
TCVOutputProfile OutputProfileOf(const TControl& control);
// The context of a put that starts at `control`: its profile, as OutputProfileOf gives it.
TCVPutContext PutContextOf(const TControl& control);

// The style a form control of the fidelity profile carries inside its tag to stand where the
// design surface shows it (TCVVisibleComponent::DesignPlace): filling its box,
// ' STYLE="width:120px;height:25px;margin:0;box-sizing:border-box"' for a 120 x 25 control, or
// at its figure, ' STYLE="width:13px;height:13px;margin:2px 0 0 2px;box-sizing:border-box"'
// for a check box's square at 2,2. Empty in the default profile.
std::string FidelityElementStyle(const TCVVisibleComponent& component);
// The same style for a component written in `profile`, appended to `out`.
void AppendFidelityElementStyle(HtmlOut& out, const TCVVisibleComponent& component, TCVOutputProfile profile);

} // namespace corvane

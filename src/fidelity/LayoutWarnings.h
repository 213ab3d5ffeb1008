#pragma once
// Layout warnings: the places where a browser will not show a component where it was placed,
// found from the component tree alone. A warning never changes the output.
//
//   auto warnings = CheckLayout(page);
//   for (const LayoutWarning& w : warnings) std::cerr << w.Text("menu.dfm") << "\n";
//   // menu.dfm:14:3: warning: Name (TCVTextInputField): about 145 x 21 px in a browser,
//   //   larger than its box of 120 x 25 [control-size]

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <corvane/core/CVComponent.h>
#include <corvane/platform/FormError.h>

namespace corvane {

enum class LayoutWarningKind {
  Overlap,          // two siblings share cells: one may be lost, the spans collide
  PastEdge,         // a child reaches past its container's right or bottom edge
  NotWritten,       // the layout leaves a child out: no area, or it starts beyond the edge
  Moved,            // the layout writes a child somewhere else than placed (a page at 0)
  UnclosedElement,  // a <SCRIPT>, <STYLE>, comment ... opened and never closed
  AttributeEndsTag, // a property value that ends its attribute or its tag early
  SnippetLines,     // a snippet that adds lines inside a table or a cell
  ImageSize,        // an image written without WIDTH and HEIGHT
  ControlSize,      // a form control larger in a browser than its box
  TextSize,         // text larger than its box
};

// The short name that a warning line ends with: "overlap", "past-edge", ...
std::string_view LayoutWarningCode(LayoutWarningKind kind);

struct LayoutWarning {
  LayoutWarningKind kind = LayoutWarningKind::Overlap;
  const TCVComponent* component = nullptr;
  std::string name;      // the component's Name
  std::string className; // its class, TCVTextInputField
  std::string message;   // Latin-1, what happens and why
  // Where the component's object starts in its stored form, when it came from one.
  std::optional<FormPosition> position;

  // "FILE:LINE:COL: warning: NAME (CLASS): MESSAGE [code]"; without a position the line
  // starts "FILE: warning:", and without a file name just "warning:".
  std::string Text(std::string_view fileName = {}) const;
};

struct LayoutCheckOptions {
  // Gives the stored position of a component, or nothing.
  std::function<std::optional<FormPosition>(const TComponent&)> locate;
};

// Every warning for `root` and all controls below it, in tree order (a component's own
// warnings, then its children's). A child that collides with siblings has one overlap
// warning, naming one of them; finding them takes time n log n in the children.
std::vector<LayoutWarning> CheckLayout(const TControl& root, const LayoutCheckOptions& options = {});
// The same warnings handed to `found` one by one as they are found, none kept.
void CheckLayout(const TControl& root, const std::function<void(const LayoutWarning&)>& found,
                 const LayoutCheckOptions& options = {});

} // namespace corvane

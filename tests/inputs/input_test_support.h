#pragma once
// Small helpers for the form-control tests.

#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/RecordingSurface.h>

namespace corvane::testing {

// The text a put leaves in a variable that held something before.
inline std::string Put(TCVVisibleComponent& c) {
  std::string html = "previous";
  c.put(html);
  return html;
}

// One paint of `c`, recorded.
inline std::vector<std::string> Paint(TCustomControl& c) {
  RecordingSurface surface;
  c.PaintOn(surface);
  return surface.Lines();
}

// A coloured container to stand the control in, so the background colour shows.
class Backdrop : public TCVVisibleComponent {
public:
  explicit Backdrop(TColor color) {
    SetContainer(true);
    SetBackGroundColor(color);
  }
};

} // namespace corvane::testing

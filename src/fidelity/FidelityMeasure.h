#pragma once
// The browser measurement: write a container (usually a page) exactly as put writes it, load
// those bytes in headless Chromium and measure where every component's cell lands, against
// the rectangle it was placed at.
//
// The page's bytes are not touched. They are written to a file of their own in a temporary
// directory and shown in an iframe the size of the browser window by a second document beside
// them, whose script finds each cell from the layout's own grid lines (the row and column of
// the child's top-left cell in its container's table, read through the table's rows and
// spans) and prints the rectangles into the dumped DOM.

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/layout/CVContainer.h>

namespace corvane {

struct DesignRect {
  std::int64_t left = 0, top = 0, width = 0, height = 0;
};

struct BrowserRect {
  double left = 0, top = 0, width = 0, height = 0;
};

// One component's cell: where it was placed and where its cell stands in the table.
struct MeasuredCell {
  const TCVVisibleComponent* component = nullptr;
  std::string name;
  std::string className;
  DesignRect design;  // relative to the measured container's top-left corner
  int container = -1; // index of the cell whose table holds this one; -1 for the measured one
  std::int32_t row = 0, column = 0; // the top-left cell in that table
  bool written = false;             // the layout wrote the component in its cell
  bool isContainer = false;
  std::optional<BrowserRect> browser; // filled by the measurement; empty when no cell was found
};

struct MeasurementPlan {
  std::string html; // exactly what put gave
  std::vector<MeasuredCell> cells; // the measured container first, then its descendants in tree order
};

// Puts `root` and records every component's cell. The put events of the components fire as
// in any put; handlers already set are called as before.
MeasurementPlan PlanMeasurement(TCVCustomContainer& root);

class FidelityError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct FidelityOptions {
  std::string browser;  // path or name; empty: chromium found on PATH
  int viewportWidth = 1024;
  int viewportHeight = 768;
  std::chrono::milliseconds timeout{60000};
  std::string screenshot; // a PNG of the page as the browser shows it; empty for none
};

// Measures every plan in one browser run (each page in its own iframe). Fills `browser` of
// every cell found and gives the document mode of each page ("BackCompat" for quirks mode).
// Raises FidelityError when no browser is found or the run fails.
std::vector<std::string> MeasureInBrowser(std::vector<MeasurementPlan*> plans, const FidelityOptions& options);

// The measuring document for `plans` whose pages are the files page0.html, page1.html, ...
// beside it, and the reading of the DOM it prints.
std::string MeasuringDocument(const std::vector<MeasurementPlan*>& plans, int viewportWidth, int viewportHeight);
std::vector<std::string> ReadMeasurement(const std::string& dumpedDom, const std::vector<MeasurementPlan*>& plans);

// The drift of one cell: the largest distance between an edge of its design rectangle and
// the same edge in the browser; infinite when the cell was not found.
double DriftOf(const MeasuredCell& cell);

struct FidelityRow {
  MeasuredCell cell;
  double drift = 0;
  std::string cause; // from the warnings: "Field: control-size"; empty when none applies
};

struct FidelityReport {
  std::vector<FidelityRow> rows;
  double tolerance = 1.0;
  std::string documentMode;

  bool AllWithinTolerance() const;
  std::size_t CountWithinTolerance() const;
  // A table for a person: component, class, design rectangle, browser rectangle, drift,
  // likely cause; one line each, then a summary line.
  std::string Table() const;
  std::string Json() const;
};

// The report of a measured plan, with each drifting component's likely cause taken from the
// warnings: its own, else its containers', else those of components placed above or to the
// left of it in the same containers.
FidelityReport MakeReport(const MeasurementPlan& plan, const std::string& documentMode,
                          const std::vector<LayoutWarning>& warnings, double tolerance);

} // namespace corvane

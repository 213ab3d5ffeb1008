#pragma once
// The browser measurement: write a container (usually a page) exactly as put writes it, load
// those bytes in headless Chromium and measure where every component's cell and its visible
// element land, against the rectangles the design shows them in.
//
// The page's bytes are not touched. They are written to a file of their own in a temporary
// directory and shown in an iframe the size of the browser window by a second document beside
// them, whose script (measure.js) finds each child's cell by the order the layout wrote the
// cells in, then the element in it that the component names (TCVVisibleComponent::
// DesignPlace), and prints the rectangles into the dumped DOM.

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

// One component: where it was placed, where the design shows its element, and where the
// browser shows its cell and its element.
struct MeasuredCell {
  const TCVVisibleComponent* component = nullptr;
  std::string name;
  std::string className;
  DesignRect design;  // relative to the measured container's top-left corner
  ElementPlace place; // how the design shows the element
  int container = -1; // index of the cell whose table holds this one; -1 for the measured one
  int order = 0;      // the cell's place among the cells that table holds children in
  bool written = false; // the layout wrote the component in its cell
  bool isContainer = false;
  bool boxed = false; // the fidelity profile put the cell's content in its box
  std::optional<BrowserRect> browser; // the cell, filled by the measurement; empty when not found
  std::optional<BrowserRect> element; // what shows of the element; empty when nothing does
};

struct MeasurementPlan {
  std::string html; // exactly what put gave
  std::vector<MeasuredCell> cells; // the measured container first, then its descendants in tree order
  // Where the measured container's table stands in the browser's window; filled by the
  // measurement.
  std::optional<BrowserRect> origin;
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

// Where the design shows the component's element: its box, or its figure inside the box.
DesignRect ElementDesignOf(const MeasuredCell& cell);

// The drift of the visible element. An element that fills its box or stands at a figure: the
// largest distance between an edge and the same edge in the design. Content that flows: how
// far its top is from the top of its box and how far it reaches out of the box. Infinite when
// the cell was not found; nothing when the component shows nothing (an empty raw-HTML block,
// an applet today's browsers do not run).
std::optional<double> ElementDriftOf(const MeasuredCell& cell);

struct FidelityRow {
  MeasuredCell cell;
  double drift = 0;                   // the cell's
  std::optional<double> elementDrift; // the element's; empty when nothing shows
  std::string cause; // from the warnings: "Field: control-size"; empty when none applies

  // Both the cell and what shows of the element stand within `tolerance` of the design.
  bool Within(double tolerance) const;
};

struct FidelityReport {
  std::vector<FidelityRow> rows;
  double tolerance = 1.0;
  std::string documentMode;

  bool AllWithinTolerance() const;
  std::size_t CountWithinTolerance() const;
  // A table for a person: component, class, design rectangle, the cell's rectangle in the
  // browser and its drift, the element's and its drift, the likely cause; one line each,
  // then a summary line.
  std::string Table() const;
  std::string Json() const;
};

// The report of a measured plan, with each drifting component's likely cause taken from the
// warnings: its own, else its containers', else those of components placed above or to the
// left of it in the same containers.
FidelityReport MakeReport(const MeasurementPlan& plan, const std::string& documentMode,
                          const std::vector<LayoutWarning>& warnings, double tolerance);

// The browser's picture of a measured page with every component's design rectangle drawn on
// it: green where the component stands within the report's tolerance, red where it moved,
// with the place its element (else its cell) moved to dashed and its name and drift beside
// it. Written to `png` as WriteOutputFile writes; raises FidelityError when the browser or the
// write fails.
void SaveOverlay(const MeasurementPlan& plan, const FidelityReport& report, const FidelityOptions& options,
                 const std::string& png);

// The overlay document for the page file page0.html beside it.
std::string OverlayDocument(const MeasurementPlan& plan, const FidelityReport& report, int viewportWidth,
                            int viewportHeight);

} // namespace corvane

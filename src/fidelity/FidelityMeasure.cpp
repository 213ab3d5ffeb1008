/*
 * Compares where a browser puts each component of a page with where it was designed to be.
 * PlanMeasurement flattens the component tree into a list of cells, each container before its
 * contents, and writes the page's HTML; MeasureInBrowser loads it in a headless browser and reads
 * the positions back into the same plan. MakeReport then turns the plan into rows with drifts and
 * probable causes, which are printed as a table or JSON or drawn over the page. A cell's index is
 * its identity in all these steps, so the list must not be reordered or shortened between them.
 */
#include <corvane/fidelity/FidelityMeasure.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

#include <corvane/fidelity/BrowserProcess.h>
#include <corvane/fidelity/FidelityScripts.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/OutputFile.h>

namespace corvane {

namespace {

// ---- the plan -------------------------------------------------------------------------

void Collect(MeasurementPlan& plan, const TCVCustomContainer& container, int containerIndex) {
  // A copy, not a reference: the push_back below may move the cells to new storage while this is
  // still in use.
  const DesignRect origin = plan.cells[static_cast<std::size_t>(containerIndex)].design;
  // The container's layout writes its cells in its own profile.
  const bool boxed = OutputProfileOf(container) == TCVOutputProfile::opFidelity;
  for (int i = 0; i < container.ControlCount(); ++i) {
    // A control that is no visible component is skipped together with whatever it contains.
    auto* child = dynamic_cast<const TCVVisibleComponent*>(container.Controls(i));
    if (child == nullptr) continue;
    MeasuredCell cell;
    cell.component = child;
    cell.name = child->Name();
    cell.className = std::string(child->GetClassInfo().name);
    // Left and Top count from the container, the plan counts from the root: a child at 10,20 in a
    // container at 100,50 is recorded at 110,70.
    cell.design = {origin.left + child->Left(), origin.top + child->Top(), child->Width(), child->Height()};
    cell.place = child->DesignPlace();
    cell.container = containerIndex;
    cell.boxed = boxed;
    auto* nested = dynamic_cast<const TCVCustomContainer*>(child);
    cell.isContainer = nested != nullptr;
    plan.cells.push_back(cell);
    // The cell just added is the last one, so its index is the container index of everything below
    // it. A container's index is therefore smaller than those of its contents.
    if (nested != nullptr) Collect(plan, *nested, static_cast<int>(plan.cells.size()) - 1);
  }
}

// Sets put-event handlers that tell which components are written in their container's table
// (their put runs directly inside their parent's) and in which order the cells come, and
// restores the earlier ones on leaving.
class PutWatch {
public:
  // The handlers hold this object's address and a cell index, so the watch must be made after the
  // list is complete and must outlive the put it observes.
  PutWatch(MeasurementPlan& plan) : plan_(plan) {
    for (std::size_t i = 0; i < plan.cells.size(); ++i) {
      // The plan sees its components as const, but handlers have to be set on them; the destructor
      // undoes the change.
      auto* c = const_cast<TCVVisibleComponent*>(plan.cells[i].component);
      saved_.push_back({c, c->OnBeforePut(), c->OnAfterPut()});
      const TCVBeforePutEvent before = c->OnBeforePut();
      const TCVAfterPutEvent after = c->OnAfterPut();
      c->SetOnBeforePut([this, i, c, before](TPersistent* sender) {
        MeasuredCell& cell = plan_.cells[i];
        // The stack holds the components whose put is running, innermost last. When a button in a
        // panel is put, the stack reads root, panel, so the button is marked written and takes the
        // panel's next order number. A component put outside its parent's put is not marked.
        if (!stack_.empty() && stack_.back() == c->Parent()) {
          cell.written = true;
          // The map starts a container's count at 0 on first use. A component put twice keeps the
          // later number.
          cell.order = nextOrder_[cell.container]++;
        }
        stack_.push_back(c);
        // The earlier handler is called on, so that a page relying on it gives the same HTML under
        // the watch.
        if (before) before(sender);
      });
      c->SetOnAfterPut([this, after](TPersistent* sender) {
        if (!stack_.empty()) stack_.pop_back();
        if (after) after(sender);
      });
    }
  }
  ~PutWatch() {
    for (Saved& s : saved_) {
      s.component->SetOnBeforePut(std::move(s.before));
      s.component->SetOnAfterPut(std::move(s.after));
    }
  }
  PutWatch(const PutWatch&) = delete;
  PutWatch& operator=(const PutWatch&) = delete;

private:
  struct Saved {
    TCVVisibleComponent* component;
    TCVBeforePutEvent before;
    TCVAfterPutEvent after;
  };
  MeasurementPlan& plan_;
  std::vector<Saved> saved_;
  std::vector<const TControl*> stack_;
  std::map<int, int> nextOrder_; // by container index
};

std::string WebColorOf(const TCVVisibleComponent& c) {
  // An empty string stands for no colour of its own, and is passed to the measuring script as ''.
  if (c.IsBackgroundTransparent()) return {};
  std::string digits;
  MakeWebColor(c.GetBackGroundColor(), digits);
  return digits;
}

// ---- the measuring document -------------------------------------------------------------

std::string JsString(const std::string& text) {
  // Every byte that is not a letter or digit becomes an escape: a quote turns into \x27 and < into
  // \x3c, so the text can end neither the string literal nor the script element around it.
  std::string out = "'";
  // Unsigned, because isalnum is undefined for negative values and a sign-extended byte would
  // print more than two hex digits.
  for (unsigned char c : text) {
    if (std::isalnum(c)) out += static_cast<char>(c);
    else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    }
  }
  return out + "'";
}

std::string FileUrl(const std::filesystem::path& path) {
  std::string out = "file://";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') out += static_cast<char>(c);
    else {
      // Just enough for a percent sign, two digits and the terminating zero.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

// A directory of our own under the system's temporary directory, removed with everything in
// it when the object goes.
class TemporaryDirectory {
public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-fidelity-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw FidelityError("cannot make a temporary directory");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program, for instance while a FidelityError is already on its way.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& Path() const noexcept { return path_; }

private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened is caught here too, since its stream has been in a failed
  // state from the start.
  if (!out) throw FidelityError("cannot write " + path.string());
}

std::string Fixed(double value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.1f", value);
  return buf;
}

std::string Rect(const DesignRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

std::string Rect(const BrowserRect& r) {
  auto num = [](double v) {
    // Values within 0.05 of a whole number are shown as that number: 120.02 becomes 120, while
    // 120.4 stays as it is.
    if (std::abs(v - std::round(v)) < 0.05) return std::to_string(static_cast<long long>(std::llround(v)));
    return Fixed(v);
  };
  return num(r.left) + "," + num(r.top) + " " + num(r.width) + "x" + num(r.height);
}

// JSON text of Latin-1 bytes.
std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string JsonNumber(double v) {
  char buf[48];
  // Three decimals, then the zeros at the end and a bare point are dropped: 12.500 gives 12.5. The
  // zeros stop at the point, so 100.000 gives 100 and not 1.
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string BrowserOf(const FidelityOptions& options) {
  const std::optional<std::string> found = FindBrowser(options.browser);
  if (!found)
    throw FidelityError(options.browser.empty() ? "no Chromium found on PATH (give one with --browser)"
                                                : "browser not found: " + options.browser);
  return *found;
}

// What the browser shows of `document` in `dir`, written to `out`.
void TakeScreenshot(const std::string& browser, const std::filesystem::path& dir, const std::string& document,
                    const FidelityOptions& options, const std::string& out) {
  // A profile directory other than the measuring run's, so that this run starts with a fresh one
  // too.
  std::vector<std::string> shot =
      HeadlessArguments((dir / "profile-shot").string(), options.viewportWidth, options.viewportHeight);
  const std::filesystem::path png = dir / "shot.png";
  std::error_code ignored;
  // An earlier picture has to go first, because the existence of the file after the run is taken
  // as proof that the browser made one.
  std::filesystem::remove(png, ignored);
  shot.push_back("--virtual-time-budget=10000");
  shot.push_back("--screenshot=" + png.string());
  shot.push_back(FileUrl(dir / document));
  const ProcessResult taken = RunProcess(browser, shot, options.timeout);
  if (!taken.started || taken.timedOut || !std::filesystem::exists(png))
    throw FidelityError("the browser took no screenshot");
  std::ifstream in(png, std::ios::binary);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators read the buffer directly and do not touch the stream's state, so what shows here
  // is a file that could not be opened.
  if (!in.good() && !in.eof()) throw FidelityError("cannot read the browser's screenshot");
  try {
    // The writer's own exception is turned into a FidelityError, so callers meet one type for a
    // failed output file as for a failed browser.
    WriteOutputFile(out, bytes);
  } catch (const EOutputFileError& e) {
    throw FidelityError("cannot write " + e.Message());
  }
}

// Text for an HTML document of our own: the names are Latin-1, the document says so.
std::string HtmlText(const std::string& text) {
  std::string out;
  AppendEscapedHtml(out, text);
  return out;
}

} // namespace

// The root becomes cell 0 at 0,0, and all design positions are counted from it. The tree is
// collected before the page is written, because the put handlers are installed for each collected
// cell.
MeasurementPlan PlanMeasurement(TCVCustomContainer& root) {
  MeasurementPlan plan;
  MeasuredCell self;
  self.component = &root;
  self.name = root.Name();
  self.className = std::string(root.GetClassInfo().name);
  self.design = {0, 0, root.Width(), root.Height()};
  self.place = root.DesignPlace();
  // Set by hand: the root's put has no parent's put around it here, so PutWatch would not mark it.
  self.written = true;
  self.isContainer = true;
  plan.cells.push_back(self);
  Collect(plan, root, 0);
  {
    // The inner scope puts the components' own handlers back before the plan is returned, also
    // when put throws.
    PutWatch watch(plan);
    root.put(plan.html);
  }
  return plan;
}

// Builds a page with an empty result element and a script that gets the cells as nested arrays.
// The position in the outer array is the plan number and in the inner one the cell number;
// ReadMeasurement expects both back.
std::string MeasuringDocument(const std::vector<MeasurementPlan*>& plans, int viewportWidth, int viewportHeight) {
  std::string doc =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>measure</title></head>"
      "<body style=\"margin:0\"><pre id=\"corvane-result\"></pre><script>var frameWidth = " +
      std::to_string(viewportWidth) + ", frameHeight = " + std::to_string(viewportHeight) + ";\nvar plans = [";
  for (std::size_t p = 0; p < plans.size(); ++p) {
    doc += p == 0 ? "[" : ",[";
    const auto& cells = plans[p]->cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      // The fields are known by position only, so their order must change here and in the script
      // together. A written cell that comes third in the root's table and has no colour starts
      // with [0,2,1,''.
      const MeasuredCell& c = cells[i];
      // container, order, written, table colour, is a container, boxed, place, tag (measure.js)
      doc += (i == 0 ? "[" : ",[") + std::to_string(c.container) + "," + std::to_string(c.order) + "," +
             (c.written ? "1" : "0") + "," + JsString(WebColorOf(*c.component)) + "," + (c.isContainer ? "1" : "0") +
             "," + (c.boxed ? "1" : "0") + "," + std::to_string(static_cast<int>(c.place.kind)) + "," +
             JsString(std::string(c.place.tag)) + "]";
    }
    doc += "]";
  }
  doc += "];";
  doc += kMeasureScript;
  doc += "</script></body></html>";
  return doc;
}

// Reads one record per line: P with the plan and its document mode, B with the plan's origin, C
// and E with plan, cell, left, top, width and height. "C 0 3 10 20 100 30" puts cell 3 of plan 0
// at 10,20, 100 wide and 30 high. Lines of another kind, with unreadable numbers or with an index
// out of range are skipped, so what they describe stays unset.
std::vector<std::string> ReadMeasurement(const std::string& dom, const std::vector<MeasurementPlan*>& plans) {
  const std::size_t start = dom.find("<pre id=\"corvane-result\">");
  const std::size_t end = start == std::string::npos ? start : dom.find("</pre>", start);
  if (start == std::string::npos || end == std::string::npos)
    throw FidelityError("the browser gave no measurement");
  std::istringstream lines(dom.substr(start, end - start).substr(std::string("<pre id=\"corvane-result\">").size()));
  // One mode per plan; it stays empty when no P line arrives for it, and the table then prints
  // "unknown".
  std::vector<std::string> modes(plans.size());
  std::string line;
  bool complete = false;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string kind;
    in >> kind;
    if (kind == "END") complete = true;
    std::size_t p = 0;
    if (kind == "P") {
      std::string word, mode;
      if (in >> p >> word >> mode && p < plans.size() && word == "mode") modes[p] = mode;
    } else if (kind == "B") {
      BrowserRect r;
      // Only the position is read for an origin; width and height keep their defaults.
      if (in >> p >> r.left >> r.top && p < plans.size()) plans[p]->origin = r;
    } else if (kind == "C" || kind == "E") {
      std::size_t i = 0;
      BrowserRect r;
      if (in >> p >> i >> r.left >> r.top >> r.width >> r.height && p < plans.size() && i < plans[p]->cells.size())
        (kind == "C" ? plans[p]->cells[i].browser : plans[p]->cells[i].element) = r;
    }
  }
  // Without the END line the script was cut short, and a partial result would look like components
  // that have no cell.
  if (!complete) throw FidelityError("the browser's measurement did not finish");
  return modes;
}

// Measures all the plans in a single browser run. Each one gets its own file, numbered by its
// index, and the results are stored in the plans passed in, which must therefore stay alive with
// their components.
std::vector<std::string> MeasureInBrowser(std::vector<MeasurementPlan*> plans, const FidelityOptions& options) {
  // Looked up first, so that a missing browser is reported before any file is written.
  const std::string browser = BrowserOf(options);
  TemporaryDirectory dir;
  for (std::size_t p = 0; p < plans.size(); ++p)
    WriteFile(dir.Path() / ("page" + std::to_string(p) + ".html"), plans[p]->html);
  WriteFile(dir.Path() / "measure.html", MeasuringDocument(plans, options.viewportWidth, options.viewportHeight));

  std::vector<std::string> args =
      HeadlessArguments((dir.Path() / "profile").string(), options.viewportWidth, options.viewportHeight);
  // Chromium treats file pages as separate origins by default; the switch lets the measuring
  // document reach into the page files beside it.
  args.push_back("--allow-file-access-from-files");
  // The budget counts the page's virtual time, in which pending timers are advanced without real
  // waiting. The limit on real time is options.timeout.
  args.push_back("--virtual-time-budget=10000");
  // Prints the document as it stands after its scripts have run; the result element travels back
  // to us in that text.
  args.push_back("--dump-dom");
  args.push_back(FileUrl(dir.Path() / "measure.html"));
  const ProcessResult run = RunProcess(browser, args, options.timeout);
  if (!run.started) throw FidelityError("cannot start " + browser + ": " + run.error);
  if (run.timedOut) throw FidelityError(browser + " did not finish in time");
  // The exit status is not consulted: a complete result is accepted whatever the browser returned.
  std::vector<std::string> modes = ReadMeasurement(run.output, plans);

  // Only the first plan's page is pictured. It happens here because the page files disappear with
  // dir.
  if (!options.screenshot.empty() && !plans.empty())
    TakeScreenshot(browser, dir.Path(), "page0.html", options, options.screenshot);
  return modes;
}

// Shows the page in a frame and draws over it: green where a component is within tolerance, solid
// red at the design place of one that is not, dashed red where it ended up.
std::string OverlayDocument(const MeasurementPlan& plan, const FidelityReport& report, int viewportWidth,
                            int viewportHeight) {
  const BrowserRect origin = plan.origin.value_or(BrowserRect{});
  // Serves design and browser rectangles alike, since both count from the root; adding the origin
  // moves them to where the root stands in the page. Negative sizes are raised to 0, as CSS would
  // reject them and drop the declaration.
  auto box = [&](double left, double top, double width, double height, const char* style) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "<div style=\"position:absolute;left:%.1fpx;top:%.1fpx;width:%.1fpx;height:%.1fpx;"
                  "box-sizing:border-box;%s\"></div>",
                  origin.left + left, origin.top + top, std::max(width, 0.0), std::max(height, 0.0), style);
    return std::string(buf);
  };
  std::string doc = "<!DOCTYPE html><html><head><meta charset=\"windows-1252\"><title>overlay</title></head>"
                    "<body style=\"margin:0\"><iframe src=\"page0.html\" width=" + std::to_string(viewportWidth) +
                    " height=" + std::to_string(viewportHeight) +
                    " style=\"border:0;position:absolute;left:0;top:0\"></iframe>";
  std::string marks; // the moved ones last, on top of the others
  for (const FidelityRow& row : report.rows) {
    const DesignRect& d = row.cell.design;
    const auto dl = static_cast<double>(d.left), dt = static_cast<double>(d.top);
    if (row.Within(report.tolerance)) {
      doc += box(dl, dt, static_cast<double>(d.width), static_cast<double>(d.height), "border:1px solid #1a9a1a");
      continue;
    }
    marks += box(dl, dt, static_cast<double>(d.width), static_cast<double>(d.height), "border:2px solid #e00000");
    // Where it went: the element when it shows and moved, else the cell.
    const bool elementMoved = row.cell.element && row.elementDrift && *row.elementDrift > report.tolerance;
    if (const std::optional<BrowserRect>& to = elementMoved ? row.cell.element : row.cell.browser; to)
      marks += box(to->left, to->top, to->width, to->height, "border:1px dashed #e00000");
    const std::string drift = std::isinf(row.drift) ? "not written" : Fixed(std::max(row.drift, row.elementDrift.value_or(0))) + " px";
    char at[128];
    // The label sits 14 pixels above the box, but not above the page's top edge, where it would be
    // cut off: a box at 5 has its label at 0.
    std::snprintf(at, sizeof at, "position:absolute;left:%.1fpx;top:%.1fpx;", origin.left + dl,
                  std::max(0.0, origin.top + dt - 14));
    marks += "<div style=\"" + std::string(at) +
             "font:11px/13px sans-serif;color:#fff;background:#e00000;padding:0 3px;white-space:nowrap\">" +
             HtmlText(row.cell.name.empty() ? "(unnamed)" : row.cell.name) + " " + drift + "</div>";
  }
  return doc + marks + "</body></html>";
}

// Needs a plan already measured and the report made from it. The page is written again because the
// measuring run's directory is gone; its name must match the frame's source in the overlay.
void SaveOverlay(const MeasurementPlan& plan, const FidelityReport& report, const FidelityOptions& options,
                 const std::string& png) {
  const std::string browser = BrowserOf(options);
  TemporaryDirectory dir;
  WriteFile(dir.Path() / "page0.html", plan.html);
  WriteFile(dir.Path() / "overlay.html", OverlayDocument(plan, report, options.viewportWidth, options.viewportHeight));
  TakeScreenshot(browser, dir.Path(), "overlay.html", options, png);
}

// The drift is the largest distance between matching edges, so a wrong size counts as well as a
// wrong place. A design of 100x30 at 10,20 found as 105x30 at 12,20 is off by 2 on the left and by
// 117 - 110 = 7 on the right, which gives 7. A cell that is missing gets infinity, which exceeds
// every finite tolerance.
double DriftOf(const MeasuredCell& cell) {
  if (!cell.written || !cell.browser) return std::numeric_limits<double>::infinity();
  const BrowserRect& b = *cell.browser;
  const DesignRect& d = cell.design;
  const double dl = static_cast<double>(d.left), dt = static_cast<double>(d.top);
  const double dr = dl + static_cast<double>(d.width), db = dt + static_cast<double>(d.height);
  return std::max({std::abs(b.left - dl), std::abs(b.top - dt), std::abs(b.left + b.width - dr),
                   std::abs(b.top + b.height - db)});
}

DesignRect ElementDesignOf(const MeasuredCell& cell) {
  DesignRect d = cell.design;
  if (cell.place.kind == PlaceKind::Figure) {
    // The figure's rectangle counts from the component's corner: a figure at 5,3 in a component at
    // 50,40 belongs at 55,43. For the other kinds the element is expected to fill the component.
    const TRect& f = cell.place.figure;
    d = {d.left + f.Left, d.top + f.Top, f.Width(), f.Height()};
  }
  return d;
}

// Infinity means the cell itself is missing; an empty result means the cell is there but no
// element was measured, and then the cell's drift alone decides.
std::optional<double> ElementDriftOf(const MeasuredCell& cell) {
  if (!cell.written || !cell.browser) return std::numeric_limits<double>::infinity();
  if (!cell.element) return std::nullopt;
  const BrowserRect& b = *cell.element;
  const DesignRect d = ElementDesignOf(cell);
  const double dl = static_cast<double>(d.left), dt = static_cast<double>(d.top);
  const double dr = dl + static_cast<double>(d.width), db = dt + static_cast<double>(d.height);
  const double right = b.left + b.width, bottom = b.top + b.height;
  // Flowing content may be smaller than its box, so left, right and bottom count only where it
  // sticks out, while the top counts both ways. In a box 100 wide, text 60 wide gives right - dr =
  // -40, which the 0.0 lifts to 0; text 130 wide gives 30.
  if (cell.place.kind == PlaceKind::Flow)
    return std::max({std::abs(b.top - dt), dl - b.left, right - dr, bottom - db, 0.0});
  return std::max({std::abs(b.left - dl), std::abs(b.top - dt), std::abs(right - dr), std::abs(bottom - db)});
}

bool FidelityRow::Within(double tolerance) const {
  return drift <= tolerance && (!elementDrift || *elementDrift <= tolerance);
}

// The cause is inferred from layout warnings, in a fixed order: the component's own, those of the
// nearest container that has some, those of cells designed to its left or above it, then those of
// cells in the same container. A later source is tried only when the earlier ones gave nothing,
// and rows within tolerance get no cause.
FidelityReport MakeReport(const MeasurementPlan& plan, const std::string& documentMode,
                          const std::vector<LayoutWarning>& warnings, double tolerance) {
  FidelityReport report;
  report.tolerance = tolerance;
  report.documentMode = documentMode;
  // Matched by address, so the warnings must come from the same component objects as the plan. The
  // map points into warnings and is used only during this call.
  std::map<const TCVComponent*, std::vector<const LayoutWarning*>> byComponent;
  for (const LayoutWarning& w : warnings) byComponent[w.component].push_back(&w);
  auto codes = [&](const TCVComponent* c) {
    std::string out;
    auto it = byComponent.find(c);
    if (it == byComponent.end()) return out;
    for (const LayoutWarning* w : it->second) {
      const std::string code(LayoutWarningCode(w->kind));
      if (out.find(code) != std::string::npos) continue;
      out += (out.empty() ? "" : ", ") + code;
    }
    return out;
  };
  const auto& cells = plan.cells;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    FidelityRow row;
    row.cell = cells[i];
    row.drift = DriftOf(cells[i]);
    row.elementDrift = ElementDriftOf(cells[i]);
    if (!row.Within(tolerance)) {
      if (std::string own = codes(cells[i].component); !own.empty()) row.cause = own;
      // Climbs by container index until a container with warnings has filled the cause or the
      // index is negative, past the root.
      for (int a = cells[i].container; row.cause.empty() && a >= 0; a = cells[static_cast<std::size_t>(a)].container)
        if (std::string up = codes(cells[static_cast<std::size_t>(a)].component); !up.empty())
          row.cause = cells[static_cast<std::size_t>(a)].name + ": " + up;
      // A wider column moves every cell to its right, a higher row every cell below it.
      std::vector<std::string> others;
      for (std::size_t j = 0; row.cause.empty() && j < cells.size(); ++j) {
        if (j == i) continue;
        const DesignRect& o = cells[j].design;
        const DesignRect& me = cells[i].design;
        // Being further left or higher is enough: for a cell at 100,50, one at 0,200 counts
        // although it lies lower.
        if (!(o.left < me.left || o.top < me.top)) continue;
        if (std::string up = codes(cells[j].component); !up.empty()) others.push_back(cells[j].name + ": " + up);
      }
      // A table wider than its WIDTH narrows every column, so anything in the same container
      // may be the cause when nothing above or to the left is.
      const int container = cells[i].container;
      for (std::size_t j = 0; row.cause.empty() && others.empty() && container >= 0 && j < cells.size(); ++j) {
        if (j == i) continue;
        bool inside = false;
        // Climbs from the other cell towards the root, so cells nested deeper in the container are
        // found as well as its direct contents.
        for (int a = cells[j].container; a >= 0 && !inside; a = cells[static_cast<std::size_t>(a)].container)
          inside = a == container;
        if (!inside) continue;
        if (std::string up = codes(cells[j].component); !up.empty()) others.push_back(cells[j].name + ": " + up);
      }
      if (!others.empty()) {
        // Only the first in plan order is named and the rest are counted: with three candidates
        // the text ends in "(+2 more)".
        row.cause = others.front();
        if (others.size() > 1) row.cause += " (+" + std::to_string(others.size() - 1) + " more)";
      }
    }
    report.rows.push_back(std::move(row));
  }
  return report;
}

std::size_t FidelityReport::CountWithinTolerance() const {
  return static_cast<std::size_t>(
      std::count_if(rows.begin(), rows.end(), [this](const FidelityRow& r) { return r.Within(tolerance); }));
}

// A report without rows passes, as 0 equals 0.
bool FidelityReport::AllWithinTolerance() const { return CountWithinTolerance() == rows.size(); }

std::string FidelityReport::Table() const {
  std::vector<std::vector<std::string>> lines = {
      {"COMPONENT", "CLASS", "DESIGN", "CELL", "DRIFT", "ELEMENT", "DRIFT", "CAUSE"}};
  for (const FidelityRow& r : rows) {
    // When the cell was not found the element's drift is infinite, so both element columns show a
    // dash instead.
    const bool found = r.cell.written && r.cell.browser;
    std::string cell = !r.cell.written ? "not written" : r.cell.browser ? Rect(*r.cell.browser) : "no cell found";
    std::string drift = std::isinf(r.drift) ? "-" : Fixed(r.drift);
    std::string element = found && r.cell.element ? Rect(*r.cell.element) : "-";
    std::string elementDrift = found && r.elementDrift ? Fixed(*r.elementDrift) : "-";
    lines.push_back({r.cell.name.empty() ? "(unnamed)" : r.cell.name, r.cell.className, Rect(r.cell.design), cell,
                     drift, element, elementDrift, r.cause});
  }
  // Each column is as wide as its longest entry, heading included. Lengths are in bytes, which for
  // Latin-1 names equals the number of characters.
  std::vector<std::size_t> widths(lines[0].size(), 0);
  for (const auto& l : lines)
    for (std::size_t k = 0; k < l.size(); ++k) widths[k] = std::max(widths[k], l[k].size());
  std::string out;
  for (const auto& l : lines) {
    std::string line;
    for (std::size_t k = 0; k < l.size(); ++k) {
      std::string text = l[k];
      if (k == 4 || k == 6) text.insert(0, widths[k] - text.size(), ' '); // numbers to the right
      else if (k + 1 < l.size()) text.append(widths[k] - text.size(), ' ');
      line += (k == 0 ? "" : "  ") + text;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  out += std::to_string(CountWithinTolerance()) + " of " + std::to_string(rows.size()) + " components within " +
         JsonNumber(tolerance) + " px, cell and element (document mode " +
         (documentMode.empty() ? "unknown" : documentMode) + ")\n";
  return out;
}

namespace {

std::string JsonRect(const DesignRect& d) {
  return "{\"left\":" + std::to_string(d.left) + ",\"top\":" + std::to_string(d.top) +
         ",\"width\":" + std::to_string(d.width) + ",\"height\":" + std::to_string(d.height) + "}";
}

std::string JsonRect(const std::optional<BrowserRect>& b) {
  if (!b) return "null";
  return "{\"left\":" + JsonNumber(b->left) + ",\"top\":" + JsonNumber(b->top) + ",\"width\":" +
         JsonNumber(b->width) + ",\"height\":" + JsonNumber(b->height) + "}";
}

const char* PlaceName(PlaceKind kind) {
  // With no default label, a compiler can warn when a new kind is added without a name.
  switch (kind) {
  case PlaceKind::Box: return "box";
  case PlaceKind::Figure: return "figure";
  case PlaceKind::Flow: return "flow";
  case PlaceKind::Unanswered: break;
  }
  return "unknown";
}

} // namespace

// Gives the same rows as the table for other programs to read, with null where the table has a
// dash or a remark.
std::string FidelityReport::Json() const {
  std::string out = "{\"tolerance\":" + JsonNumber(tolerance) + ",\"documentMode\":" + JsonString(documentMode) +
                    ",\"withinTolerance\":" + std::to_string(CountWithinTolerance()) +
                    ",\"components\":" + std::to_string(rows.size()) + ",\"rows\":[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FidelityRow& r = rows[i];
    const bool found = r.cell.written && r.cell.browser;
    out += i == 0 ? "{" : ",{";
    out += "\"name\":" + JsonString(r.cell.name) + ",\"class\":" + JsonString(r.cell.className);
    out += ",\"design\":" + JsonRect(r.cell.design);
    out += ",\"written\":" + std::string(r.cell.written ? "true" : "false");
    out += ",\"browser\":" + JsonRect(r.cell.browser);
    // JSON has no infinity, so the drift of a missing cell is written as null; "written" tells
    // whether it was put at all.
    out += ",\"drift\":" + (std::isinf(r.drift) ? std::string("null") : JsonNumber(r.drift));
    out += ",\"element\":{\"place\":\"" + std::string(PlaceName(r.cell.place.kind)) + "\",\"design\":" +
           JsonRect(ElementDesignOf(r.cell)) + ",\"browser\":" + JsonRect(found ? r.cell.element : std::nullopt) +
           ",\"drift\":" + (found && r.elementDrift ? JsonNumber(*r.elementDrift) : std::string("null")) + "}";
    out += ",\"withinTolerance\":" + std::string(r.Within(tolerance) ? "true" : "false");
    out += ",\"cause\":" + JsonString(r.cause) + "}";
  }
  return out + "]}\n";
}

} // namespace corvane

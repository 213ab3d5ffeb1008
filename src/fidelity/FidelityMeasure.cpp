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
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/OutputFile.h>

namespace corvane {

namespace {

// ---- the plan -------------------------------------------------------------------------

void Collect(MeasurementPlan& plan, const TCVCustomContainer& container, int containerIndex) {
  const DesignRect origin = plan.cells[static_cast<std::size_t>(containerIndex)].design;
  for (int i = 0; i < container.ControlCount(); ++i) {
    auto* child = dynamic_cast<const TCVVisibleComponent*>(container.Controls(i));
    if (child == nullptr) continue;
    MeasuredCell cell;
    cell.component = child;
    cell.name = child->Name();
    cell.className = std::string(child->GetClassInfo().name);
    cell.design = {origin.left + child->Left(), origin.top + child->Top(), child->Width(), child->Height()};
    cell.container = containerIndex;
    auto* nested = dynamic_cast<const TCVCustomContainer*>(child);
    cell.isContainer = nested != nullptr;
    plan.cells.push_back(cell);
    if (nested != nullptr) Collect(plan, *nested, static_cast<int>(plan.cells.size()) - 1);
  }
}

// Sets put-event handlers that tell which components are written in their container's table
// (their put runs directly inside their parent's), and restores the earlier ones on leaving.
class PutWatch {
public:
  PutWatch(MeasurementPlan& plan) : plan_(plan) {
    for (std::size_t i = 0; i < plan.cells.size(); ++i) {
      auto* c = const_cast<TCVVisibleComponent*>(plan.cells[i].component);
      saved_.push_back({c, c->OnBeforePut(), c->OnAfterPut()});
      const TCVBeforePutEvent before = c->OnBeforePut();
      const TCVAfterPutEvent after = c->OnAfterPut();
      c->SetOnBeforePut([this, i, c, before](TPersistent* sender) {
        if (!stack_.empty() && stack_.back() == c->Parent()) plan_.cells[i].written = true;
        stack_.push_back(c);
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
};

std::string WebColorOf(const TCVVisibleComponent& c) {
  if (c.IsBackgroundTransparent()) return {};
  std::string digits;
  MakeWebColor(c.GetBackGroundColor(), digits);
  return digits;
}

// ---- the measuring document -------------------------------------------------------------

const char kMeasureScript[] = R"JS(
function attr(t, n) { var v = t.getAttribute(n); return v === null ? null : v.toUpperCase(); }
function isLayoutTable(t, bg) {
  if (attr(t, 'border') !== '0' || attr(t, 'cellspacing') !== '0' || attr(t, 'cellpadding') !== '0') return false;
  var b = attr(t, 'bgcolor');
  return bg === '' ? b === null : b === '#' + bg;
}
function findTable(scope, bg) {
  var ts = scope.getElementsByTagName('table');
  for (var i = 0; i < ts.length; i++) if (isLayoutTable(ts[i], bg)) return ts[i];
  return null;
}
// The cell that starts at each row and column, as the table's rows and spans place them.
function slots(t) {
  var m = {}, taken = {};
  for (var r = 0; r < t.rows.length; r++) {
    var c = 0, cells = t.rows[r].cells;
    for (var k = 0; k < cells.length; k++) {
      while (taken[r + ',' + c]) c++;
      var cell = cells[k], rs = Math.max(cell.rowSpan, 1), cs = Math.max(cell.colSpan, 1);
      m[r + ',' + c] = cell;
      for (var dr = 0; dr < rs; dr++) for (var dc = 0; dc < cs; dc++) taken[(r + dr) + ',' + (c + dc)] = 1;
      c += cs;
    }
  }
  return m;
}
function n(x) { return (Math.round(x * 1000) / 1000).toString(); }
function measure(p, doc) {
  var plan = plans[p], lines = ['P ' + p + ' mode ' + doc.compatMode];
  var tables = [], slotMaps = [];
  tables[0] = findTable(doc, plan[0][4]);
  if (!tables[0]) return lines;
  var base = tables[0].getBoundingClientRect();
  var emit = function (i, r) {
    lines.push('C ' + p + ' ' + i + ' ' + n(r.left - base.left) + ' ' + n(r.top - base.top) + ' ' + n(r.width) + ' ' + n(r.height));
  };
  emit(0, base);
  for (var i = 1; i < plan.length; i++) {
    var c = plan[i], parent = c[0];
    if (!c[3] || !tables[parent]) continue;
    if (!slotMaps[parent]) slotMaps[parent] = slots(tables[parent]);
    var td = slotMaps[parent][c[1] + ',' + c[2]];
    if (!td) continue;
    emit(i, td.getBoundingClientRect());
    if (c[5]) tables[i] = findTable(td, c[4]);
  }
  return lines;
}
var results = [], pending = plans.length;
function done() {
  var all = [];
  for (var i = 0; i < results.length; i++) all = all.concat(results[i] || []);
  document.getElementById('corvane-result').textContent = all.join('\n') + '\nEND';
}
// Each page gets a frame of the window's size. The frames are made here, each with its load
// handler set before its page is asked for, and lie on top of each other inside the window, so
// that none counts as out of sight; each measures in its own viewport.
for (var p = 0; p < plans.length; p++) (function (p) {
  var frame = document.createElement('iframe');
  frame.width = frameWidth;
  frame.height = frameHeight;
  frame.style.cssText = 'border:0;position:absolute;left:0;top:0';
  frame.addEventListener('load', function () {
    try { results[p] = measure(p, frame.contentDocument); } catch (e) { results[p] = ['P ' + p + ' error']; }
    if (--pending === 0) done();
  });
  frame.src = 'page' + p + '.html';
  document.body.appendChild(frame);
})(p);
if (pending === 0) done();
)JS";

std::string JsString(const std::string& text) {
  std::string out = "'";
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
    if (::mkdtemp(pattern.data()) == nullptr) throw FidelityError("cannot make a temporary directory");
    path_ = pattern;
  }
  ~TemporaryDirectory() {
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
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

} // namespace

MeasurementPlan PlanMeasurement(TCVCustomContainer& root) {
  MeasurementPlan plan;
  MeasuredCell self;
  self.component = &root;
  self.name = root.Name();
  self.className = std::string(root.GetClassInfo().name);
  self.design = {0, 0, root.Width(), root.Height()};
  self.written = true;
  self.isContainer = true;
  plan.cells.push_back(self);
  Collect(plan, root, 0);
  {
    PutWatch watch(plan);
    root.put(plan.html);
  }
  for (MeasuredCell& cell : plan.cells) {
    if (cell.container < 0) continue;
    cell.row = cell.component->GridRowStart;
    cell.column = cell.component->GridColStart;
  }
  return plan;
}

std::string MeasuringDocument(const std::vector<MeasurementPlan*>& plans, int viewportWidth, int viewportHeight) {
  std::string doc =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>measure</title></head>"
      "<body style=\"margin:0\"><pre id=\"corvane-result\"></pre><script>var frameWidth = " +
      std::to_string(viewportWidth) + ", frameHeight = " + std::to_string(viewportHeight) + ";\nvar plans = [";
  for (std::size_t p = 0; p < plans.size(); ++p) {
    doc += p == 0 ? "[" : ",[";
    const auto& cells = plans[p]->cells;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const MeasuredCell& c = cells[i];
      // parent, row, column, written, table colour, is a container
      doc += (i == 0 ? "[" : ",[") + std::to_string(c.container) + "," + std::to_string(c.row) + "," +
             std::to_string(c.column) + "," + (c.written ? "1" : "0") + "," + JsString(WebColorOf(*c.component)) + "," +
             (c.isContainer ? "1" : "0") + "]";
    }
    doc += "]";
  }
  doc += "];";
  doc += kMeasureScript;
  doc += "</script></body></html>";
  return doc;
}

std::vector<std::string> ReadMeasurement(const std::string& dom, const std::vector<MeasurementPlan*>& plans) {
  const std::size_t start = dom.find("<pre id=\"corvane-result\">");
  const std::size_t end = start == std::string::npos ? start : dom.find("</pre>", start);
  if (start == std::string::npos || end == std::string::npos)
    throw FidelityError("the browser gave no measurement");
  std::istringstream lines(dom.substr(start, end - start).substr(std::string("<pre id=\"corvane-result\">").size()));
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
    } else if (kind == "C") {
      std::size_t i = 0;
      BrowserRect r;
      if (in >> p >> i >> r.left >> r.top >> r.width >> r.height && p < plans.size() && i < plans[p]->cells.size())
        plans[p]->cells[i].browser = r;
    }
  }
  if (!complete) throw FidelityError("the browser's measurement did not finish");
  return modes;
}

std::vector<std::string> MeasureInBrowser(std::vector<MeasurementPlan*> plans, const FidelityOptions& options) {
  const std::optional<std::string> browser = FindBrowser(options.browser);
  if (!browser)
    throw FidelityError(options.browser.empty() ? "no Chromium found on PATH (give one with --browser)"
                                                : "browser not found: " + options.browser);
  TemporaryDirectory dir;
  for (std::size_t p = 0; p < plans.size(); ++p)
    WriteFile(dir.Path() / ("page" + std::to_string(p) + ".html"), plans[p]->html);
  WriteFile(dir.Path() / "measure.html", MeasuringDocument(plans, options.viewportWidth, options.viewportHeight));

  std::vector<std::string> args =
      HeadlessArguments((dir.Path() / "profile").string(), options.viewportWidth, options.viewportHeight);
  args.push_back("--allow-file-access-from-files");
  args.push_back("--virtual-time-budget=10000");
  args.push_back("--dump-dom");
  args.push_back(FileUrl(dir.Path() / "measure.html"));
  const ProcessResult run = RunProcess(*browser, args, options.timeout);
  if (!run.started) throw FidelityError("cannot start " + *browser + ": " + run.error);
  if (run.timedOut) throw FidelityError(*browser + " did not finish in time");
  std::vector<std::string> modes = ReadMeasurement(run.output, plans);

  if (!options.screenshot.empty() && !plans.empty()) {
    std::vector<std::string> shot =
        HeadlessArguments((dir.Path() / "profile-shot").string(), options.viewportWidth, options.viewportHeight);
    const std::filesystem::path png = dir.Path() / "shot.png";
    shot.push_back("--virtual-time-budget=10000");
    shot.push_back("--screenshot=" + png.string());
    shot.push_back(FileUrl(dir.Path() / "page0.html"));
    const ProcessResult taken = RunProcess(*browser, shot, options.timeout);
    if (!taken.started || taken.timedOut || !std::filesystem::exists(png))
      throw FidelityError("the browser took no screenshot");
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) throw FidelityError("cannot read the browser's screenshot");
    try {
      WriteOutputFile(options.screenshot, bytes);
    } catch (const EOutputFileError& e) {
      throw FidelityError("cannot write " + e.Message());
    }
  }
  return modes;
}

double DriftOf(const MeasuredCell& cell) {
  if (!cell.written || !cell.browser) return std::numeric_limits<double>::infinity();
  const BrowserRect& b = *cell.browser;
  const DesignRect& d = cell.design;
  const double dl = static_cast<double>(d.left), dt = static_cast<double>(d.top);
  const double dr = dl + static_cast<double>(d.width), db = dt + static_cast<double>(d.height);
  return std::max({std::abs(b.left - dl), std::abs(b.top - dt), std::abs(b.left + b.width - dr),
                   std::abs(b.top + b.height - db)});
}

FidelityReport MakeReport(const MeasurementPlan& plan, const std::string& documentMode,
                          const std::vector<LayoutWarning>& warnings, double tolerance) {
  FidelityReport report;
  report.tolerance = tolerance;
  report.documentMode = documentMode;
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
    if (!(row.drift <= tolerance)) {
      if (std::string own = codes(cells[i].component); !own.empty()) row.cause = own;
      for (int a = cells[i].container; row.cause.empty() && a >= 0; a = cells[static_cast<std::size_t>(a)].container)
        if (std::string up = codes(cells[static_cast<std::size_t>(a)].component); !up.empty())
          row.cause = cells[static_cast<std::size_t>(a)].name + ": " + up;
      // A wider column moves every cell to its right, a higher row every cell below it.
      std::vector<std::string> others;
      for (std::size_t j = 0; row.cause.empty() && j < cells.size(); ++j) {
        if (j == i) continue;
        const DesignRect& o = cells[j].design;
        const DesignRect& me = cells[i].design;
        if (!(o.left < me.left || o.top < me.top)) continue;
        if (std::string up = codes(cells[j].component); !up.empty()) others.push_back(cells[j].name + ": " + up);
      }
      // A table wider than its WIDTH narrows every column, so anything in the same container
      // may be the cause when nothing above or to the left is.
      const int container = cells[i].container;
      for (std::size_t j = 0; row.cause.empty() && others.empty() && container >= 0 && j < cells.size(); ++j) {
        if (j == i) continue;
        bool inside = false;
        for (int a = cells[j].container; a >= 0 && !inside; a = cells[static_cast<std::size_t>(a)].container)
          inside = a == container;
        if (!inside) continue;
        if (std::string up = codes(cells[j].component); !up.empty()) others.push_back(cells[j].name + ": " + up);
      }
      if (!others.empty()) {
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
      std::count_if(rows.begin(), rows.end(), [this](const FidelityRow& r) { return r.drift <= tolerance; }));
}

bool FidelityReport::AllWithinTolerance() const { return CountWithinTolerance() == rows.size(); }

std::string FidelityReport::Table() const {
  std::vector<std::vector<std::string>> lines = {{"COMPONENT", "CLASS", "DESIGN", "BROWSER", "DRIFT", "CAUSE"}};
  for (const FidelityRow& r : rows) {
    std::string browser = !r.cell.written ? "not written" : r.cell.browser ? Rect(*r.cell.browser) : "no cell found";
    std::string drift = std::isinf(r.drift) ? "-" : Fixed(r.drift);
    lines.push_back({r.cell.name.empty() ? "(unnamed)" : r.cell.name, r.cell.className, Rect(r.cell.design), browser,
                     drift, r.cause});
  }
  std::vector<std::size_t> widths(6, 0);
  for (const auto& l : lines)
    for (std::size_t k = 0; k < l.size(); ++k) widths[k] = std::max(widths[k], l[k].size());
  std::string out;
  for (const auto& l : lines) {
    std::string line;
    for (std::size_t k = 0; k < l.size(); ++k) {
      std::string cell = l[k];
      if (k == 4) cell.insert(0, widths[k] - cell.size(), ' '); // numbers to the right
      else if (k + 1 < l.size()) cell.append(widths[k] - cell.size(), ' ');
      line += (k == 0 ? "" : "  ") + cell;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  out += std::to_string(CountWithinTolerance()) + " of " + std::to_string(rows.size()) + " components within " +
         JsonNumber(tolerance) + " px (document mode " + (documentMode.empty() ? "unknown" : documentMode) + ")\n";
  return out;
}

std::string FidelityReport::Json() const {
  std::string out = "{\"tolerance\":" + JsonNumber(tolerance) + ",\"documentMode\":" + JsonString(documentMode) +
                    ",\"withinTolerance\":" + std::to_string(CountWithinTolerance()) +
                    ",\"components\":" + std::to_string(rows.size()) + ",\"rows\":[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FidelityRow& r = rows[i];
    const DesignRect& d = r.cell.design;
    out += i == 0 ? "{" : ",{";
    out += "\"name\":" + JsonString(r.cell.name) + ",\"class\":" + JsonString(r.cell.className);
    out += ",\"design\":{\"left\":" + std::to_string(d.left) + ",\"top\":" + std::to_string(d.top) +
           ",\"width\":" + std::to_string(d.width) + ",\"height\":" + std::to_string(d.height) + "}";
    out += ",\"written\":" + std::string(r.cell.written ? "true" : "false");
    if (r.cell.browser) {
      const BrowserRect& b = *r.cell.browser;
      out += ",\"browser\":{\"left\":" + JsonNumber(b.left) + ",\"top\":" + JsonNumber(b.top) +
             ",\"width\":" + JsonNumber(b.width) + ",\"height\":" + JsonNumber(b.height) + "}";
    } else {
      out += ",\"browser\":null";
    }
    out += ",\"drift\":" + (std::isinf(r.drift) ? std::string("null") : JsonNumber(r.drift));
    out += ",\"withinTolerance\":" + std::string(r.drift <= tolerance ? "true" : "false");
    out += ",\"cause\":" + JsonString(r.cause) + "}";
  }
  return out + "]}\n";
}

} // namespace corvane

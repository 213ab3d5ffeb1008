// corvane paint FILE -o OUT.png [--component NAME] [--scale N]
//
// Paints the stored form as a designer shows it: every component's likeness at its place,
// on the design surface's own colour where nothing is. Builds without the pixel surface
// keep the command and say why it cannot run.

#include <memory>
#include <string>

#include "Tool.h"
#include "ToolIO.h"
#include <corvane/platform/Controls.h>
#include <corvane/platform/Published.h>

#ifdef CORVANE_HAVE_RASTER
#include <corvane/raster/RasterSurface.h>
#include <corvane/raster/TreePainter.h>
#endif

namespace corvane::cli {

namespace {

struct PaintOptions {
  std::string file;
  std::string output;
  std::string component;
  int scale = 1;
};

#ifdef CORVANE_HAVE_RASTER

int RunPaint(const PaintOptions& options) {
  if (OutputIsAnInput("paint", options.output, {options.file})) return kExitBadUsage;
  std::string formName;
  std::unique_ptr<TComponent> root = LoadForm(options.file, &formName);
  if (!root) return kExitBadInput;

  TComponent* target = root.get();
  if (!options.component.empty() && !SameText(root->Name(), options.component)) {
    target = root->FindComponent(options.component);
    if (target == nullptr) {
      ReportError(formName + ": error: no component named '" + options.component + "'");
      return kExitBadInput;
    }
  }
  auto* control = dynamic_cast<TControl*>(target);
  if (control == nullptr) {
    ReportError(formName + ": error: '" + target->Name() + "' is a " + std::string(target->GetClassInfo().name) +
                ", which has no likeness");
    return kExitBadInput;
  }

  std::string png;
  try {
    png = PaintPicture(*control, options.scale)->EncodePng();
  } catch (const ERasterError& e) {
    ReportError(formName + ": error: " + e.Message());
    return kExitBadInput;
  }
  ReleaseFontCaches();
  return WriteOutput(options.output, png) ? kExitSuccess : kExitBadInput;
}

#else

int RunPaint(const PaintOptions&) {
  ReportError("corvane paint: error: this build has no pixel surface (Cairo was not found when it was built)");
  return kExitBadInput;
}

#endif

} // namespace

void AddPaintCommand(Tool& tool) {
  auto options = std::make_shared<PaintOptions>();
  CLI::App& command = tool.AddCommand(
      "paint",
      "Paint a stored form as a designer shows it and write the picture as PNG: the whole host window, "
      "or the component named by --component and what it holds, with the design surface's colour where "
      "no component has a colour of its own.",
      [options] { return RunPaint(*options); });
  command.add_option("FILE", options->file, "The stored form; - reads standard input")->required();
  command.add_option("-o,--output", options->output, "The PNG file to write; - writes to standard output")
      ->type_name("OUT.png")
      ->required();
  command.add_option("--component", options->component, "Paint this component and its children instead")->check(kNotEmpty);
  command.add_option("--scale", options->scale, "Make each pixel N x N pixels of the picture (1 to 16)")
      ->type_name("N")
      ->check(CLI::Range(1, 16));
  AddInputLimitOption(command);
}

} // namespace corvane::cli

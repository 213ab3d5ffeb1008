// corvane paint FILE -o OUT.png [--component NAME] [--scale N]
//
// Paints the stored form as a designer shows it: every component's likeness at its place,
// on the design surface's own colour where nothing is. Builds without the pixel surface
// keep the command and say why it cannot run.

#include <memory>
#include <string>

#include "Diagnostics.h"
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

bool Paint(const PaintOptions& options) {
  std::optional<LoadedForm> form = LoadForm(options.file);
  if (!form) return false;
  // Without --component, the root, which its own name finds.
  const std::string& name = options.component.empty() ? form->root->Name() : options.component;
  auto* control = FindNamed<TControl>(*form, name, ", which has no likeness");
  if (control == nullptr) return false;
  std::string png;
  try {
    png = PaintPicture(*control, options.scale)->EncodePng();
  } catch (const ERasterError& e) {
    Report(ErrorIn(form->name, e.Message()));
    return false;
  }
  ReleaseFontCaches();
  return WriteOutput(options.output, png);
}

int RunPaint(const PaintOptions& options) {
  if (OutputIsAnInput({options.output}, {options.file})) return kExitBadUsage;
  const bool painted = Paint(options);
  FlushMessages();
  return painted ? kExitSuccess : kExitBadInput;
}

#else

int RunPaint(const PaintOptions&) {
  ToolError("this build has no pixel surface (Cairo was not found when it was built)");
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
  AddMessageOptions(command);
}

} // namespace corvane::cli

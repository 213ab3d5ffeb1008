// corvane palette

#include <string>

#include "Tool.h"
#include "ToolIO.h"
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/TextEncoding.h>

namespace corvane::cli {

namespace {

// Registration comes before the pages are read. A page name starts at the margin and its classes
// are indented by two spaces; the text is converted for display once, as a whole. The empty path
// means standard output.
int RunPalette() {
  RegisterComponentClasses();
  std::string text;
  for (const PalettePage& page : PalettePages()) {
    text += page.Name + "\n";
    for (const ClassInfo* info : page.Classes) text += "  " + std::string(info->name) + "\n";
  }
  return WriteOutput("", Cp1252ToUtf8ForDisplay(text)) ? kExitSuccess : kExitBadInput;
}

} // namespace

void AddPaletteCommand(Tool& tool) {
  tool.AddCommand("palette", "List the palette pages and the component classes on each, in their order.", RunPalette);
}

} // namespace corvane::cli

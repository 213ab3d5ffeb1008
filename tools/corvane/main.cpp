// The corvane command-line tool. Each command lives in its own source file and is added here
// with one line.

#include "Tool.h"
#include "ToolIO.h"

namespace corvane::cli {
void AddHtmlCommand(Tool& tool);
void AddCheckCommand(Tool& tool);
void AddFormatCommand(Tool& tool);
void AddPaletteCommand(Tool& tool);
void AddPropsCommand(Tool& tool);
void AddPaintCommand(Tool& tool);
void AddFidelityCommand(Tool& tool);
void AddDesignCommand(Tool& tool);
} // namespace corvane::cli

int main(int argc, char** argv) {
  using namespace corvane::cli;
  StopCleanlyOnSignals();
  Tool tool;
  AddHtmlCommand(tool);
  AddCheckCommand(tool);
  AddFormatCommand(tool);
  AddPaletteCommand(tool);
  AddPropsCommand(tool);
  AddPaintCommand(tool);
  AddFidelityCommand(tool);
  AddDesignCommand(tool);
  return tool.Run(argc, argv);
}

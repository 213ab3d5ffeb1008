#pragma once
// --rows TABLE=FILE.csv: data tables filled from CSV files before a command writes or measures
// the page, as `html` and `fidelity` take them.

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ToolIO.h"

namespace corvane::cli {

struct RowArguments {
  std::vector<std::string> rows; // TABLE=FILE.csv, as given
  bool raw = false;              // the cells are HTML
  std::string encoding = "windows-1252";
  bool encodingGiven = false;
};

// Adds --rows, --raw-rows and --encoding to a command.
void AddRowOptions(CLI::App& command, RowArguments& arguments);

struct RowSource {
  std::string table;
  std::string file;
};

// The TABLE=FILE pairs; reports a usage error and gives nothing for one without both parts.
std::optional<std::vector<RowSource>> RowSources(const RowArguments& arguments);

// Fills the data tables of `form` from their CSV files, read as they arrive: only what a
// table writes is kept (its first MaxRows rows, of each one field per column), the rest is
// checked and dropped. A file that starts with a UTF-8 byte-order mark is read as UTF-8.
// Reports what goes wrong and gives false.
bool FillRows(LoadedForm& form, const std::vector<RowSource>& sources, const RowArguments& arguments);

} // namespace corvane::cli

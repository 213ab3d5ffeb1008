#include "TableRows.h"

#include <algorithm>
#include <span>

#include "Csv.h"
#include "ToolIO.h"
#include <corvane/content/CVTable.h>
#include <corvane/platform/Published.h>
#include <corvane/platform/Strings.h>

namespace corvane::cli {

std::optional<std::vector<RowSource>> ParseRowSources(const std::string& command,
                                                      const std::vector<std::string>& arguments) {
  std::vector<RowSource> sources;
  for (const std::string& argument : arguments) {
    auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size()) {
      ReportError("corvane " + command + ": error: --rows expects TABLE=FILE.csv, not '" + argument + "'");
      return std::nullopt;
    }
    sources.push_back({argument.substr(0, equals), argument.substr(equals + 1)});
  }
  return sources;
}

bool StandardInputTwice(const std::string& command, const std::vector<std::string>& inputs) {
  if (std::count(inputs.begin(), inputs.end(), "-") <= 1) return false;
  ReportError("corvane " + command + ": error: standard input (-) can be read only once");
  return true;
}

bool FillTables(TComponent& root, const std::string& formName, const std::vector<RowSource>& sources, bool raw) {
  for (const RowSource& source : sources) {
    TComponent* named = SameText(root.Name(), source.table) ? &root : root.FindComponent(source.table);
    auto* table = dynamic_cast<TCVTable*>(named);
    if (table == nullptr) {
      ReportError(formName + ": error: " +
                  (named == nullptr ? "no component named '" + source.table + "'"
                                    : "'" + named->Name() + "' is a " + std::string(named->GetClassInfo().name) +
                                          ", not a TCVTable"));
      return false;
    }
    const auto wanted = static_cast<std::size_t>(std::max(table->MaxRows(), 0));
    CsvReader reader(
        [&](std::span<const std::string> record) {
          if (static_cast<std::size_t>(table->RowCount()) >= wanted) return false;
          // CSV holds text, not markup, unless it is taken as HTML.
          if (raw)
            table->AddRow(record);
          else
            table->AddTextRow(record);
          return static_cast<std::size_t>(table->RowCount()) < wanted;
        },
        static_cast<std::size_t>(table->ColumnList().Count()));
    std::string csvName;
    try {
      if (!ReadInputInPieces(source.file, csvName, [&](std::string_view piece) { reader.Feed(piece); }))
        return false;
      reader.Finish();
    } catch (const CsvError& e) {
      ReportError(csvName + ":" + IntToStr(e.position.line) + ":" + IntToStr(e.position.column) +
                  ": error: " + e.reason);
      return false;
    }
  }
  return true;
}

} // namespace corvane::cli

#pragma once
// --rows TABLE=FILE.csv, as the commands that write a page take it: each data table named is
// given the records of its CSV file (RFC 4180) before the page is put, one row a record, the
// cells escaped as text unless they are taken as HTML.

#include <optional>
#include <string>
#include <vector>

#include <corvane/platform/Component.h>

namespace corvane::cli {

struct RowSource {
  std::string table;
  std::string file;
};

// The --rows arguments of `command`, checked before anything is read. Reports one that is no
// TABLE=FILE.csv ("corvane html: error: --rows expects TABLE=FILE.csv, not 'Prices'") and
// gives nothing then.
std::optional<std::vector<RowSource>> ParseRowSources(const std::string& command,
                                                      const std::vector<std::string>& arguments);

// Whether `inputs` name standard input ("-") more than once, which can be read only once;
// reports it as a usage error of `command` when they do.
bool StandardInputTwice(const std::string& command, const std::vector<std::string>& inputs);

// Fills every table named with its file's records, each CSV read as it arrives and only what
// the table writes kept: its first MaxRows rows, and of each its first fields, one per column;
// the rest is checked and dropped. `raw` takes the cells as HTML, else they are the table's
// text rows, escaped. Reports a table that is not there, a file that cannot be read or is no
// CSV, and gives false then.
bool FillTables(TComponent& root, const std::string& formName, const std::vector<RowSource>& sources, bool raw);

} // namespace corvane::cli

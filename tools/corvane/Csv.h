#pragma once
// A reader of comma-separated values as RFC 4180 defines them: records end at CR LF (a bare
// LF is taken too), fields are separated by commas, a field in double quotes may hold commas,
// line breaks and doubled quotes. The bytes are taken as they stand.

#include <string>
#include <string_view>
#include <vector>

#include <corvane/platform/FormError.h>

namespace corvane::cli {

using CsvRecord = std::vector<std::string>;

// Raised for text that is no valid CSV, with the line and column where it goes wrong.
struct CsvError {
  FormPosition position;
  std::string reason;
};

// Every record of `text`. A final line break ends the last record; an empty text has none;
// an empty line is a record with one empty field.
std::vector<CsvRecord> ReadCsv(std::string_view text);

} // namespace corvane::cli

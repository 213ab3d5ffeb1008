// Feeds arbitrary bytes to the CSV reader of `corvane html --rows`. Every input must either
// be refused with a CsvError or give records; read in pieces it must give the same records or
// the same error at the same place; and the records, written back with every field quoted,
// must read back the same. Anything else (a crash, a mismatch) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Csv.h"

namespace {

using corvane::cli::CsvError;
using corvane::cli::CsvReader;
using corvane::cli::CsvRecord;

struct Outcome {
  std::vector<CsvRecord> records;
  std::optional<CsvError> error;
};

bool operator==(const Outcome& a, const Outcome& b) {
  if (a.records != b.records || a.error.has_value() != b.error.has_value()) return false;
  return !a.error || (a.error->position == b.error->position && a.error->reason == b.error->reason);
}

// The text fed in pieces of `size` bytes, the records delivered before any error included.
Outcome ReadInPieces(std::string_view text, std::size_t size) {
  Outcome outcome;
  CsvReader reader([&](std::span<const std::string> record) {
    outcome.records.emplace_back(record.begin(), record.end());
    return true;
  });
  try {
    for (std::size_t i = 0; i < text.size(); i += size) reader.Feed(text.substr(i, size));
    reader.Finish();
  } catch (const CsvError& e) {
    outcome.error = e;
  }
  return outcome;
}

std::string Written(const std::vector<CsvRecord>& records) {
  std::string text;
  for (const CsvRecord& record : records) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0) text += ',';
      text += '"';
      for (char c : record[i]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Outcome whole = ReadInPieces(text, text.size() + 1);
  // Pieces of a size the input chooses, and byte by byte.
  const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 7;
  if (!(ReadInPieces(text, piece) == whole) || !(ReadInPieces(text, 1) == whole)) std::abort();
  if (whole.error) return 0;
  try {
    if (corvane::cli::ReadCsv(Written(whole.records)) != whole.records) std::abort();
  } catch (const CsvError&) {
    std::abort();
  }
  return 0;
}

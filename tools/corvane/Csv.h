#pragma once
// A reader of comma-separated values as RFC 4180 defines them: records end at CR LF (a bare
// LF is taken too), fields are separated by commas, a field in double quotes may hold commas,
// line breaks and doubled quotes. The bytes are taken as they stand.
//
// CsvReader takes the text piece by piece, as it is read, and hands over one record at a
// time, so a file of any length needs memory only for the record at hand; ReadCsv reads a
// whole text at once.

#include <cstddef>
#include <functional>
#include <limits>
#include <span>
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

class CsvReader {
public:
  // Gets each record's fields; gives false when it wants no more records, after which the
  // rest of the text is still checked but its fields are neither kept nor handed over.
  using RecordHandler = std::function<bool(std::span<const std::string> record)>;

  // Fields past the first `keptFields` of a record are checked and dropped, never stored.
  explicit CsvReader(RecordHandler onRecord, std::size_t keptFields = std::numeric_limits<std::size_t>::max());

  // The next piece of the text; raises CsvError at the first fault.
  void Feed(std::string_view piece);
  // The end of the text: ends the last record or raises CsvError for an open quoted field.
  void Finish();

private:
  enum class State { StartOfRecord, StartOfField, Unquoted, UnquotedCr, Quoted, QuotedQuote, AfterQuoteCr };

  void Take(char c);
  void BeginField();
  void Append(char c) {
    if (keeping_) fields_[count_ - 1] += c;
  }
  void EndRecord();
  // Ends the field at a comma, the record at a LF, or goes to `afterCr` at a CR; false for
  // any other byte.
  bool EndsField(char c, State afterCr);
  [[noreturn]] static void Fail(FormPosition at, const char* reason) { throw CsvError{at, reason}; }

  RecordHandler onRecord_;
  std::size_t keptFields_;
  bool wanted_ = true;   // the handler still wants records
  bool keeping_ = false; // the field at hand is kept
  State state_ = State::StartOfRecord;
  std::vector<std::string> fields_; // reused from record to record, so their room is too
  std::size_t count_ = 0;           // fields of the record at hand
  FormPosition at_;                 // of the next byte
  FormPosition marked_;             // the opening quote, or the last CR
};

// Every record of `text`. A final line break ends the last record; an empty text has none;
// an empty line is a record with one empty field.
std::vector<CsvRecord> ReadCsv(std::string_view text);

} // namespace corvane::cli

/*
 * Runs a state machine over the bytes of a CSV text: Feed passes each one to Take, which grows the
 * field at hand and has EndRecord hand over a finished record. State and position live in the
 * reader between calls, so a piece may end anywhere. Finish has to follow the last piece, because
 * a last record without a line break is handed over only there.
 */
#include "Csv.h"

namespace corvane::cli {

namespace {

constexpr const char* kQuoteInField = "double quote inside a field that does not start with one";
constexpr const char* kAfterQuoted = "expected ',' or the end of the line after a quoted field";

} // namespace

CsvReader::CsvReader(RecordHandler onRecord, std::size_t keptFields)
    : onRecord_(std::move(onRecord)), keptFields_(keptFields) {}

void CsvReader::Feed(std::string_view piece) {
  for (char c : piece) {
    // Comes before the position moves, so an error names the byte itself.
    Take(c);
    if (c == '\n') {
      ++at_.line;
      at_.column = 1;
    } else {
      ++at_.column;
    }
  }
}

void CsvReader::BeginField() {
  // With a limit of 2, the third field of "a,b,c" leaves count_ at 2 and Append drops its bytes.
  keeping_ = wanted_ && count_ < keptFields_;
  if (!keeping_) return;
  if (count_ == fields_.size())
    fields_.emplace_back();
  else
    fields_[count_].clear();
  ++count_;
}

void CsvReader::EndRecord() {
  // The span is good only during the call, as the next record overwrites these strings.
  if (wanted_) wanted_ = onRecord_(std::span<const std::string>(fields_.data(), count_));
  count_ = 0;
  state_ = State::StartOfRecord;
}

bool CsvReader::EndsField(char c, State afterCr) {
  if (c == ',') {
    state_ = State::StartOfField;
  } else if (c == '\n') {
    EndRecord();
  } else if (c == '\r') {
    marked_ = at_;
    state_ = afterCr;
  } else {
    return false;
  }
  return true;
}

void CsvReader::Take(char c) {
  switch (state_) {
    case State::StartOfRecord:
    case State::StartOfField:
      // Runs even when c ends the field at once, so an empty line still gives one empty field.
      BeginField();
      if (c == '"') {
        marked_ = at_;
        state_ = State::Quoted;
      } else if (!EndsField(c, State::UnquotedCr)) {
        Append(c);
        state_ = State::Unquoted;
      }
      return;
    case State::UnquotedCr:
      if (c == '\n') return EndRecord();
      // A CR that ends no line is a byte of the field.
      Append('\r');
      state_ = State::Unquoted;
      // The byte after the CR is still to be handled: in CR CR LF the first CR becomes text and
      // the second waits for the LF.
      [[fallthrough]];
    case State::Unquoted:
      if (EndsField(c, State::UnquotedCr)) return;
      if (c == '"') Fail(at_, kQuoteInField);
      Append(c);
      return;
    case State::Quoted:
      if (c == '"')
        state_ = State::QuotedQuote;
      else
        Append(c);
      return;
    case State::QuotedQuote:
      if (c == '"') {
        Append('"');
        state_ = State::Quoted;
      } else if (!EndsField(c, State::AfterQuoteCr)) {
        Fail(at_, kAfterQuoted);
      }
      return;
    case State::AfterQuoteCr:
      // The fault shows one byte late, so the marked CR is reported, not c.
      if (c != '\n') Fail(marked_, kAfterQuoted);
      EndRecord();
      return;
  }
}

void CsvReader::Finish() {
  switch (state_) {
    case State::StartOfRecord: return;
    case State::StartOfField: BeginField(); break; // "a," ends in an empty field
    case State::UnquotedCr: Append('\r'); break;
    case State::Quoted: Fail(marked_, "unterminated quoted field");
    case State::AfterQuoteCr: Fail(marked_, kAfterQuoted);
    case State::Unquoted:
    case State::QuotedQuote: break;
  }
  EndRecord();
}

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  CsvReader reader([&](std::span<const std::string> record) {
    records.emplace_back(record.begin(), record.end());
    return true;
  });
  reader.Feed(text);
  reader.Finish();
  return records;
}

} // namespace corvane::cli

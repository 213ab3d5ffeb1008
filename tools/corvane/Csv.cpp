#include "Csv.h"

namespace corvane::cli {

std::vector<CsvRecord> ReadCsv(std::string_view text) {
  std::vector<CsvRecord> records;
  std::size_t i = 0;
  FormPosition at;
  auto advance = [&] {
    if (text[i] == '\n') {
      ++at.line;
      at.column = 1;
    } else {
      ++at.column;
    }
    ++i;
  };
  auto atLineEnd = [&] { return text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'); };
  auto skipLineEnd = [&] {
    if (text[i] == '\r') advance();
    advance();
  };

  while (i < text.size()) {
    CsvRecord record;
    for (;;) {
      std::string field;
      if (i < text.size() && text[i] == '"') {
        FormPosition opened = at;
        advance();
        for (;;) {
          if (i >= text.size()) throw CsvError{opened, "unterminated quoted field"};
          if (text[i] == '"') {
            advance();
            if (i < text.size() && text[i] == '"') {
              field += '"';
              advance();
              continue;
            }
            break;
          }
          field += text[i];
          advance();
        }
        if (i < text.size() && text[i] != ',' && !atLineEnd())
          throw CsvError{at, "expected ',' or the end of the line after a quoted field"};
      } else {
        while (i < text.size() && text[i] != ',' && !atLineEnd()) {
          if (text[i] == '"') throw CsvError{at, "double quote inside a field that does not start with one"};
          field += text[i];
          advance();
        }
      }
      record.push_back(std::move(field));
      if (i < text.size() && text[i] == ',') {
        advance();
        continue;
      }
      break;
    }
    records.push_back(std::move(record));
    if (i < text.size()) skipLineEnd();
  }
  return records;
}

} // namespace corvane::cli

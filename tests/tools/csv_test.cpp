/*
 * Checks CsvReader against tables of texts, both for the records it hands over and for the
 * position and reason of the CsvError it raises. ReadInPieces feeds a text in slices, so a CR LF
 * or a doubled quote can fall across two Feed calls and the reader's state has to carry over. The
 * last test drives a reader directly, with a field limit and a handler that stops asking for
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Csv.h"

namespace corvane::cli {
namespace {

// The records of `text` fed in pieces of `size` bytes.
std::vector<CsvRecord> ReadInPieces(std::string_view text, std::size_t size) {
  std::vector<CsvRecord> records;
  CsvReader reader([&](std::span<const std::string> record) {
    // The strings belong to the reader, which reuses them for the next record, so they are copied
    // here.
    records.emplace_back(record.begin(), record.end());
    return true;
  });
  // A size of 0 would never advance. An empty text makes no Feed call, so only Finish runs.
  for (std::size_t i = 0; i < text.size(); i += size) reader.Feed(text.substr(i, size));
  reader.Finish();
  return records;
}

TEST(Csv, ReadsRecordsAsRfc4180DefinesThem) {
  struct Case {
    std::string text;
    std::vector<CsvRecord> records;
  };
  const Case cases[] = {
      {"", {}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a,,\n", {{"a", "", ""}}},
      {"\n\n", {{""}, {""}}},
      {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
      {"\"two\r\nlines\",z\n", {{"two\r\nlines", "z"}}},
      {"\"\",a", {{"", "a"}}},
      {"Caf\xE9,<b>\r\n", {{"Caf\xE9", "<b>"}}},
      {"a\rb,c", {{"a\rb", "c"}}}, // a CR alone ends no record
      {" a , b ", {{" a ", " b "}}},
      {"a\r", {{"a\r"}}},
      {"\r\r\n", {{"\r"}}},
      {"\"q\"\r\n,", {{"q"}, {"", ""}}},
  };
  // Whatever the pieces, byte by byte included, the records are the same.
  for (const Case& c : cases)
    for (std::size_t size : {c.text.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{3}})
      EXPECT_EQ(ReadInPieces(c.text, size), c.records) << c.text << " in pieces of " << size;
}

TEST(Csv, ReportsWhereTheTextStopsBeingCsv) {
  struct Case {
    std::string text;
    FormPosition position;
    std::string reason;
  };
  // A CR takes a column but starts no line. In the fifth case it stands at column 4 and the y at
  // 5, and the error names the CR.
  const Case cases[] = {
      {"a,\"open\nb", {1, 3}, "unterminated quoted field"},
      {"a,b\n\"x\"y,z", {2, 4}, "expected ',' or the end of the line after a quoted field"},
      {"ok\r\nab\"c", {2, 3}, "double quote inside a field that does not start with one"},
      {"a\r\"", {1, 3}, "double quote inside a field that does not start with one"},
      {"\"x\"\ry", {1, 4}, "expected ',' or the end of the line after a quoted field"},
      {"\"x\"\r", {1, 4}, "expected ',' or the end of the line after a quoted field"},
  };
  for (const Case& c : cases) {
    try {
      ReadInPieces(c.text, 1);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.position, c.position) << c.text;
      EXPECT_EQ(e.reason, c.reason);
    }
  }
}

// A reader that keeps only what is asked for: the first fields of each record, and records
// until its handler has enough; the rest is still checked.
TEST(Csv, KeepsOnlyTheFieldsAndRecordsWanted) {
  std::vector<CsvRecord> records;
  CsvReader reader(
      [&](std::span<const std::string> record) {
        records.emplace_back(record.begin(), record.end());
        // False comes with the second record, so "e,f,g" is parsed but not handed over.
        return records.size() < 2;
      },
      2);
  reader.Feed("a,b,c\nd\ne,f,g\n");
  EXPECT_EQ(records, (std::vector<CsvRecord>{{"a", "b"}, {"d"}}));
  try {
    reader.Feed("h,\"i");
    reader.Finish();
    ADD_FAILURE() << "no error after the records wanted";
  } catch (const CsvError& e) {
    EXPECT_EQ(e.position, (FormPosition{4, 3}));
  }
  EXPECT_EQ(records.size(), 2u);
}

} // namespace
} // namespace corvane::cli

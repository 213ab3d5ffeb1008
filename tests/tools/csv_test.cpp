#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Csv.h"

namespace corvane::cli {
namespace {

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
  };
  for (const Case& c : cases) EXPECT_EQ(ReadCsv(c.text), c.records) << c.text;
}

TEST(Csv, ReportsWhereTheTextStopsBeingCsv) {
  struct Case {
    std::string text;
    FormPosition position;
    std::string reason;
  };
  const Case cases[] = {
      {"a,\"open\nb", {1, 3}, "unterminated quoted field"},
      {"a,b\n\"x\"y,z", {2, 4}, "expected ',' or the end of the line after a quoted field"},
      {"ok\r\nab\"c", {2, 3}, "double quote inside a field that does not start with one"},
  };
  for (const Case& c : cases) {
    try {
      ReadCsv(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const CsvError& e) {
      EXPECT_EQ(e.position, c.position) << c.text;
      EXPECT_EQ(e.reason, c.reason);
    }
  }
}

} // namespace
} // namespace corvane::cli

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include <corvane/markup/CVHtmlOut.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {
namespace {

TEST(HtmlOut, WritesEveryKindOfPieceInOrder) {
  std::string text = "kept ";
  HtmlOut out(text);
  out += "<TD HEIGHT=";
  out.Number(-12);
  out += Digits(240);
  out += std::string_view();
  out += std::string(3000, 'x'); // longer than the buffer holds: appended straight
  out.Color(0x0000FF);           // BGR: red
  out.Finish();
  EXPECT_EQ(text, "kept <TD HEIGHT=-12240" + std::string(3000, 'x') + "FF0000");
}

TEST(HtmlOut, NumbersOfEveryLength) {
  // Numbers of one to five digits take a short way; the rest, negatives included, the
  // general conversion.
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{7}, std::int64_t{9}, std::int64_t{10},
                                   std::int64_t{42}, std::int64_t{99}, std::int64_t{100}, std::int64_t{305},
                                   std::int64_t{999}, std::int64_t{1000}, std::int64_t{1009}, std::int64_t{9999},
                                   std::int64_t{10000}, std::int64_t{10005}, std::int64_t{65535}, std::int64_t{99999},
                                   std::int64_t{100000}, std::int64_t{-1},
                                   std::int64_t{-999}, INT64_MAX, INT64_MIN}) {
    std::string text;
    HtmlOut out(text);
    out.Number(value);
    out += "|";
    out += Digits(value);
    out.Finish();
    EXPECT_EQ(text, std::to_string(value) + "|" + std::to_string(value));
  }
}

TEST(HtmlOut, WritersOfTheTextItselfFollowWhatWasWrittenBefore) {
  // Pieces of every length around the buffer's size, and now and then a writer that appends
  // to the text directly, as a child's put does: the same bytes as plain appends.
  std::mt19937 rng(7);
  std::string text;
  std::string expected;
  HtmlOut out(text);
  for (int i = 0; i < 2000; ++i) {
    const std::string piece(std::uniform_int_distribution<std::size_t>(0, 1200)(rng), static_cast<char>('a' + i % 26));
    switch (rng() % 4) {
    case 0: out.Text() += piece; break;
    case 1: out.Number(i); expected += std::to_string(i); continue;
    default: out += piece; break;
    }
    expected += piece;
  }
  out.Finish();
  EXPECT_EQ(text, expected);
}

TEST(HtmlOut, WriteTakesEveryKindOfPieceInOneRun) {
  std::string text = "kept ";
  HtmlOut out(text);
  const char block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  out.Write("<TD HEIGHT=", std::int32_t{-12}, Digits(240), std::string_view(), std::string("str"), Block<8>{block, 3},
            WebColor{0x0000FF}, std::uint64_t{UINT64_MAX}, std::size_t{7}, INT64_MIN, "/");
  out.Finish();
  EXPECT_EQ(text, "kept <TD HEIGHT=-12240strabcFF0000" + std::to_string(UINT64_MAX) + "7" + std::to_string(INT64_MIN) +
                      "/");
}

TEST(HtmlOut, RunsAcrossTheBuffersEndAndRunsWithLongViews) {
  // Runs of every length around the buffer's size: a run that does not fit what is left goes
  // in after a flush, one longer than the whole buffer (a long view in it, or many short ones)
  // piece by piece; interleaved with single pieces and direct writers to the text.
  std::mt19937 rng(11);
  std::string text;
  std::string expected;
  HtmlOut out(text);
  for (int i = 0; i < 3000; ++i) {
    const auto length = [&](std::size_t most) { return std::uniform_int_distribution<std::size_t>(0, most)(rng); };
    const std::string a(length(rng() % 8 == 0 ? 1500 : 120), static_cast<char>('a' + i % 26));
    const std::string b(length(rng() % 8 == 0 ? 1500 : 120), static_cast<char>('A' + i % 26));
    switch (rng() % 5) {
    case 0: out.Text() += a; expected += a; break;
    case 1: out += a; expected += a; break;
    default:
      out.Write("<", a, i, b, Digits(i), ">");
      expected += "<" + a + std::to_string(i) + b + std::to_string(i) + ">";
      break;
    }
  }
  out.Finish();
  EXPECT_EQ(text, expected);
}

TEST(HtmlOut, ExpectReservesOnceForWhatFollows) {
  std::string text;
  HtmlOut out(text);
  out += "abc";
  out.Expect(10000);
  const std::size_t capacity = text.capacity();
  EXPECT_GE(capacity, 10003u);
  for (int i = 0; i < 1000; ++i) out += "0123456789";
  out.Finish();
  EXPECT_EQ(text.size(), 10003u);
  EXPECT_EQ(text.capacity(), capacity);
}

} // namespace
} // namespace corvane

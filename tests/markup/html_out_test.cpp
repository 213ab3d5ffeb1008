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
  // Numbers of one to three digits take a short way; the rest, negatives included, the
  // general conversion.
  for (const std::int64_t value : {std::int64_t{0}, std::int64_t{7}, std::int64_t{9}, std::int64_t{10},
                                   std::int64_t{42}, std::int64_t{99}, std::int64_t{100}, std::int64_t{305},
                                   std::int64_t{999}, std::int64_t{1000}, std::int64_t{65535}, std::int64_t{-1},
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

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <corvane/platform/Published.h>

namespace corvane {
namespace {

// SameText compares the first and the last word of eight or four bytes first (all bytes past
// sixteen) and falls back to byte by byte comparison; every length class, and a difference at
// the front, in the middle and in an overlapping last word, is covered.
TEST(SameText, IgnoresTheCaseOfLettersAlone) {
  const std::string names[] = {"",        "a",         "ab",         "abc",           "Left",
                               "Width",   "Strings",   "PageTitle",  "HTMLBefore",    "BackGroundColor",
                               "Font_1x", "abcdefgh",  "abcdefghi",  "DefaultTextColor", "ABCDEFGHIJKLMNOPQ"};
  for (const std::string& name : names) {
    std::string upper = name;
    std::string lower = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(SameText(name, name)) << name;
    EXPECT_TRUE(SameText(upper, lower)) << name;
    EXPECT_FALSE(SameText(name, name + "s")) << name;
    for (std::size_t i = 0; i < name.size(); ++i) {
      std::string other = name;
      other[i] = other[i] == '#' ? '$' : '#';
      EXPECT_FALSE(SameText(name, other)) << name << " at " << i;
      EXPECT_FALSE(SameText(upper, other)) << name << " at " << i;
    }
  }
  // Bytes that differ by the case bit but are no letters stay different.
  EXPECT_FALSE(SameText("@", "`"));
  EXPECT_FALSE(SameText("Font[0]x", "Font{0}x"));
  EXPECT_FALSE(SameText("caf\xC9", "caf\xE9"));
}

} // namespace
} // namespace corvane

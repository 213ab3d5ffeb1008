/*
 * Checks the conversions between Windows-1252 and UTF-8 and how each treats what the other side
 * cannot hold. The strict conversion throws an error with a message and a byte offset, the one
 * with references writes numeric character references instead, and the one for display shows
 * undefined bytes as replacement characters.
 */
#include <gtest/gtest.h>

#include <string>

#include <corvane/platform/TextEncoding.h>

namespace corvane {
namespace {

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = Cp1252ToUtf8(all);
  EXPECT_EQ(Utf8ToCp1252(utf8), all);
  EXPECT_EQ(Utf8ToCp1252WithReferences(utf8), all);
  EXPECT_EQ(Cp1252ToUtf8("Caf\xE9 \x80 \x93q\x94"), "Café € “q”");
  EXPECT_TRUE(IsUtf8(utf8));
  EXPECT_TRUE(IsUtf8(""));
  // The raw bytes are not UTF-8: 0x80 follows 0x7F, a continuation byte with no lead byte before
  // it.
  EXPECT_FALSE(IsUtf8(all));
}

// For a terminal or a font, the five undefined bytes show as the replacement character.
TEST(TextEncoding, DisplayTextShowsTheUndefinedBytesAsReplacements) {
  EXPECT_EQ(Cp1252ToUtf8ForDisplay("abc"), "abc");
  EXPECT_EQ(Cp1252ToUtf8ForDisplay("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(Cp1252ToUtf8ForDisplay("\x80\x99\x9F"), "\xE2\x82\xAC\xE2\x84\xA2\xC5\xB8");
  std::string replacements;
  for (int i = 0; i < 5; ++i) replacements += "\xEF\xBF\xBD";
  EXPECT_EQ(Cp1252ToUtf8ForDisplay("\x81\x8D\x8F\x90\x9D"), replacements);
  // The ordinary conversion keeps an undefined byte as the control character of the same number,
  // which is what lets every byte survive the round trip.
  EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xC2\x81");
}

TEST(TextEncoding, StrictConversionNamesTheCharacterAndWhereItIs) {
  struct Case {
    std::string utf8;
    std::string message;
    std::size_t offset;
  };
  const Case cases[] = {
      {"5 \xE2\x82\xB9", "the character U+20B9 at byte 2 is not in the Windows-1252 code page", 2},
      {"a\xF0\x9F\x98\x80", "the character U+1F600 at byte 1 is not in the Windows-1252 code page", 1},
      {"ab\xC3", "the text is not valid UTF-8 at byte 2", 2},           // cut short
      {"\xC0\xAF", "the text is not valid UTF-8 at byte 0", 0},         // overlong "/"
      {"x\xED\xA0\x80", "the text is not valid UTF-8 at byte 1", 1},    // a surrogate
      {"\xF4\x90\x80\x80", "the text is not valid UTF-8 at byte 0", 0}, // past U+10FFFF
      {"\x80", "the text is not valid UTF-8 at byte 0", 0},             // a lone continuation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUtf8(c.utf8), c.message.starts_with("the character")) << c.message; // well-formed, not in the code page
    try {
      Utf8ToCp1252(c.utf8);
      // Reached only when the conversion above did not throw.
      ADD_FAILURE() << "accepted " << c.message;
    } catch (const ETextEncodingError& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(e.Offset(), c.offset);
    }
  }
}

TEST(TextEncoding, ReferencesKeepWhatTheCodePageCannotHold) {
  EXPECT_EQ(Utf8ToCp1252WithReferences("5 \xE2\x82\xB9 and \xE2\x82\xAC"), "5 &#8377; and \x80");
  EXPECT_EQ(Utf8ToCp1252WithReferences("\xF0\x9F\x98\x80!"), "&#128512;!");
  // The literal is split because "\xFFb" would be read as one longer hexadecimal escape. Each byte
  // that belongs to no valid character gives its own reference to U+FFFD, so the cut-short
  // "\xE2\x82" gives two.
  EXPECT_EQ(Utf8ToCp1252WithReferences("a\xFF" "b\xE2\x82"), "a&#65533;b&#65533;&#65533;");
  EXPECT_EQ(Cp1252ByteOf(0x20AC), 0x80);
  EXPECT_EQ(Cp1252ByteOf(0x0100), -1);
}

} // namespace
} // namespace corvane

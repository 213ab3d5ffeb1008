/*
 * Checks how single-byte Latin text is turned into HTML entities. The expected names for the codes
 * 160 to 255 come from a table indexed by code minus 160, while lower codes must come through
 * unchanged. The remaining cases mix both kinds in one text and pass one string as input and
 * output.
 */
#include <gtest/gtest.h>

#include <string>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {
namespace {

// The entity names of the codes 160 to 255, eight a row, as HTML 3.2 names them.
const char* const kNames[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   // 160
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   // 168
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", // 176
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", // 184
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", // 192
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   // 200
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  // 208
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  // 216
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", // 224
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   // 232
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", // 240
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",   // 248
};

TEST(MakeLatinHTML, WritesEveryCodeFrom160To255AsItsEntityWithoutSemicolon) {
  // An int counter, since an unsigned char could never pass 255 and the loop would not end.
  for (int code = 160; code <= 255; ++code) {
    // Old content shows that the result replaces the output instead of being appended.
    std::string out = "old";
    MakeLatinHTML(std::string(1, static_cast<char>(code)), out);
    EXPECT_EQ(out, std::string("&") + kNames[code - 160]) << code;
  }
}

TEST(MakeLatinHTML, LeavesEverythingBelow160AsItIs) {
  std::string all;
  for (int code = 1; code < 160; ++code) all += static_cast<char>(code);
  all += '\0'; // a NUL inside the text is a character like any other
  std::string out;
  MakeLatinHTML(all, out);
  EXPECT_EQ(out, all); // "&", "<", quotes, line breaks and 128 to 159 included
  // The output still holds the 160 characters from before, so empty input has to clear it.
  MakeLatinHTML("", out);
  EXPECT_EQ(out, "");
}

TEST(MakeLatinHTML, EncodesInsideWordsAndAtTheEnd) {
  std::string out;
  // A hex escape swallows all hex digits after it; the s ends this one, where a letter such as a
  // or e would become part of the code.
  MakeLatinHTML("r\xE9sum\xE9", out);
  EXPECT_EQ(out, "r&eacutesum&eacute");
  MakeLatinHTML("\xC0 la \xE0 &amp; <\xA0>", out);
  EXPECT_EQ(out, "&Agrave la &agrave &amp; <&nbsp>");

  std::string same = "Caf\xE9\xFF";
  // The text grows from 5 to 15 characters, so writing over the input while still reading it would
  // destroy characters not yet converted.
  MakeLatinHTML(same, same); // input and output may be one variable
  EXPECT_EQ(same, "Caf&eacute&yuml");
}

} // namespace
} // namespace corvane

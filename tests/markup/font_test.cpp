#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <corvane/markup/CVFont.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/RecordingSurface.h>
#include <corvane/platform/Strings.h>

namespace corvane {
namespace {

// The element as CreateHTMLText writes it; every check also holds for the tags that writers
// append around their text themselves.
std::string Html(const TCVFont& font, const std::string& inner) {
  std::string out = "old";
  font.CreateHTMLText(inner, out);
  std::string appended = "old";
  font.AppendOpeningTag(appended);
  appended += inner;
  TCVFont::AppendClosingTag(appended);
  EXPECT_EQ(appended, "old" + out);
  return out;
}

TEST(TCVFont, WrapsTextInAFontElement) {
  TCVFont font;
  EXPECT_EQ(Html(font, "Hello"), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >Hello</FONT>");
  EXPECT_EQ(Html(font, ""), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" ></FONT>");
  EXPECT_EQ(Html(font, "<B>&\xE9</B>"), // copied unchanged
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" ><B>&\xE9</B></FONT>");

  font.SetColor(clNone); // no COLOR, and both spaces around it stay
  font.SetFontSize(5);
  EXPECT_EQ(Html(font, "Hello"), "<FONT SIZE=\"5\" FACE=\"ARIAL,SYSTEM\"  >Hello</FONT>");
  font.SetColor(clRed);
  EXPECT_EQ(Html(font, "x"), "<FONT SIZE=\"5\" FACE=\"ARIAL,SYSTEM\" COLOR=\"FF0000\" >x</FONT>");
  font.SetColor(static_cast<TColor>(0x80000000u | 0x123456)); // a high byte: low 24 bits only
  EXPECT_EQ(Html(font, "x"), "<FONT SIZE=\"5\" FACE=\"ARIAL,SYSTEM\" COLOR=\"563412\" >x</FONT>");
}

// Descriptors at their first values share one tag; each change, and each change back, is seen.
TEST(TCVFont, FollowsEveryChangeFromAndBackToTheFirstValues) {
  TCVFont plain;
  TCVFont changed;
  const std::string first = "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >x</FONT>";
  EXPECT_EQ(Html(plain, "x"), first);
  EXPECT_EQ(Html(changed, "x"), first);
  changed.SetSecondaryFonts("SYSTEMS");
  EXPECT_EQ(Html(changed, "x"), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEMS\" COLOR=\"000000\" >x</FONT>");
  EXPECT_EQ(Html(plain, "x"), first);
  changed.SetSecondaryFonts("SYSTEM");
  EXPECT_EQ(Html(changed, "x"), first);
  changed.SetPrimaryFont("arial"); // compared byte for byte
  EXPECT_EQ(Html(changed, "x"), "<FONT SIZE=\"2\" FACE=\"arial,SYSTEM\" COLOR=\"000000\" >x</FONT>");
}

// Assign copies the four values, notifies once through the target's own handler and leaves
// no tag of the values before behind.
TEST(TCVFont, AssignsAnotherDescriptorsValues) {
  TCVFont target;
  TCVFont source;
  source.SetPrimaryFont("Verdana");
  source.SetSecondaryFonts("");
  source.SetFontSize(4);
  source.SetColor(clRed);
  EXPECT_EQ(Html(source, "x"), "<FONT SIZE=\"4\" FACE=\"Verdana\" COLOR=\"FF0000\" >x</FONT>");
  int targetCalls = 0;
  int sourceCalls = 0;
  target.SetOnChange([&](TPersistent* sender) { targetCalls += sender == &target; });
  source.SetOnChange([&](TPersistent*) { ++sourceCalls; });
  target.SetColor(clBlue); // a tag of its own, found before the copy
  EXPECT_EQ(Html(target, "x"), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"0000FF\" >x</FONT>");
  targetCalls = 0;
  target.Assign(source);
  EXPECT_EQ(targetCalls, 1);
  EXPECT_EQ(sourceCalls, 0);
  EXPECT_EQ(Html(target, "x"), Html(source, "x"));
  EXPECT_EQ(target.PrimaryFont(), "Verdana");
  EXPECT_EQ(target.SecondaryFonts(), "");
  EXPECT_EQ(target.GetFontSize(), 4);
  EXPECT_EQ(target.Color(), clRed);

  target.Assign(TCVFont()); // back at the first values
  EXPECT_EQ(Html(target, "x"), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >x</FONT>");
  target.Assign(target);
  EXPECT_EQ(Html(target, "x"), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >x</FONT>");

  TStringList lines;
  try {
    target.Assign(lines);
    ADD_FAILURE() << "a string list is no font";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TCVFont");
  }
  EXPECT_EQ(target.GetFontSize(), 2);
}

// A descriptor at the first values keeps no faces of its own until one differs; the faces it
// answers and writes are the same either way.
TEST(TCVFont, TakesFacesOverFromADescriptorAtTheFirstValues) {
  TCVFont fresh;
  EXPECT_EQ(fresh.PrimaryFont(), "ARIAL");
  EXPECT_EQ(fresh.SecondaryFonts(), "SYSTEM");
  fresh.SetPrimaryFont("ARIAL"); // the first value again
  EXPECT_EQ(Html(fresh, "x"), "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >x</FONT>");

  TCVFont source;
  source.SetSecondaryFonts("Helvetica");
  fresh.Assign(source);
  EXPECT_EQ(fresh.GetFontString(), "ARIAL,Helvetica");
  EXPECT_EQ(Html(fresh, "x"), "<FONT SIZE=\"2\" FACE=\"ARIAL,Helvetica\" COLOR=\"000000\" >x</FONT>");
  source.SetSecondaryFonts("Times"); // a copy, not shared
  EXPECT_EQ(fresh.SecondaryFonts(), "Helvetica");
}

TEST(TCVFont, JoinsTheFaceListWithoutTrimming) {
  struct Case {
    const char* primary;
    const char* secondary;
    const char* faces;
  };
  const Case cases[] = {
      {"ARIAL", "SYSTEM", "ARIAL,SYSTEM"},
      {"", "SYSTEM", ",SYSTEM"},
      {"Verdana", "", "Verdana"},
      {"", "", ""},
      {" Times ", "Arial, Helvetica", " Times ,Arial, Helvetica"},
  };
  for (const Case& c : cases) {
    TCVFont font;
    font.SetPrimaryFont(c.primary);
    font.SetSecondaryFonts(c.secondary);
    EXPECT_EQ(font.GetFontString(), c.faces) << c.primary << "|" << c.secondary;
  }
}

TEST(TCVFont, KeepsTheSizeWithinOneToSixAndNotifiesEveryAssignment) {
  TCVFont font;
  std::vector<TPersistent*> senders;
  font.SetOnChange([&](TPersistent* sender) { senders.push_back(sender); });
  const std::pair<int, int> sizes[] = {{0, 1}, {-3, 1}, {INT_MIN, 1}, {7, 6}, {100, 6}, {INT_MAX, 6}, {4, 4}, {1, 1}, {6, 6}};
  for (const auto& [given, stored] : sizes) {
    senders.clear();
    font.SetFontSize(given);
    EXPECT_EQ(font.GetFontSize(), stored) << given;
    EXPECT_EQ(senders, std::vector<TPersistent*>{&font}) << given;
  }
  // The same value again still notifies, for every property.
  senders.clear();
  font.SetPrimaryFont(font.PrimaryFont());
  font.SetSecondaryFonts(font.SecondaryFonts());
  font.SetFontSize(font.GetFontSize());
  font.SetColor(font.Color());
  EXPECT_EQ(senders.size(), 4u);

  TCVFont silent; // without a handler every change is accepted quietly
  silent.SetFontSize(9);
  silent.SetColor(clNone);
  EXPECT_EQ(silent.GetFontSize(), 6);
  EXPECT_EQ(silent.Color(), clNone);
}

struct DrawFixture {
  TCanvas canvas;
  RecordingSurface surface;
  TCVFont font;
  DrawFixture() { canvas.Bind(&surface); }
};

TEST(DrawString, PlacesTheTextByAlignment) {
  // 'abcdef' at size 2 is 16 pixels high and 6 x 8 = 48 wide with the fixed metrics.
  const TRect rect{10, 5, 111, 30}; // 101 wide
  const std::pair<t_CVTextAlign, int> cases[] = {
      {taCenter, 10 + 50 - 24}, {taRight, 111 - 48}, {taLeft, 10}, {taNone, 10},
      {static_cast<t_CVTextAlign>(9), 10}, // an unknown value writes at the left edge
  };
  for (const auto& [align, x] : cases) {
    DrawFixture f;
    f.font.SetColor(clBlue);
    f.font.SetSecondaryFonts("never on the canvas");
    EXPECT_EQ(DrawString("abcdef", f.font, f.canvas, rect, clLime, align), 16);
    const std::vector<std::string> expected = {
        "FillRect 10,5,111,30 brush=$00FF00",
        "TextOut " + std::to_string(x) + ",6 'abcdef' font=ARIAL/16/$FF0000 brush=$00FF00",
    };
    EXPECT_EQ(f.surface.Lines(), expected) << int(align);
    EXPECT_EQ(f.canvas.Pen().Style(), psDash); // left dashed for whoever draws next
  }
}

TEST(DrawString, UsesTheCanvasHeightOfEachHtmlSize) {
  const int heights[] = {13, 16, 18, 21, 27, 36};
  for (int size = 1; size <= 6; ++size) {
    DrawFixture f;
    f.font.SetFontSize(size);
    f.font.SetPrimaryFont("COURIER");
    EXPECT_EQ(DrawString("x", f.font, f.canvas, {0, 0, 10, 10}, clWhite, taLeft), heights[size - 1]);
    EXPECT_EQ(f.canvas.Font().Height(), heights[size - 1]);
    EXPECT_EQ(f.canvas.Font().Name(), "COURIER");
  }
}

TEST(DrawString, PositionsStayExactAtTheEdgesOfTheIntegerRange) {
  DrawFixture f;
  // Wider text than rectangle: right alignment starts left of the rectangle.
  DrawString("abcdef", f.font, f.canvas, {0, 0, 20, 10}, clWhite, taRight);
  // A rectangle spanning the whole range is wider than an int can hold.
  DrawString("ab", f.font, f.canvas, {INT_MIN, INT_MAX, INT_MAX, INT_MAX}, clWhite, taCenter);
  DrawString("ab", f.font, f.canvas, {INT_MIN, 0, INT_MAX, 1}, clWhite, taRight);
  ASSERT_EQ(f.surface.Lines().size(), 6u);
  EXPECT_EQ(f.surface.Lines()[1], "TextOut -28,1 'abcdef' font=ARIAL/16/$000000 brush=$FFFFFF");
  EXPECT_EQ(f.surface.Lines()[3].substr(0, 23), "TextOut -9,2147483647 '"); // top + 1 kept in range
  EXPECT_EQ(f.surface.Lines()[5].substr(0, 22), "TextOut 2147483631,1 '");
}

} // namespace
} // namespace corvane

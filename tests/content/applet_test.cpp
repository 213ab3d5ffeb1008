/*
 * Checks the APPLET element that an applet component writes and how its parameter lines become
 * PARAM tags. The first test changes one applet step by step and compares the full text after each
 * stage, and the second runs a list of parameter lines through fresh applets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/content/CVJavaApplet.h>

namespace corvane {
namespace {

// The old text must be gone from the result, so every comparison also covers replacement.
std::string Put(TCVVisibleComponent& c) {
  std::string html = "previous";
  c.put(html);
  return html;
}

TEST(Applet, WritesItsElementAtTheComponentSize) {
  TCVJavaApplet applet;
  EXPECT_EQ(applet.Width(), 200);
  EXPECT_EQ(applet.Height(), 200);
  EXPECT_FALSE(applet.GetContainer());
  EXPECT_EQ(applet.GetBackGroundColor(), clSilver);
  EXPECT_FALSE(applet.IsBackgroundTransparent());

  // Attributes without a value are still written, with empty quotes, and the size comes from the
  // component's bounds.
  EXPECT_EQ(Put(applet), "<APPLET CODE=\"\" CODEBASE=\"\" NAME=\"\" HEIGHT=200 WIDTH=200></APPLET>");
  applet.SetCode("Clock.class");
  applet.SetParamValues({"speed=5"});
  EXPECT_EQ(Put(applet),
            "<APPLET CODE=\"Clock.class\" CODEBASE=\"\" NAME=\"\" HEIGHT=200 WIDTH=200>"
            "<PARAM NAME=\"speed\" VALUE=\"5\"></APPLET>");

  applet.SetCodeBase("classes/");
  applet.SetInstanceName("clock1");
  applet.SetBounds(5, 5, 120, 80); // height comes before width
  applet.SetHTMLBefore({"<CENTER>"});
  applet.SetHTMLInside({"No Java."}); // before the first PARAM
  applet.SetHTMLAfter({"</CENTER>"});
  EXPECT_EQ(Put(applet),
            " <CENTER><APPLET CODE=\"Clock.class\" CODEBASE=\"classes/\" NAME=\"clock1\" HEIGHT=80 WIDTH=120>"
            " No Java.<PARAM NAME=\"speed\" VALUE=\"5\"></APPLET> </CENTER>");
}

TEST(Applet, SplitsEachParameterAtItsFirstEqualsSignAndSkipsLinesWithoutOne) {
  struct Case {
    std::vector<std::string> lines;
    std::string params;
  };
  // Everything after the first equals sign is the value, so "a=b=c" gives the name a and the value
  // b=c. An empty name or an empty value still makes a tag. A line without the sign makes none,
  // and the lines around it keep their order.
  const Case cases[] = {
      {{"a=b=c"}, "<PARAM NAME=\"a\" VALUE=\"b=c\">"},
      {{"=x"}, "<PARAM NAME=\"\" VALUE=\"x\">"},
      {{"x="}, "<PARAM NAME=\"x\" VALUE=\"\">"},
      {{"noequals"}, ""},
      {{""}, ""},
      {{"a=1", "junk", "b=2"}, "<PARAM NAME=\"a\" VALUE=\"1\"><PARAM NAME=\"b\" VALUE=\"2\">"},
      {{"junk", "a=1", "junk"}, "<PARAM NAME=\"a\" VALUE=\"1\">"},
      {{"q=\"<x>\""}, "<PARAM NAME=\"q\" VALUE=\"\"<x>\"\">"}, // written as it stands
  };
  for (const Case& c : cases) {
    // A new applet for each case keeps the lines of one case out of the next.
    TCVJavaApplet applet;
    TStrings lines;
    for (const std::string& line : c.lines) lines.Add(line);
    applet.SetParamValues(lines);
    EXPECT_EQ(Put(applet), "<APPLET CODE=\"\" CODEBASE=\"\" NAME=\"\" HEIGHT=200 WIDTH=200>" + c.params + "</APPLET>")
        << c.params;
  }
}

} // namespace
} // namespace corvane

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include "input_test_support.h"

namespace corvane {
namespace {

using testing::Backdrop;
using testing::Paint;
using Lines = std::vector<std::string>;

// The lines every field likeness starts with: background fill and one-pixel outline of the
// whole component, then the white box.
Lines FieldStart(int w, int h, const std::string& bg, const std::string& box) {
  return {"FillRect 0,0," + std::to_string(w) + "," + std::to_string(h) + " brush=" + bg,
          "Rectangle 0,0," + std::to_string(w) + "," + std::to_string(h) + " pen=$000000/1/solid/copy brush=" + bg,
          "FillRect 0,0," + box + " brush=$FFFFFF"};
}

// The two-pixel frame of a field box of that right and bottom edge.
Lines FieldFrame(int right, int bottom) {
  const std::string pen = " pen=$000000/2/solid/copy";
  const std::string r = std::to_string(right);
  const std::string b = std::to_string(bottom);
  return {"MoveTo 1,1", "LineTo 1," + b + pen, "LineTo " + r + "," + b + pen, "LineTo " + r + ",1" + pen,
          "LineTo 1,1" + pen};
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const char kSans[] = " font=MS Sans Serif/16/$000000 brush=$FFFFFF";
const char kCourier[] = " font=COURIER NEW/16/$000000 brush=$FFFFFF";

TEST(InputLikeness, BaseClassDrawsAWhiteFieldWithATwoPixelBorder) {
  TCVCustomInputComponent c;
  c.SetBackGroundColor(clLime); // ignored by this likeness
  c.SetBounds(1, 1, 30, 20);
  const Lines expected = {
      "FillRect 1,1,29,19 brush=$FFFFFF",
      "Rectangle 0,0,30,20 pen=$000000/1/solid/copy brush=$FFFFFF",
      "MoveTo 1,1",
      "LineTo 1,18 pen=$000000/1/solid/copy",
      "LineTo 28,18 pen=$000000/1/solid/copy",
      "LineTo 28,1 pen=$000000/1/solid/copy",
      "LineTo 1,1 pen=$000000/1/solid/copy",
  };
  EXPECT_EQ(Paint(c), expected);
  EXPECT_TRUE(c.ControlStyle().Contains(csFramed));

  // Below 3 pixels the inner lines cross over; drawn as computed, nothing fails.
  c.SetBounds(1, 1, 2, 0);
  const Lines tiny = Paint(c);
  ASSERT_EQ(tiny.size(), 7u);
  EXPECT_EQ(tiny[0], "FillRect 1,1,1,-1 brush=$FFFFFF");
  EXPECT_EQ(tiny[3], "LineTo 1,-2 pen=$000000/1/solid/copy");
  EXPECT_EQ(tiny[4], "LineTo 0,-2 pen=$000000/1/solid/copy");
}

TEST(InputLikeness, TextFieldBoxFollowsSize) {
  Backdrop back(clLime);
  TCVTextInputField f;
  f.SetParent(&back);
  f.SetValue("abc");
  f.SetPassWord(true); // the likeness shows the value anyway
  f.ControlStyle().Include(csFramed);
  const Lines expected = Join({FieldStart(120, 25, "$00FF00", "105,22"),
                               {std::string("TextRect 0,0,105,22 3,3 'abc'") + kSans}, FieldFrame(105, 22)});
  EXPECT_EQ(Paint(f), expected);
  EXPECT_FALSE(f.ControlStyle().Contains(csFramed));
  // The pen goes back to one pixel, so the next paint is the same.
  EXPECT_EQ(f.Canvas().Pen().Width(), 1);
  EXPECT_EQ(Paint(f), expected);

  // Size 0: a box of no width, the frame a stroke at the left edge.
  f.SetSize(0);
  f.SetValue("");
  EXPECT_EQ(Paint(f), Join({FieldStart(120, 25, "$00FF00", "0,22"), {std::string("TextRect 0,0,0,22 3,3 ''") + kSans},
                            FieldFrame(0, 22)}));
  f.SetSize(65535); // wider than the component: cut off by the surface, not here
  EXPECT_EQ(Paint(f)[2], "FillRect 0,0,458745,22 brush=$FFFFFF");
}

TEST(InputLikeness, TextAreaShowsAtMostRowsLines) {
  Backdrop back(clLime);
  TCVTextArea a;
  a.SetParent(&back);
  a.SetBounds(1, 1, 40, 40);
  a.SetColumns(2);
  a.SetRows(2);
  a.SetValue(TStrings{"l0", "l1", "l2"});
  // Each row's rectangle runs from its own top to the box's bottom.
  const Lines expected = Join({FieldStart(40, 40, "$00FF00", "31,38"),
                               {std::string("TextRect 0,0,31,38 2,1 'l0'") + kCourier,
                                std::string("TextRect 0,14,31,38 2,15 'l1'") + kCourier},
                               FieldFrame(31, 38)});
  EXPECT_EQ(Paint(a), expected);

  // Fewer lines than rows: only the lines there are.
  a.SetRows(8);
  a.SetValue(TStrings{"only"});
  EXPECT_EQ(Paint(a), Join({FieldStart(40, 40, "$00FF00", "31,122"), {std::string("TextRect 0,0,31,122 2,1 'only'") + kCourier},
                            FieldFrame(31, 122)}));

  // No rows: no text; no columns: a box 15 pixels wide; a negative height box as computed.
  a.SetRows(-1);
  a.SetColumns(0);
  EXPECT_EQ(Paint(a), Join({FieldStart(40, 40, "$00FF00", "15,-4"), FieldFrame(15, -4)}));
}

TEST(InputLikeness, HugeBoxSizesStayInTheCanvasRange) {
  TCVTextArea a;
  a.SetColumns(INT32_MAX);
  a.SetRows(INT32_MIN);
  a.SetValue(TStrings{"x"});
  const Lines lines = Paint(a);
  EXPECT_EQ(lines[2], "FillRect 0,0,2147483647,-2147483648 brush=$FFFFFF");
  EXPECT_EQ(lines.size(), 8u); // no text rows

  TCVListBox list;
  list.SetlistSize(INT32_MAX);
  list.SetOptions(TStrings{"a=A"});
  EXPECT_EQ(Paint(list)[2], "FillRect 0,0,22,2147483647 brush=$FFFFFF");
}

TEST(InputLikeness, DropDownShowsTheSelectedLabelAndADropButton) {
  Backdrop back(clLime);
  TCVDropDownlist d;
  d.SetParent(&back);
  d.SetOptions(TStrings{"a=Apple", "b=Kiwi"});
  d.SetSelected(1);
  // L = 5 (Apple): box 55 wide, button edge at 40, mark at 47..49.
  const Lines button = {"MoveTo 40,1", "LineTo 40,22 pen=$000000/2/solid/copy",
                        "Rectangle 47,11,49,13 pen=$000000/2/solid/copy brush=$FFFFFF"};
  EXPECT_EQ(Paint(d), Join({FieldStart(125, 25, "$00FF00", "55,22"), {std::string("TextRect 0,0,55,22 3,3 'Kiwi'") + kSans},
                            FieldFrame(55, 22), button}));

  // Selected past the last option: an empty box.
  d.SetSelected(2);
  EXPECT_EQ(Paint(d)[3], std::string("TextRect 0,0,55,22 3,3 ''") + kSans);

  // No options (or only empty labels): L = 10.
  TCVDropDownlist empty;
  empty.SetOptions(TStrings{"a=", "b="});
  const Lines emptyButton = {"MoveTo 75,1", "LineTo 75,22 pen=$000000/2/solid/copy",
                             "Rectangle 82,11,84,13 pen=$000000/2/solid/copy brush=$FFFFFF"};
  EXPECT_EQ(Paint(empty), Join({FieldStart(125, 25, "$1FFFFFFF", "90,22"),
                                {std::string("TextRect 0,0,90,22 3,3 ''") + kSans}, FieldFrame(90, 22), emptyButton}));

  // A line without "=" is its own label.
  TCVDropDownlist plain;
  plain.SetOptions(TStrings{"Banana"});
  EXPECT_EQ(Paint(plain)[3], std::string("TextRect 0,0,62,22 3,3 'Banana'") + kSans);
}

TEST(InputLikeness, ListBoxShowsTheFirstListSizeLabels) {
  Backdrop back(clLime);
  TCVListBox l;
  l.SetParent(&back);
  l.SetOptions(TStrings{"x=longer", "Plain", "z=Z"});
  l.SetlistSize(2);
  l.SetSelected(2); // not marked in the likeness
  // L = 6: box 57 wide; 2 rows: 38 high.
  EXPECT_EQ(Paint(l), Join({FieldStart(200, 75, "$00FF00", "57,38"),
                            {std::string("TextRect 0,0,57,38 2,1 'longer'") + kSans,
                             std::string("TextRect 0,14,57,38 2,15 'Plain'") + kSans},
                            FieldFrame(57, 38)}));

  TCVListBox empty;
  EXPECT_EQ(Paint(empty), Join({FieldStart(200, 75, "$1FFFFFFF", "85,52"), FieldFrame(85, 52)}));
}

// The outline that the check box and radio button end with, for a 25 x 25 component.
const Lines kOutline = {"MoveTo 0,0", "LineTo 0,24 pen=$000000/1/dash/not", "LineTo 24,24 pen=$000000/1/dash/not",
                        "LineTo 24,0 pen=$000000/1/dash/not", "LineTo 0,0 pen=$000000/1/dash/not"};

TEST(InputLikeness, CheckBoxSquareAndTick) {
  Backdrop back(clLime);
  TCVCheckBox box;
  box.SetParent(&back);
  box.ControlStyle().Include(csFramed);
  const Lines square = {"FillRect 0,0,25,25 brush=$00FF00", "FillRect 2,2,15,15 brush=$FFFFFF",
                        "Rectangle 2,2,15,15 pen=$000000/2/insideframe/copy brush=$FFFFFF"};
  EXPECT_EQ(Paint(box), Join({square, kOutline}));
  box.SetChecked(true);
  const Lines tick = {"MoveTo 6,8", "LineTo 8,11 pen=$000000/2/insideframe/copy",
                      "LineTo 11,4 pen=$000000/2/insideframe/copy"};
  EXPECT_EQ(Paint(box), Join({square, tick, kOutline}));
  EXPECT_TRUE(box.ControlStyle().Contains(csFramed)); // untouched
}

TEST(InputLikeness, RadioButtonCircleAndDot) {
  Backdrop back(clLime);
  TCVRadioButton r;
  r.SetParent(&back);
  const Lines circle = {"FillRect 0,0,25,25 brush=$00FF00",
                        "Ellipse 2,2,14,14 pen=$000000/2/insideframe/copy brush=$FFFFFF"};
  EXPECT_EQ(Paint(r), Join({circle, kOutline}));
  r.SetChecked(true);
  EXPECT_EQ(Paint(r), Join({circle, {"Ellipse 6,6,10,10 pen=$000000/2/insideframe/copy brush=$FFFFFF"}, kOutline}));
}

TEST(InputLikeness, SubmitButtonHasTheDefaultLikeness) {
  TCVSubmitButton b;
  b.SetName("Send");
  b.Setvalue("Go"); // neither caption nor picture is drawn
  const Lines lines = Paint(b);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "FillRect 0,0,70,20 brush=$1FFFFFFF");
  EXPECT_EQ(lines[2], "TextOut 5,5 'Send' font=ARIAL/12/$AAAAAA brush=$1FFFFFFF");
}

} // namespace
} // namespace corvane

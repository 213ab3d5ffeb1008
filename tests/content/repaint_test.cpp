/*
 * Checks how many repaint requests each kind of change makes on the control that shows it. A table
 * of cases pairs a small function that makes one change with the count expected, and the loop at
 * the end runs each against new components whose counters have been reset. Fonts and columns are
 * not watched themselves; a change to one must travel up to the text or table that holds it.
 * Changes expected to make no request are listed as well, so an added repaint fails just as a
 * missing one does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVJavaApplet.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>

namespace corvane {
namespace {

// One of each component, built anew for every case, so a case can change whatever it likes without
// affecting the next.
struct Components {
  TCVString text;
  TCVTable table;
  TCVJavaApplet applet;
  TCVImage image;
  TCVImageMap map;
  // Fetches the column from the table's current list at each call. The cases use indexes 0 to 2,
  // which relies on a new table starting with at least three columns.
  TCVTableColumn& Column(int i) { return *table.ColumnList().Columns(i); }
};

// Which repaint requests each change makes; every case starts from fresh components.
TEST(RepaintRules, OfTheSettersAndOfTheChangeChain) {
  struct Case {
    const char* change;
    std::function<TControl&(Components&)> apply; // makes the change, returns the control to watch
    int repaints;
  };
  // Each function must return the control whose counter matters: for a font or a column that is
  // the owner, since the request arrives there. A setter asks for a repaint even when the value
  // stays the same, as the border case shows. Putting a component, adding a row to a table, and
  // the applet, image and image map setters tried here make no request. Fonts and column lists
  // handed over as a unique_ptr pass to the component.
  const Case cases[] = {
      {"text lines", [](Components& c) -> TControl& { c.text.WriteText({"a"}); return c.text; }, 1},
      {"text font handed over", [](Components& c) -> TControl& { c.text.SetFont(std::make_unique<TCVFont>()); return c.text; }, 1},
      {"text font size", [](Components& c) -> TControl& { c.text.GetFont().SetFontSize(2); return c.text; }, 1},
      {"text font faces", [](Components& c) -> TControl& { c.text.GetFont().SetSecondaryFonts(""); return c.text; }, 1},
      {"text font colour", [](Components& c) -> TControl& { c.text.GetFont().SetColor(clRed); return c.text; }, 1},
      {"text line breaks", [](Components& c) -> TControl& { c.text.SetAutoLineBreak(true); return c.text; }, 0},
      {"text put", [](Components& c) -> TControl& { std::string s; c.text.put(s); return c.text; }, 0},

      {"table header colour", [](Components& c) -> TControl& { c.table.SetHeaderColor(clNavy); return c.table; }, 1},
      {"table list colour 1", [](Components& c) -> TControl& { c.table.SetListColor1(clRed); return c.table; }, 1},
      {"table list colour 2", [](Components& c) -> TControl& { c.table.SetListColor2(clRed); return c.table; }, 1},
      {"table border, same value", [](Components& c) -> TControl& { c.table.SetBorder(0); return c.table; }, 1},
      {"table spacing", [](Components& c) -> TControl& { c.table.SetSpacing(4); return c.table; }, 1},
      {"table padding", [](Components& c) -> TControl& { c.table.SetPadding(4); return c.table; }, 1},
      {"table header shown", [](Components& c) -> TControl& { c.table.SetDisplayHeader(false); return c.table; }, 1},
      {"table header height", [](Components& c) -> TControl& { c.table.Setheaderheight(9); return c.table; }, 1},
      {"table row height", [](Components& c) -> TControl& { c.table.SetRowHeight(9); return c.table; }, 1},
      {"table max rows", [](Components& c) -> TControl& { c.table.SetMaxRows(2); return c.table; }, 1},
      {"table column list handed over",
       [](Components& c) -> TControl& { c.table.SetColumnList(std::make_unique<TCVColumnList>()); return c.table; }, 1},
      {"table row added", [](Components& c) -> TControl& { c.table.AddRow({"x"}); return c.table; }, 0},
      {"table put", [](Components& c) -> TControl& { std::string s; c.table.put(s); return c.table; }, 0},

      {"column header", [](Components& c) -> TControl& { c.Column(0).SetHeader("H"); return c.table; }, 1},
      {"column width", [](Components& c) -> TControl& { c.Column(1).SetWidth(7); return c.table; }, 1},
      {"column header alignment", [](Components& c) -> TControl& { c.Column(2).SetHeaderAlign(taLeft); return c.table; }, 1},
      {"column data alignment", [](Components& c) -> TControl& { c.Column(0).SetDataAlign(taNone); return c.table; }, 1},
      {"column header font", [](Components& c) -> TControl& { c.Column(1).HeaderFont().SetPrimaryFont("X"); return c.table; }, 1},
      {"column row font", [](Components& c) -> TControl& { c.Column(2).RowFont().SetColor(clRed); return c.table; }, 1},
      {"column added", [](Components& c) -> TControl& { c.table.ColumnList().AddColumn(); return c.table; }, 1},
      {"column deleted", [](Components& c) -> TControl& { c.table.ColumnList().Delete(0); return c.table; }, 1},
      {"column added later, its font",
       [](Components& c) -> TControl& {
         TCVTableColumn* added = c.table.ColumnList().AddColumn();
         // Adding the column makes a request of its own, as the "column added" case shows.
         // Clearing it here leaves only the font's request to count, which proves that a column
         // added later is linked to the table like the first ones.
         c.table.ResetRepaintRequests();
         added->RowFont().SetFontSize(5);
         return c.table;
       },
       1},

      {"applet parameters", [](Components& c) -> TControl& { c.applet.SetParamValues({"a=1"}); return c.applet; }, 0},
      {"applet code", [](Components& c) -> TControl& { c.applet.SetCode("A.class"); return c.applet; }, 0},
      {"image path", [](Components& c) -> TControl& { c.image.SetImagePath("a.gif"); return c.image; }, 0},
      {"image stretch", [](Components& c) -> TControl& { c.image.SetStretch(true); return c.image; }, 0},
      {"image map link", [](Components& c) -> TControl& { c.map.SetLink("a.html"); return c.map; }, 0},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that it outlives the reference returned by apply but not the
    // case.
    Components components;
    // Any requests made while the components were being built are dropped here, so the count
    // covers the change alone.
    for (TControl* control : std::initializer_list<TControl*>{&components.text, &components.table, &components.applet,
                                                               &components.image, &components.map})
      control->ResetRepaintRequests();
    TControl& watched = c.apply(components);
    // The name of the change is printed on failure, since all cases share this one line.
    EXPECT_EQ(watched.RepaintRequests(), c.repaints) << c.change;
  }
}

} // namespace
} // namespace corvane

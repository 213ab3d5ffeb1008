/*
 * Checks a table in its two outputs, the HTML from put and the likeness from PaintOn, mostly
 * against exact text. Rows are written by the next put, up to MaxRows, and then forgotten, so a
 * further put needs new rows to show any. Columns, colours and other settings stay and carry over.
 * The likeness needs no rows: it draws header cells and empty stripes, limited by MaxRows. Column
 * lists and fonts handed over become part of the table and report their changes to it, which the
 * tests count as repaint requests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/content/CVTable.h>
#include <corvane/platform/RecordingSurface.h>

namespace corvane {
namespace {

std::string Put(TCVVisibleComponent& c) {
  std::string html = "previous";
  c.put(html);
  return html;
}

const std::string kRow = "<TR VALIGN=\"top\" ALIGN=\"left\">";
const std::string kWhiteFont = "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"FFFFFF\" >";
const std::string kBlackFont = "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >";

// Fits centred columns only, since the alignment is fixed here; tests with other alignments spell
// out their cells. The P element stays unclosed, as the table writes it.
std::string Cell(const std::string& open, const std::string& font, const std::string& text) {
  return open + "<P Align=Center>" + font + text + "</FONT></TD>";
}

// Holds only while the three initial columns are untouched: each has width 100, the header
// 'default' and a white font.
std::string DefaultHeaderRow() {
  const std::string cell = Cell("<TD height=20 WIDTH=100 BGCOLOR=\"#000080\">", kWhiteFont, "default");
  return kRow + cell + cell + cell + "</TR>";
}

TEST(Table, WritesTheDefaultsWithOneRowByteForByte) {
  TCVTable table;
  table.AddRow({"X1", "X2"});
  EXPECT_EQ(Put(table),
            "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 >"
            "<TR VALIGN=\"top\" ALIGN=\"left\">"
            "<TD height=20 WIDTH=100 BGCOLOR=\"#000080\"><P Align=Center>"
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"FFFFFF\" >default</FONT></TD>"
            "<TD height=20 WIDTH=100 BGCOLOR=\"#000080\"><P Align=Center>"
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"FFFFFF\" >default</FONT></TD>"
            "<TD height=20 WIDTH=100 BGCOLOR=\"#000080\"><P Align=Center>"
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"FFFFFF\" >default</FONT></TD>"
            "</TR>"
            "<TR VALIGN=\"top\" ALIGN=\"left\">"
            "<TD height=20  BGCOLOR=\"#FFFFFF\"><P Align=Center>"
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >X1</FONT></TD>"
            "<TD height=20  BGCOLOR=\"#FFFFFF\"><P Align=Center>"
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" >X2</FONT></TD>"
            "<TD height=20  BGCOLOR=\"#FFFFFF\"><P Align=Center>"
            "<FONT SIZE=\"2\" FACE=\"ARIAL,SYSTEM\" COLOR=\"000000\" ></FONT></TD>"
            "</TR>"
            "</TABLE>");
  EXPECT_EQ(table.RowCount(), 0);
  // Without new rows the next put writes the header alone.
  EXPECT_EQ(Put(table), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 >" + DefaultHeaderRow() + "</TABLE>");
}

TEST(Table, WithoutHeaderTheFirstRowCarriesTheWidthsAndRowsAlternate) {
  TCVTable table;
  // With no header row to carry the widths, the first data row writes width=100. Later rows leave
  // that place empty, which gives the two spaces before BGCOLOR.
  table.SetDisplayHeader(false);
  table.AddRow({"a", "b", "c", "ignored"}); // lines beyond the last column are not written
  table.AddRow({"d"});
  table.AddRow({});
  const std::string first = "<TD height=20 width=100 BGCOLOR=\"#FFFFFF\">";
  const std::string odd = "<TD height=20  BGCOLOR=\"#EEEEEE\">";
  const std::string even = "<TD height=20  BGCOLOR=\"#FFFFFF\">";
  EXPECT_EQ(Put(table), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 >" + kRow + Cell(first, kBlackFont, "a") +
                            Cell(first, kBlackFont, "b") + Cell(first, kBlackFont, "c") + "</TR>" + kRow +
                            Cell(odd, kBlackFont, "d") + Cell(odd, kBlackFont, "") + Cell(odd, kBlackFont, "") +
                            "</TR>" + kRow + Cell(even, kBlackFont, "") + Cell(even, kBlackFont, "") +
                            Cell(even, kBlackFont, "") + "</TR></TABLE>");
}

TEST(Table, WritesAtMostMaxRowsAndForgetsTheRowsAfterPut) {
  TCVTable table;
  // Twenty rows against the default limit of 15: R0 to R14 are written and the other 5 dropped.
  // The count of rows below adds 1 for the header, which opens with the same tag.
  for (int j = 0; j < 20; ++j) table.AddRow({"R" + std::to_string(j) + "."});
  EXPECT_EQ(table.RowCount(), 20);
  const std::string html = Put(table);
  std::size_t rows = 0;
  for (std::size_t at = html.find(kRow); at != std::string::npos; at = html.find(kRow, at + 1)) ++rows;
  EXPECT_EQ(rows, 1u + 15u);
  EXPECT_NE(html.find(">R14.<"), std::string::npos);
  EXPECT_EQ(html.find(">R15.<"), std::string::npos);
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.DroppedRowCount(), 5);
  // The dropped count belongs to the latest put, so one row within the limit brings it from 5 to 0
  // instead of adding up.
  table.AddRow({"only"});
  Put(table);
  EXPECT_EQ(table.DroppedRowCount(), 0);

  // A limit of zero or below writes no data row but still empties the table. INT_MIN is the hard
  // case: a plain 1 - INT_MIN would overflow, while the dropped count must be 1.
  for (int maxRows : {0, -1, INT_MIN}) {
    table.SetMaxRows(maxRows);
    table.AddRow({"x"});
    EXPECT_EQ(Put(table), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 >" + DefaultHeaderRow() + "</TABLE>");
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.DroppedRowCount(), 1);
  }
}

TEST(Table, KeepsItsOwnCopyOfEachRow) {
  TCVTable table;
  table.SetDisplayHeader(false);
  {
    auto row = std::make_unique<TStringList>(std::initializer_list<std::string>{"kept"});
    table.AddRow(*row);
    row->Put(0, "changed");
  } // the caller's list is gone before the put
  EXPECT_NE(Put(table).find(">kept</FONT>"), std::string::npos);
}

TEST(Table, TheRowAddRowReturnsIsTheOneThatIsWritten) {
  TCVTable table;
  table.SetDisplayHeader(false);
  TStrings& first = table.AddRow();
  TStrings& second = table.AddRow({"b1"});
  const std::vector<std::string> cells{"c1", "c2"};
  TStrings& third = table.AddRow(cells);
  // With 103 rows the table is far past its limit of 15, but the three under test come first and
  // so are written. Their references are for use before the put, which discards the rows.
  for (int j = 0; j < 100; ++j) table.AddRow(); // more rows leave the earlier ones in place
  first.Add("a1");
  first.Add("a2");
  second.Add("b2");
  third.Put(1, "c2 changed");
  const std::string html = Put(table);
  for (const char* cell : {">a1<", ">a2<", ">b1<", ">b2<", ">c1<", ">c2 changed<"})
    EXPECT_NE(html.find(cell), std::string::npos) << cell;
}

TEST(Table, TextRowsAreEscapedAndMarkupRowsAreNot) {
  TCVTable table;
  table.SetDisplayHeader(false);
  table.AddRow({"<B>bold</B>", "a & b"});
  // Escaping applies to the cells passed in, not to the row as such: a line added later through
  // the returned reference goes out as markup.
  TStrings& text = table.AddTextRow({"<B>bold</B>", "Fish & \"chips\""});
  text.Add("<I>later lines are HTML</I>");
  const std::vector<std::string> cells{"x<y"};
  table.AddTextRow(cells);
  const std::string html = Put(table);
  for (const char* cell : {"><B>bold</B><", ">a & b<", ">&lt;B&gt;bold&lt;/B&gt;<", ">Fish &amp; &quot;chips&quot;<",
                           "><I>later lines are HTML</I><", ">x&lt;y<"})
    EXPECT_NE(html.find(cell), std::string::npos) << cell;
}

TEST(Table, LeavesOutTheBackgroundOfTransparentCellsButKeepsTheSpaces) {
  TCVTable table;
  table.SetHeaderColor(clNone);
  // ListColor2 fills the first row and ListColor1 the second, then they alternate. The second
  // table below relies on this: clearing ListColor2 alone removes the background of its only row.
  table.SetListColor2(clNone);
  table.SetListColor1(clNone);
  table.AddRow({"a"});
  table.AddRow({"b"});
  const std::string html = Put(table);
  EXPECT_NE(html.find("<TD height=20 WIDTH=100 ><P Align=Center>"), std::string::npos);
  EXPECT_NE(html.find("<TD height=20  ><P Align=Center>"), std::string::npos);
  EXPECT_EQ(html.find("BGCOLOR"), std::string::npos);

  TCVTable bare;
  bare.SetDisplayHeader(false);
  bare.SetListColor2(clNone);
  bare.AddRow({"a"});
  EXPECT_NE(Put(bare).find("<TD height=20 width=100 ><P Align=Center>"), std::string::npos);
}

TEST(Table, WritesItsAttributesAlignmentsAndSnippets) {
  TCVTable table;
  table.SetBackGroundColor(clLime);
  table.SetBorder(1);
  table.SetSpacing(2);
  table.SetPadding(3);
  table.Setheaderheight(25);
  table.SetRowHeight(18);
  table.SetHTMLBefore({"<CENTER>"});
  // The inside snippet lands right after the opening TABLE tag, ahead of the rows, where a caption
  // belongs.
  table.SetHTMLInside({"<CAPTION>Menu</CAPTION>"});
  table.SetHTMLAfter({"</CENTER>"});
  // The higher index goes first: after Delete(1) only indexes 0 and 1 would remain, and Delete(2)
  // would have no column to remove.
  table.ColumnList().Delete(2);
  table.ColumnList().Delete(1);
  TCVTableColumn& column = *table.ColumnList().Columns(0);
  column.SetHeader("<B>Dish</B>");
  column.SetWidth(150);
  column.SetHeaderAlign(taNone);
  column.SetDataAlign(taRight);
  table.AddRow({"Soup"});
  EXPECT_EQ(Put(table), " <CENTER><TABLE BORDER=1 CELLSPACING=2 CELLPADDING=3 BGCOLOR=\"#00FF00\"> <CAPTION>Menu</CAPTION>" +
                            kRow + "<TD height=25 WIDTH=150 BGCOLOR=\"#000080\"><P>" + kWhiteFont +
                            "<B>Dish</B></FONT></TD></TR>" + kRow + "<TD height=18  BGCOLOR=\"#FFFFFF\"><P Align=Right>" +
                            kBlackFont + "Soup</FONT></TD></TR></TABLE> </CENTER>");

  column.SetDataAlign(taLeft);
  table.AddRow({"x"});
  EXPECT_NE(Put(table).find("<P Align=Left>"), std::string::npos);
}

TEST(Table, ColumnsStartWithTheirDefaultsAndOnlyTheFirstThreeHaveWhiteHeaders) {
  TCVTable table;
  ASSERT_EQ(table.ColumnList().Count(), 3);
  EXPECT_EQ(table.ColumnList().GetOwner(), &table);
  TCVTableColumn* added = table.ColumnList().AddColumn();
  EXPECT_EQ(added->Header(), "default");
  EXPECT_EQ(added->GetDisplayName(), "default");
  EXPECT_EQ(added->width(), 100);
  EXPECT_EQ(added->HeaderAlign(), taCenter);
  EXPECT_EQ(added->DataAlign(), taCenter);
  // White comes with the table's three initial columns; one added later starts black. The search
  // below spans the boundary between the third and fourth header cells to show both.
  EXPECT_EQ(table.ColumnList().Columns(2)->HeaderFont().Color(), clWhite);
  EXPECT_EQ(added->HeaderFont().Color(), clBlack);
  EXPECT_NE(Put(table).find(kWhiteFont + "default</FONT></TD><TD height=20 WIDTH=100 BGCOLOR=\"#000080\"><P Align=Center>" +
                            kBlackFont + "default</FONT></TD></TR>"),
            std::string::npos);
}

TEST(Table, TakesOverAGivenColumnList) {
  TCVTable table;
  auto list = std::make_unique<TCVColumnList>();
  // A column made in a separate list has a black header font even at index 0. The pointer stays
  // usable after the move, because only the ownership of the list changes hands.
  TCVTableColumn* only = list->AddColumn();
  only->SetHeader("Price");
  TCVColumnList* given = list.get();
  table.ResetRepaintRequests();
  table.SetColumnList(std::move(list));
  EXPECT_EQ(table.RepaintRequests(), 1);
  EXPECT_EQ(&table.ColumnList(), given);
  EXPECT_EQ(given->GetOwner(), &table);
  EXPECT_EQ(Put(table), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 >" + kRow +
                            "<TD height=20 WIDTH=100 BGCOLOR=\"#000080\"><P Align=Center>" + kBlackFont +
                            "Price</FONT></TD></TR></TABLE>");

  // The count restarts so that it holds only the font change, which has to travel from the
  // column's font up to the table.
  table.ResetRepaintRequests();
  only->RowFont().SetFontSize(3); // the handed-over list reaches the table
  EXPECT_EQ(table.RepaintRequests(), 1);
  EXPECT_THROW(table.SetColumnList(nullptr), std::invalid_argument);
  EXPECT_EQ(&table.ColumnList(), given);
}

TEST(Table, TakesOverColumnFontsAndKeepsThemConnected) {
  TCVTable table;
  TCVTableColumn& column = *table.ColumnList().Columns(0);
  auto font = std::make_unique<TCVFont>();
  TCVFont* given = font.get();
  table.ResetRepaintRequests();
  column.SetHeaderFont(std::move(font));
  EXPECT_EQ(&column.HeaderFont(), given);
  EXPECT_EQ(table.RepaintRequests(), 0); // replacing the descriptor itself draws nothing new yet
  given->SetColor(clRed);
  EXPECT_EQ(table.RepaintRequests(), 1);
  EXPECT_THROW(column.SetRowFont(nullptr), std::invalid_argument);
}

// The likeness of a table with Border 2, Spacing 3 and two columns of width 100.
TEST(Table, DrawsHeaderCellsAndStripesWhereTheyFall) {
  // Each cell starts 3 pixels past the end of the one before: 103 + 3 = 106 across, 23 + 3 = 26
  // down. The header colour shows as $800000 here and as #000080 in HTML, because the recording
  // puts red in the lowest byte.
  TCVTable table;
  table.ColumnList().Delete(2);
  table.SetBorder(2);
  table.SetSpacing(3);
  // The likeness draws a stripe for each of these three allowed rows, though no row was added.
  table.SetMaxRows(3);
  table.ColumnList().Columns(1)->SetHeader("Pr");
  table.ColumnList().Columns(1)->SetHeaderAlign(taLeft);
  RecordingSurface surface;
  table.PaintOn(surface);
  // 'default' is 7 x 8 = 56 pixels wide: centred at 3 + 50 - 28.
  const std::vector<std::string> expected = {
      "FillRect 0,0,300,300 brush=$1FFFFFFF",
      "FillRect 3,3,103,23 brush=$800000",
      "TextOut 25,4 'default' font=ARIAL/16/$FFFFFF brush=$800000",
      "FillRect 106,3,206,23 brush=$800000",
      "TextOut 106,4 'Pr' font=ARIAL/16/$FFFFFF brush=$800000",
      "FillRect 3,26,103,46 brush=$FFFFFF",
      "FillRect 106,26,206,46 brush=$FFFFFF",
      "FillRect 3,49,103,69 brush=$EEEEEE",
      "FillRect 106,49,206,69 brush=$EEEEEE",
      "FillRect 3,72,103,92 brush=$FFFFFF",
      "FillRect 106,72,206,92 brush=$FFFFFF",
  };
  EXPECT_EQ(surface.Lines(), expected);

  table.SetDisplayHeader(false);
  table.SetMaxRows(1);
  table.SetBackGroundColor(clBlue);
  // The surface keeps adding to its list, so the earlier operations have to go before the next
  // exact comparison.
  surface.Clear();
  table.PaintOn(surface);
  EXPECT_EQ(surface.Lines(), (std::vector<std::string>{"FillRect 0,0,300,300 brush=$FF0000",
                                                       "FillRect 3,3,103,23 brush=$FFFFFF",
                                                       "FillRect 106,3,206,23 brush=$FFFFFF"}));
}

TEST(Table, DrawsEveryStripeOfTheDefaultsEvenBeyondTheEdge) {
  TCVTable table;
  RecordingSurface surface;
  table.PaintOn(surface);
  // Background, three headers of two operations each, fifteen stripes of three cells.
  ASSERT_EQ(surface.Lines().size(), 1u + 6u + 45u);
  // The first cell starts at 1,1, so the third column begins at 1 + 2 * 100 = 201 and the
  // fifteenth stripe at 1 + 20 + 14 * 20 = 301, just outside the 300 by 300 box.
  EXPECT_EQ(surface.Lines().back(), "FillRect 201,301,301,321 brush=$FFFFFF");
}

TEST(Table, PaintsHugeAndExtremeSettingsInBoundedTime) {
  TCVTable table;
  table.SetMaxRows(INT_MAX);
  RecordingSurface surface;
  table.PaintOn(surface); // stops once no further stripe can be seen
  EXPECT_LT(surface.Lines().size(), 10000u);

  // Spacing is 0 as well, so reaching the bottom edge can never end the drawing, and the number of
  // stripes needs a bound of its own.
  table.SetRowHeight(0); // stripes that never move down
  surface.Clear();
  table.PaintOn(surface);
  EXPECT_LT(surface.Lines().size(), 10000u);

  table.SetRowHeight(INT_MAX);
  table.SetBorder(INT_MAX);
  table.SetSpacing(INT_MAX);
  table.Setheaderheight(INT_MAX);
  table.SetMaxRows(3);
  table.ColumnList().Columns(0)->SetWidth(INT_MAX);
  surface.Clear();
  table.PaintOn(surface); // positions are summed wide and kept in the canvas's range
  ASSERT_EQ(surface.Lines().size(), 1u + 6u + 9u);
  // Index 0 is the background, so this is the first header cell. Its corners are held at INT_MAX,
  // which leaves an empty rectangle instead of one wrapped round to negative positions.
  EXPECT_EQ(surface.Lines()[1], "FillRect 2147483647,2147483647,2147483647,2147483647 brush=$800000");

  table.SetBorder(INT_MIN);
  table.AddRow({"x"});
  EXPECT_NE(Put(table).find("<TABLE BORDER=-2147483648 CELLSPACING=2147483647"), std::string::npos);
}

} // namespace
} // namespace corvane

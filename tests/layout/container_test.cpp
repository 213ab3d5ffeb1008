/*
 * Checks how a container turns absolutely placed children into an HTML table. The left and right
 * edges of the children, together with the container's own, cut the width into columns, and the
 * top and bottom edges cut the height into rows. IterateChildren then writes the table row by row,
 * calls a child's put when it reaches the child's top-left cell, and fills the rest with empty
 * cells. Most tests compare the exact text, while those with odd or huge positions parse it with
 * ParseTable. The tests also pin down what happens when a put handler throws or removes a sibling.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include <corvane/layout/CVContainer.h>
#include "layout_support.h"

namespace corvane {
namespace {

using testing::Leaf;
using testing::PageChild;
using testing::ParseTable;
using testing::PlaceCells;
using testing::PlacedCell;

// Start tags shared by the expected texts: one for a row, one for a table 300 wide without a
// background colour.
const std::string kRow = "<TR VALIGN=\"top\" ALIGN=\"left\">";
const std::string kOpen300 = "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>";

// Gives each test a fresh box of 300 by 200 and a log of the leaves whose put was called. The
// box's own position of 5,5 must not show in the table, because children are placed relative to
// the box: a child at left 10 gives a first column of 10.
class ContainerTest : public ::testing::Test {
protected:
  ContainerTest() { box.SetBounds(5, 5, 300, 200); }

  // The box creates the leaf through New, and SetParent then makes it one of the controls to lay
  // out. The name does triple duty as component name, cell text and log entry. The returned
  // pointer does not own the leaf.
  Leaf* AddLeaf(const std::string& name, int left, int top, int width, int height) {
    auto* leaf = box.New<Leaf>(name, &putLog);
    leaf->SetName(name);
    leaf->SetParent(&box);
    leaf->SetBounds(left, top, width, height);
    return leaf;
  }

  std::string Layout(const std::string& head = "", const std::string& tail = "") {
    // Starts non-empty, so each exact comparison also shows that IterateChildren replaces the
    // caller's text and does not append to it.
    std::string html = "earlier text";
    box.IterateChildren(head, tail, html);
    return html;
  }

  TCVCustomContainer box;
  // Names in the order the puts ran. It keeps growing over several layouts in one test unless it
  // is cleared.
  std::vector<std::string> putLog;
};

TEST_F(ContainerTest, AChildThatAPutHandlerTakesAwayIsWrittenAsAnEmptyCell) {
  // A's handler destroys C, or moves it elsewhere, while the row that holds the three is being
  // written: C's cell stays, empty, so the table keeps its shape, and C's put is not called.
  const auto arrange = [this](const std::string& thirdText) {
    AddLeaf("A", 10, 10, 50, 20);
    AddLeaf("B", 70, 10, 50, 20);
    return AddLeaf(thirdText, 130, 10, 60, 40);
  };
  // A third leaf with an empty name yields the text to expect later: the same rectangle with
  // nothing in its cell. The third is 40 high and the others 20, so the row edges are 0, 10, 30,
  // 50 and 200 and its cell spans two rows.
  arrange("");
  const std::string expected = Layout();
  for (const bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "moved");
    while (box.ComponentCount() > 0) box.DeleteComponent(box.Components(0));
    // The layout that produced the expected text has logged its leaves too.
    putLog.clear();
    Leaf* c = arrange("C");
    // The expected text has no colour, so equality also shows that the colour of a child taken
    // away is not written.
    c->SetBackGroundColor(clRed);
    TCVCustomContainer elsewhere;
    // Control 0 is A, the first one added. Its handler runs in the middle of the layout, after the
    // grid has been worked out with C in it. It refers to variables of this pass, so A has to be
    // deleted before the next layout, which the start of the loop does.
    static_cast<Leaf*>(box.Controls(0))->SetOnBeforePut([&](TPersistent*) {
      if (destroy)
        box.DeleteComponent(c);
      else
        c->SetParent(&elsewhere);
    });
    EXPECT_EQ(Layout(), expected);
    EXPECT_EQ(putLog, (std::vector<std::string>{"A", "B"}));
    // Detaches C before the other container goes out of scope at the end of this pass.
    if (!destroy) c->SetParent(nullptr);
  }
}

TEST_F(ContainerTest, EmptyContainer) {
  EXPECT_TRUE(box.GetContainer());
  // With no child edges there is one column and one row, hence a single cell of the full size.
  EXPECT_EQ(Layout(), kOpen300 + kRow + "<TD HEIGHT=200 WIDTH=300 ></TD></TR></TABLE>");
  // The head goes between the table's start tag and the first row, the tail between the last row
  // and the end tag.
  EXPECT_EQ(Layout("<H>", "<T>"), kOpen300 + "<H>" + kRow + "<TD HEIGHT=200 WIDTH=300 ></TD></TR><T></TABLE>");
}

TEST_F(ContainerTest, ContainerWithoutColumnsOrRows) {
  // No width means no columns, yet the row is still opened and closed without cells.
  box.SetBounds(5, 5, 0, 200);
  EXPECT_EQ(Layout(), "<TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=0>" + kRow + "</TR></TABLE>");
  // No height means no rows at all, but head and tail are still written.
  box.SetBounds(5, 5, 300, 0);
  EXPECT_EQ(Layout("<H>", "<T>"), kOpen300 + "<H><T></TABLE>");
}

TEST_F(ContainerTest, OneChild) {
  Leaf* child = AddLeaf("T", 10, 10, 100, 50);
  // The column edges 0, 10, 110 and 300 give widths 10, 100 and 190; the row edges 0, 10, 60 and
  // 200 give heights 10, 50 and 140. The first row alone carries the widths. In later rows the
  // first cell holds the height, and neighbouring empty cells after it are merged with COLSPAN.
  EXPECT_EQ(Layout(), kOpen300 + kRow +
                          "<TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=100 ></TD><TD HEIGHT=10 WIDTH=190 ></TD>"
                          "</TR>" +
                          kRow + "<TD HEIGHT=50 ></TD><TD HEIGHT=50    >T</TD><TD></TD></TR>" + kRow +
                          "<TD HEIGHT=140 ></TD><TD COLSPAN=2></TD></TR></TABLE>");
  // Start and end are indexes of edges and the end is exclusive: from 1 to 2 is one column.
  EXPECT_EQ(child->GridColStart, 1);
  EXPECT_EQ(child->GridColEnd, 2);
  EXPECT_EQ(child->GridRowStart, 1);
  EXPECT_EQ(child->GridRowEnd, 2);
}

TEST_F(ContainerTest, AWebComponentThatWritesNoHtmlIsLeftOut) {
  // A host's own class of the components' root writes no HTML: it stands in no cell and adds
  // no line, alone in the container or among others, wherever it lies in the list.
  struct Unwritten : TCVComponent {};
  const std::string empty = Layout();
  auto* unwritten = box.New<Unwritten>();
  unwritten->SetParent(&box);
  // If it took part, this rectangle would add column edges at 40 and 110 and row edges at 30 and
  // 120, so the text could not stay the same.
  unwritten->SetBounds(40, 30, 70, 90);
  EXPECT_EQ(Layout(), empty);
  unwritten->SetParent(nullptr);
  AddLeaf("A", 10, 10, 50, 20);
  AddLeaf("B", 70, 10, 50, 20);
  const std::string expected = Layout();
  unwritten->SetParent(&box);
  // Moves it from behind both leaves to between them and then in front, as its place in the list
  // must not matter.
  for (const int index : {2, 1, 0}) {
    box.SetControlIndex(*unwritten, index);
    EXPECT_EQ(Layout(), expected) << index;
  }
}

TEST_F(ContainerTest, SpansAndColours) {
  box.SetBackGroundColor(clWhite);
  // Added out of visual order: the cells decide the order of the puts.
  AddLeaf("C", 150, 60, 100, 30);
  AddLeaf("A", 20, 10, 200, 30)->SetBackGroundColor(clRed);
  AddLeaf("B", 20, 60, 90, 80);
  // The column edges are 0, 20, 110, 150, 220, 250 and 300. A reaches from 20 to 220 and so spans
  // three columns; C, from 150 to 250, spans two. B reaches from 60 to 140 and C's bottom edge at
  // 90 cuts it, so B spans two rows. In the row below, B's column gets no cell, which leaves four
  // of six to merge after the first.
  EXPECT_EQ(Layout(),
            "<TABLE BGCOLOR=\"#FFFFFF\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=300>" + kRow +
                "<TD HEIGHT=10 WIDTH=20 ></TD><TD HEIGHT=10 WIDTH=90 ></TD><TD HEIGHT=10 WIDTH=40 ></TD>"
                "<TD HEIGHT=10 WIDTH=70 ></TD><TD HEIGHT=10 WIDTH=30 ></TD><TD HEIGHT=10 WIDTH=50 ></TD></TR>" +
                kRow + "<TD HEIGHT=30 ></TD><TD HEIGHT=30  COLSPAN=3 BGCOLOR=\"#FF0000\" >A</TD><TD COLSPAN=2></TD></TR>" +
                kRow + "<TD HEIGHT=20 ></TD><TD COLSPAN=5></TD></TR>" + kRow +
                "<TD HEIGHT=30 ></TD><TD HEIGHT=30 ROWSPAN=2   >B</TD><TD></TD><TD HEIGHT=30  COLSPAN=2  >C</TD>"
                "<TD></TD></TR>" +
                kRow + "<TD HEIGHT=50 ></TD><TD COLSPAN=4></TD></TR>" + kRow +
                "<TD HEIGHT=60 ></TD><TD COLSPAN=5></TD></TR></TABLE>");
  // Rows from top to bottom and cells from left to right, although C was added first.
  EXPECT_EQ(putLog, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(ContainerTest, ChildPastTheRightAndBottomEdges) {
  Leaf* child = AddLeaf("T", 250, 150, 100, 100);
  // The parts beyond the edges become a column and a row of their own, written empty.
  EXPECT_EQ(Layout(), kOpen300 + kRow +
                          "<TD HEIGHT=150 WIDTH=250 ></TD><TD HEIGHT=150 WIDTH=50 ></TD><TD HEIGHT=150 WIDTH=50 ></TD>"
                          "</TR>" +
                          kRow + "<TD HEIGHT=50 ></TD><TD HEIGHT=50    >T</TD><TD></TD></TR>" + kRow +
                          "<TD HEIGHT=50 ></TD><TD COLSPAN=2></TD></TR></TABLE>");
  // The child reaches from 250 to 350, but its span stops at the container's edge at 300, so the
  // column from 300 to 350 is not counted.
  EXPECT_EQ(child->CalcColSpan(), 1);
  EXPECT_EQ(child->CalcRowSpan(), 1);
}

TEST_F(ContainerTest, OverlappingChildrenAreWrittenAsTheyAre) {
  AddLeaf("A", 10, 10, 100, 50);
  AddLeaf("B", 50, 30, 100, 50); // the later child holds the cells both cover
  // A covers columns 1 and 2, B covers columns 2 and 3, and they share the row from 30 to 60. Each
  // is still written with its full span, because the top-left cell of each is its own.
  EXPECT_EQ(Layout(), kOpen300 + kRow +
                          "<TD HEIGHT=10 WIDTH=10 ></TD><TD HEIGHT=10 WIDTH=40 ></TD><TD HEIGHT=10 WIDTH=60 ></TD>"
                          "<TD HEIGHT=10 WIDTH=40 ></TD><TD HEIGHT=10 WIDTH=150 ></TD></TR>" +
                          kRow + "<TD HEIGHT=20 ></TD><TD HEIGHT=20 ROWSPAN=2 COLSPAN=2  >A</TD><TD COLSPAN=2></TD></TR>" +
                          kRow + "<TD HEIGHT=30 ></TD><TD HEIGHT=30 ROWSPAN=2 COLSPAN=2  >B</TD><TD></TD></TR>" + kRow +
                          "<TD HEIGHT=20 ></TD><TD></TD><TD></TD></TR>" + kRow +
                          "<TD HEIGHT=120 ></TD><TD COLSPAN=4></TD></TR></TABLE>");
}

TEST_F(ContainerTest, ChildWhoseTopLeftCellIsTakenIsNotWritten) {
  AddLeaf("Under", 50, 30, 100, 50);
  AddLeaf("Over", 10, 10, 100, 50); // covers Under's first cell
  AddLeaf("Twin", 200, 100, 20, 20);
  AddLeaf("Twin2", 200, 100, 20, 20); // identical rectangle: only the later one
  const std::string html = Layout();
  // A child is written only at its top-left cell. Under's, at 50,30, lies inside Over, which was
  // added later and holds it, so Under's put is never called even though part of it sticks out.
  EXPECT_EQ(putLog, (std::vector<std::string>{"Over", "Twin2"}));
  EXPECT_EQ(html.find(">Under<"), std::string::npos);
}

TEST_F(ContainerTest, ChildrenWithoutACellOfTheirOwn) {
  // Each case adds one odd child beside an ordinary one: the odd child is shown or left out,
  // and the table stays one a browser can draw, with the ordinary child at its place.
  struct Case {
    // page selects a PageChild instead of a Leaf for the odd child; shown tells whether its text
    // must appear in a cell.
    const char* what;
    int left, top, width, height;
    bool page;
    bool shown;
  };
  const Case cases[] = {
      {"page at 0,0 is laid out at 1,1", 0, 0, 100, 60, true, true},
      {"page at negative positions", -40, -7, 100, 60, true, true},
      {"zero width", 120, 20, 0, 50, false, false},
      {"zero height", 120, 20, 50, 0, false, false},
      {"negative width", 120, 20, -30, 50, false, false},
      {"left edge beyond the right edge", 320, 20, 30, 30, false, false},
      {"top edge beyond the bottom edge", 120, 230, 30, 30, false, false},
      {"left edge on the right edge", 300, 20, 30, 30, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A container of its own for each case, so that no edges from an earlier odd child remain in
    // the grid.
    TCVCustomContainer container;
    container.SetBounds(1, 1, 300, 200);
    std::vector<std::string> log;
    auto* ordinary = container.New<Leaf>("ordinary", &log);
    ordinary->SetName("ordinary");
    ordinary->SetParent(&container);
    ordinary->SetBounds(150, 100, 50, 40);
    TCVVisibleComponent* odd = nullptr;
    if (c.page) {
      odd = container.New<PageChild>();
    } else {
      odd = container.New<Leaf>("odd", &log);
    }
    odd->SetName("odd");
    odd->SetParent(&container);
    odd->SetBounds(c.left, c.top, c.width, c.height);

    std::string html;
    container.IterateChildren("", "", html);
    testing::ParsedTable table = ParseTable(html);
    // Stops here on an empty table, since the next lines read the first row.
    ASSERT_FALSE(table.rows.empty());
    std::vector<PlacedCell> placed;
    // Neither child touches the top row in these cases, so that row has one cell for each column
    // and its length is the column count.
    const auto columns = static_cast<std::int64_t>(table.rows[0].size());
    // Lays the parsed cells out on the grid with their spans; an empty result means it found
    // nothing to complain about.
    EXPECT_EQ(PlaceCells(table, columns, placed), "");
    bool oddWritten = false;
    bool ordinaryWritten = false;
    for (const PlacedCell& p : placed) {
      // A PageChild writes the text P, a leaf its name.
      oddWritten |= p.cell->content == (c.page ? "P" : "odd");
      ordinaryWritten |= p.cell->content == "ordinary";
    }
    EXPECT_EQ(oddWritten, c.shown);
    EXPECT_TRUE(ordinaryWritten);
    if (c.page) {
      // Laid out at 1,1 with its own size: the first column and row stay 1 pixel.
      EXPECT_EQ(table.rows[0][0].width, 1);
      EXPECT_EQ(table.rows[0][0].height, 1);
      // The page covers 1 to 101 and the ordinary child starts at 150, so no edge cuts the page
      // and it spans one column.
      EXPECT_EQ(odd->CalcColSpan(), 1);
      EXPECT_EQ(odd->GridColStart, 1);
    }
  }
}

TEST_F(ContainerTest, HugePositionsDoNotOverflow) {
  box.SetBounds(1, 1, INT_MAX, INT_MAX);
  // The right edge, twice INT_MAX less 10, does not fit into 32 bits, so the layout has to compute
  // edges in a wider type.
  Leaf* far = AddLeaf("far", INT_MAX - 10, INT_MAX - 10, INT_MAX, INT_MAX);
  const std::string html = Layout();
  testing::ParsedTable table = ParseTable(html);
  ASSERT_EQ(table.rows.size(), 3u);
  ASSERT_EQ(table.rows[0].size(), 3u);
  EXPECT_EQ(table.rows[0][0].width, INT_MAX - 10);
  EXPECT_EQ(table.rows[0][1].width, 10);
  // From the container's edge at INT_MAX to the child's right edge: twice INT_MAX less 10, minus
  // INT_MAX.
  EXPECT_EQ(table.rows[0][2].width, static_cast<std::int64_t>(INT_MAX) - 10);
  EXPECT_EQ(table.rows[1][1].content, "far");
  EXPECT_EQ(far->CalcColSpan(), 1);
}

TEST_F(ContainerTest, FailingChildLeavesTheTextAsItWas) {
  AddLeaf("ok", 10, 10, 20, 20);
  // Stands to the right of "ok" in the same row, so part of the table has already been produced
  // when it throws.
  AddLeaf("bad", 50, 10, 20, 20)->SetOnBeforePut([](TPersistent*) { throw std::runtime_error("refused"); });
  std::string html = "earlier text";
  EXPECT_THROW(box.IterateChildren("", "", html), std::runtime_error);
  EXPECT_EQ(html, "earlier text");
}

// A child's grid fields are written as its cell is reached: its own put sees them, and the
// children after one whose put raises, the hidden one and the one whose corner is covered get
// theirs all the same.
TEST_F(ContainerTest, EveryChildGetsItsGridFieldsBeforeItsPutAndWhenAPutRaises) {
  using Fields = std::vector<std::int32_t>;
  const auto fields = [](const TCVComponent& c) {
    return Fields{c.GridColStart, c.GridColEnd, c.GridRowStart, c.GridRowEnd};
  };
  Leaf* first = AddLeaf("first", 10, 10, 20, 20);
  Leaf* under = AddLeaf("under", 40, 10, 40, 40);
  Leaf* over = AddLeaf("over", 30, 5, 20, 20); // covers under's top-left corner
  Leaf* hidden = AddLeaf("hidden", 400, 10, 20, 20);
  Leaf* later = AddLeaf("later", 10, 120, 20, 20);
  Layout();
  // The fields after an undisturbed layout serve as the reference for both passes below.
  const std::vector<Fields> laidOut = {fields(*first), fields(*under), fields(*over), fields(*hidden), fields(*later)};
  // The column edges begin 0, 10, 30, 40, 50, 80 and the row edges 0, 5, 10, 25, 30, 50. The first
  // leaf, from 10 to 30 both ways, therefore gets columns 1 to 2 and rows 2 to 4.
  EXPECT_EQ(laidOut[0], (Fields{1, 2, 2, 4}));
  EXPECT_EQ(laidOut[1], (Fields{3, 5, 2, 5}));

  for (const bool raise : {false, true}) {
    SCOPED_TRACE(raise ? "raising" : "writing");
    // -7 is no possible edge index, so a field the layout failed to write would stand out.
    for (Leaf* c : {first, under, over, hidden, later}) c->GridColStart = c->GridColEnd = c->GridRowStart = c->GridRowEnd = -7;
    Fields seen;
    // Replaces the handler of the previous pass, which refers to variables that no longer exist.
    first->SetOnBeforePut([&](TPersistent*) {
      seen = fields(*first);
      if (raise) throw std::runtime_error("refused");
    });
    std::string html;
    if (raise)
      EXPECT_THROW(box.IterateChildren("", "", html), std::runtime_error);
    else
      box.IterateChildren("", "", html);
    EXPECT_EQ(seen, laidOut[0]);
    // The same values are required after a normal and a throwing pass, including for the leaves
    // that are never written.
    EXPECT_EQ((std::vector<Fields>{fields(*first), fields(*under), fields(*over), fields(*hidden), fields(*later)}),
              laidOut);
  }
}

TEST_F(ContainerTest, FiresNoEventOfTheContainer) {
  int events = 0;
  box.SetOnBeforePut([&](TPersistent*) { ++events; });
  box.SetOnAfterPut([&](TPersistent*) { ++events; });
  AddLeaf("T", 10, 10, 20, 20);
  Layout();
  EXPECT_EQ(events, 0);
  // One logged put proves that the layout really ran, so that zero events means something.
  EXPECT_EQ(putLog.size(), 1u);
}

} // namespace
} // namespace corvane

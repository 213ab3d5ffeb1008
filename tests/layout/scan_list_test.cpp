/*
 * Checks the sorted edge lists from which the layout takes its grid lines and spans. A test puts
 * start and end edges into a list, usually through Fill, which also sorts them, and then reads the
 * order back or lets the list write grid fields into the components. Grid numbers are ranks among
 * the distinct positions, so they make sense only after sorting. Edges without a component stand
 * for the container itself. The last test calls the sort's comparison directly on two loose
 * members.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <tuple>
#include <vector>

#include <corvane/layout/CVContainer.h>
#include <corvane/layout/CVScanList.h>
#include <corvane/platform/Exception.h>

namespace corvane {
namespace {

// Ownership goes to the list. The returned pointer only observes the member, so it must not be
// used once the list has dropped it.
TCVScanListMember* Add(TCVScanList& list, TCVComponent* c, bool start, std::int64_t pos, std::int64_t cross) {
  auto m = std::make_unique<TCVScanListMember>();
  m->Component = c;
  m->IsStart = start;
  m->Position = pos;
  m->CrossPosition = cross;
  // Taken before the move, which leaves m null.
  TCVScanListMember* raw = m.get();
  list.Add(std::move(m));
  return raw;
}

// The edges of a container and its children along one axis, as the layout adds them.
struct Rect {
  TCVComponent* c;
  std::int64_t left, top, width, height;
};

// Position runs along the list's own axis and CrossPosition along the other. A 300 by 200
// container thus ends at 300 with cross 200 in the horizontal list, and at 200 with cross 300 in
// the vertical one.
void Fill(TCVScanList& list, std::int64_t w, std::int64_t h, const std::vector<Rect>& rects) {
  const bool x = list.ListType == XLISTTYPE;
  Add(list, nullptr, true, 0, 0);
  Add(list, nullptr, false, x ? w : h, x ? h : w);
  for (const Rect& r : rects) {
    if (x) {
      Add(list, r.c, true, r.left, r.top);
      Add(list, r.c, false, r.left + r.width, r.top + r.height);
    } else {
      Add(list, r.c, true, r.top, r.left);
      Add(list, r.c, false, r.top + r.height, r.left + r.width);
    }
  }
  list.Sort(ScanListSort);
}

TEST(ScanList, EmptyList) {
  TCVScanList list(XLISTTYPE);
  TCVComponent c;
  // -1 is the answer for a component that has no edge in the list.
  EXPECT_EQ(list.GetElementPosition(&c), -1);
  EXPECT_EQ(list.CalculateSize(), 0);
  list.NotifyComponents();
  list.CalculateSpanValues();
  EXPECT_EQ(c.GridColStart, 0);
}

TEST(ScanList, OneChildInAContainer) {
  TCVComponent child;
  TCVScanList x(XLISTTYPE);
  Fill(x, 300, 200, {{&child, 10, 10, 100, 50}});

  std::vector<std::tuple<TCVComponent*, bool, std::int64_t, std::int64_t>> order;
  for (const TCVScanListMember* m : x) order.emplace_back(m->Component, m->IsStart, m->Position, m->CrossPosition);
  EXPECT_EQ(order, (decltype(order){{nullptr, true, 0, 0}, {&child, true, 10, 10}, {&child, false, 110, 60},
                                    {nullptr, false, 300, 200}}));
  EXPECT_EQ(x.GetElementPosition(&child), 1);
  EXPECT_EQ(x.FindElementStart(&child), 1);
  EXPECT_EQ(x.CalculateSize(), 4);
  x.NotifyComponents();
  // The distinct positions 0, 10, 110 and 300 have the ranks 0 to 3, so the edges at 10 and 110
  // become 1 and 2.
  EXPECT_EQ(child.GridColStart, 1);
  EXPECT_EQ(child.GridColEnd, 2);
  EXPECT_EQ(child.CalcColSpan(), 1);
  // The horizontal list never writes the row fields.
  EXPECT_EQ(child.GridRowStart, 0);
  EXPECT_EQ(child.GridRowEnd, 0);
  x.CalculateSpanValues();
  // From 0 to 300 the position changes three times: to 10, to 110 and to 300.
  EXPECT_EQ(x[0]->Span, 3);
  EXPECT_EQ(x[1]->Span, 1);
  EXPECT_EQ(x[2]->Span, 0); // end edges keep 0

  TCVScanList y(YLISTTYPE);
  Fill(y, 300, 200, {{&child, 10, 10, 100, 50}});
  y.NotifyComponents();
  EXPECT_EQ(child.GridRowStart, 1);
  EXPECT_EQ(child.GridRowEnd, 2);
  EXPECT_EQ(child.GridColStart, 1); // untouched by the vertical list
}

TEST(ScanList, EqualPositionsShareOneGridLine) {
  TCVComponent upper, lower, right;
  TCVScanList x(XLISTTYPE);
  // Same left edge, tops 20 and 5; `right` starts where `upper` ends.
  Fill(x, 300, 200, {{&lower, 10, 20, 50, 10}, {&upper, 10, 5, 40, 10}, {&right, 50, 5, 30, 10}});
  EXPECT_EQ(x[1]->Component, &upper); // the smaller cross position first
  EXPECT_EQ(x[2]->Component, &lower);
  x.NotifyComponents();
  EXPECT_EQ(upper.GridColStart, 1);
  EXPECT_EQ(lower.GridColStart, 1);
  EXPECT_EQ(upper.GridColEnd, right.GridColStart);
  EXPECT_EQ(right.GridColStart, 2);
  EXPECT_EQ(lower.GridColEnd, 3);
  EXPECT_EQ(right.GridColEnd, 4);
  EXPECT_EQ(x.GetElementPosition(&right), 2);
  x.CalculateSpanValues();
  EXPECT_EQ(x[1]->Span, 1); // upper: 10 -> 50
  EXPECT_EQ(x[2]->Span, 2); // lower: 10 -> 60, passing 50
}

TEST(ScanList, AbsentComponent) {
  TCVComponent child, stranger;
  TCVScanList x(XLISTTYPE);
  Fill(x, 300, 200, {{&child, 10, 10, 100, 50}});
  EXPECT_EQ(x.GetElementPosition(&stranger), -1);
  try {
    x.FindElementStart(&stranger);
    ADD_FAILURE() << "expected an index error";
  } catch (const EListError& e) {
    // The index in the message is 4, one past the last of the four members.
    EXPECT_EQ(e.Message(), "List index out of bounds (4)");
  }
}

TEST(ScanList, SpanValuesOfAnUnsortedList) {
  // Steps count every change of position along the list, whatever the order.
  TCVComponent a;
  TCVScanList x(XLISTTYPE);
  // Added directly because Fill would sort the members.
  Add(x, &a, true, 50, 0);
  Add(x, nullptr, true, 0, 0);
  Add(x, nullptr, false, 50, 0);
  Add(x, &a, false, 50, 0);
  Add(x, nullptr, false, 7, 0);
  x.CalculateSpanValues();
  EXPECT_EQ(x[0]->Span, 2); // 50, 0, 50, 50: two changes up to its end edge
  // Counting stops at the edge at 50, so the later one at 7 adds nothing.
  EXPECT_EQ(x[1]->Span, 1); // the container's start matches the next member without one
}

TEST(ScanListSort, OrdersWithoutOverflow) {
  TCVScanListMember low, high;
  low.Position = INT32_MIN;
  high.Position = static_cast<std::int64_t>(INT32_MAX) * 2;
  EXPECT_LT(ScanListSort(&low, &high), 0);
  EXPECT_GT(ScanListSort(&high, &low), 0);
  high.Position = low.Position;
  low.CrossPosition = INT32_MAX;
  high.CrossPosition = INT32_MIN;
  // The difference here is 4294967295, which wraps to -1 in 32 bits; a comparison by 32-bit
  // subtraction would report the wrong sign.
  EXPECT_GT(ScanListSort(&low, &high), 0);
  high.CrossPosition = INT32_MAX;
  EXPECT_EQ(ScanListSort(&low, &high), 0);
}

} // namespace
} // namespace corvane

/*
 * Exercises a two-dimensional container that owns its cells, using probes that write their names
 * to a log when destroyed. The tests pass probes in through insert, look at them through extract,
 * and read the log to learn when ownership ended and in what order. Index failures go through one
 * shared helper that compares the exact message. Each log is declared before its grid, so it is
 * still alive when the grid destroys its probes.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <corvane/layout/CVLargeArray.h>
#include <corvane/platform/Exception.h>

namespace corvane {
namespace {

// Writes its name into a shared log when destroyed.
struct Probe {
  // Not owned: the vector must outlive the probe, because the destructor writes through this
  // pointer.
  std::vector<std::string>* log;
  std::string name;
  ~Probe() { log->push_back(name); }
};

std::unique_ptr<Probe> NewProbe(std::vector<std::string>& log, std::string name) {
  return std::unique_ptr<Probe>(new Probe{&log, std::move(name)});
}

// A missing exception is recorded without ending the test, so later checks still run. An exception
// of another type is not caught here and leaves the helper.
void ExpectIndexError(auto&& operation, const std::string& message) {
  try {
    operation();
    ADD_FAILURE() << "no error, expected " << message;
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), message);
  }
}

TEST(LargeArray, AddressesColumnFirstAndStartsEmpty) {
  std::vector<std::string> log;
  TLargeArray<Probe> grid(3, 3);
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(grid.extract(x, y), nullptr);

  grid.insert(2, 1, NewProbe(log, "a"));
  ASSERT_NE(grid.extract(2, 1), nullptr);
  EXPECT_EQ(grid.extract(2, 1)->name, "a");
  EXPECT_EQ(grid.extract(1, 2), nullptr); // column and row are not interchangeable
  EXPECT_EQ(grid.extract(2, 1), grid.extract(2, 1)); // extract removes nothing
  EXPECT_TRUE(log.empty());
}

TEST(LargeArray, RefusesEveryIndexOutsideItsSize) {
  std::vector<std::string> log;
  TLargeArray<Probe> noRows(3, 0);
  // Column 0 is valid in a grid of 3 columns, so the 0 in the message is the row index, refused
  // because there are no rows.
  ExpectIndexError([&] { noRows.extract(0, 0); }, "List index out of bounds (0)");

  TLargeArray<Probe> grid(3, 2);
  grid.insert(1, 1, NewProbe(log, "kept"));
  ExpectIndexError([&] { grid.extract(3, 0); }, "List index out of bounds (3)");
  ExpectIndexError([&] { grid.extract(-1, 0); }, "List index out of bounds (-1)");
  ExpectIndexError([&] { grid.extract(0, 2); }, "List index out of bounds (2)");
  ExpectIndexError([&] { grid.insert(1, 2, NewProbe(log, "refused")); }, "List index out of bounds (2)");
  EXPECT_EQ(grid.extract(1, 1)->name, "kept"); // unchanged
  ExpectIndexError([] { TLargeArray<Probe>(-1, 2); }, "List index out of bounds (-1)");
  ExpectIndexError([] { TLargeArray<Probe>(2, -4); }, "List index out of bounds (-4)");
}

TEST(LargeArray, EmptyCellsCostNothing) {
  // A grid as large as the index type allows: only occupied cells take memory.
  std::vector<std::string> log;
  TLargeArray<Probe> grid(INT32_MAX, INT32_MAX);
  // The last valid index is one below the size. A dense table of this size would need about 4.6e18
  // slots, so the test could not even build one.
  grid.insert(INT32_MAX - 1, INT32_MAX - 1, NewProbe(log, "corner"));
  EXPECT_EQ(grid.extract(INT32_MAX - 1, INT32_MAX - 1)->name, "corner");
  EXPECT_EQ(grid.extract(0, INT32_MAX - 1), nullptr);
}

TEST(LargeArray, OwnsWhatItHolds) {
  std::vector<std::string> log;
  {
    TLargeArray<Probe> grid(2, 2);
    grid.insert(0, 0, NewProbe(log, "first"));
    grid.insert(0, 0, NewProbe(log, "second")); // the first is destroyed at once
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    // The column comes first in the call but second in the name: column 1, row 0 is "r0c1".
    grid.insert(1, 0, NewProbe(log, "r0c1"));
    grid.insert(0, 1, NewProbe(log, "r1c0"));
    grid.insert(1, 1, NewProbe(log, "r1c1"));
    // Drops "first" from the log, so that what follows holds only the destructions caused by the
    // grid's own end.
    log.clear();
  }
  // Rows from the last to the first, each from its last slot to its first.
  EXPECT_EQ(log, (std::vector<std::string>{"r1c1", "r1c0", "r0c1", "second"}));

  log.clear();
  { TLargeArray<Probe> empty(4, 4); }
  EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace corvane

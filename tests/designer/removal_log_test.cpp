#include <gtest/gtest.h>

#include <vector>

#include <corvane/designer/RemovalLog.h>

namespace corvane {
namespace {

using Ids = std::vector<ComponentId>;

TEST(RemovalLog, ListsWhatWentAfterARevisionOnceAndNotWhatCameBack) {
  RemovalLog log;
  log.Removed(7, 2);
  log.Removed(3, 2);
  log.Removed(9, 4);
  EXPECT_EQ(log.After(1), (Ids{3, 7, 9}));
  EXPECT_EQ(log.After(2), (Ids{9}));
  EXPECT_EQ(log.After(4), Ids{});
  // Back at 5 and gone again at 6: listed once, for the later removal.
  log.Returned(7);
  EXPECT_EQ(log.After(1), (Ids{3, 9}));
  log.Removed(7, 6);
  EXPECT_EQ(log.After(1), (Ids{3, 7, 9}));
  EXPECT_EQ(log.After(5), (Ids{7}));
  log.Returned(42); // never removed: nothing happens
  EXPECT_EQ(log.Size(), 4u);
}

TEST(RemovalLog, ForgetsTheOldestWholeRevisionsAtATime) {
  RemovalLog log;
  for (ComponentId id = 1; id <= 6; ++id) log.Removed(id, 10 + (id - 1) / 2); // two a revision: 10, 11, 12
  EXPECT_EQ(log.KeepNewest(6), 0u);
  // Keeping 3 would split revision 11: both of its removals go.
  EXPECT_EQ(log.KeepNewest(3), 11u);
  EXPECT_EQ(log.Size(), 2u);
  EXPECT_EQ(log.After(0), (Ids{5, 6}));
  // An id whose older entry is forgotten keeps its newer one.
  log.Returned(5);
  log.Removed(5, 13);
  log.ForgetUpTo(12);
  EXPECT_EQ(log.After(0), (Ids{5}));
  EXPECT_EQ(log.KeepNewest(0), 13u);
  EXPECT_EQ(log.Size(), 0u);
  EXPECT_EQ(log.After(0), Ids{});
}

} // namespace
} // namespace corvane

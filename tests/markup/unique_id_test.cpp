#include <gtest/gtest.h>

#include <string>

#include <corvane/markup/CVMiscTools.h>

// A test binary of its own, so that nothing has used the counter before.
TEST(GetUniqueID, StartsAtZero) {
  std::string out;
  corvane::GetUniqueID("IMAGEMAP", out);
  EXPECT_EQ(out, "IMAGEMAP0");
  corvane::GetUniqueID("", out);
  EXPECT_EQ(out, "1");
}

TEST(GetUniqueID, ResetStartsTheCounterAgain) {
  std::string out;
  corvane::GetUniqueID("A", out);
  corvane::ResetUniqueIDs();
  corvane::GetUniqueID("MAP", out);
  EXPECT_EQ(out, "MAP0");
}

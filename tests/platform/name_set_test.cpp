#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include <corvane/platform/NameSet.h>

namespace corvane {
namespace {

// Names that the fast hash sends to the same slot of any table up to 4,096 slots: what a form
// made to slow its reader down would hold.
std::vector<std::string> CrowdingNames(std::size_t count) {
  std::vector<std::string> names;
  char digits[20];
  for (std::uint64_t i = 0; names.size() < count; ++i) {
    std::string name = "N" + std::string(digits, std::to_chars(digits, digits + sizeof digits, i, 36).ptr);
    if ((NameSet::FastHash(name) & 0xfff) == 0) names.push_back(std::move(name));
  }
  return names;
}

std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

TEST(NameSet, NamesCrowdingOneSlotSwitchItToTheKeyedHash) {
  const std::vector<std::string> names = CrowdingNames(600);
  NameSet set;
  for (const std::string& name : names) EXPECT_TRUE(set.Insert(name)) << name;
  EXPECT_TRUE(set.Keyed());
  // Every name is still found, in any case, and entered only once.
  for (const std::string& name : names) {
    EXPECT_TRUE(set.Contains(Upper(name))) << name;
    EXPECT_FALSE(set.Insert(Upper(name))) << name;
  }
  EXPECT_FALSE(set.Contains("M0"));
  EXPECT_TRUE(set.Insert("M0"));
  EXPECT_TRUE(set.Contains("m0"));
}

TEST(NameSet, OrdinaryNamesKeepTheFastHash) {
  std::vector<std::string> names;
  for (int i = 1; i <= 100000; ++i) names.push_back("String" + std::to_string(i));
  NameSet set;
  for (const std::string& name : names) ASSERT_TRUE(set.Insert(name)) << name;
  EXPECT_FALSE(set.Keyed());
  EXPECT_FALSE(set.Insert("STRING100000"));
  EXPECT_FALSE(set.Contains("String0"));
}

} // namespace
} // namespace corvane

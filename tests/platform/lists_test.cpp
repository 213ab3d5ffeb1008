/*
 * Exercises the string list, the pointer list, the owning collection and the integer formatter on
 * their own, without components or forms. The string list is driven through growing and shrinking
 * beside a plain vector that serves as the model. The collection is watched through a subclass
 * that records its change notifications. Indexes outside a list are expected to raise EListError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <corvane/platform/Collection.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/List.h>
#include <corvane/platform/Strings.h>

namespace corvane {
namespace {

TEST(StringList, AssignCopiesAndIndexesAreChecked) {
  TStringList source{"a", "b"};
  TStringList copy;
  copy.Add("old");
  copy.Assign(source);
  // Changing the source after the assignment shows that the copy has its own lines. The earlier
  // "old" must be gone too, as Assign replaces and does not append.
  source.Put(0, "z");
  EXPECT_EQ(copy, (TStrings{"a", "b"}));
  EXPECT_EQ(copy.Count(), 2);
  EXPECT_EQ(copy[1], "b");
  EXPECT_THROW(copy[2], EListError);
  EXPECT_THROW(copy.Strings(-1), EListError);
  try {
    copy.Delete(7);
    // Reached only if Delete accepts the index; without it a missing exception would let the test
    // pass.
    ADD_FAILURE() << "no index error";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (7)");
  }
  copy.Clear();
  EXPECT_TRUE(copy.Empty());
}

// A list of one line keeps it apart from a list of more; every change that moves between the
// two must keep the lines, compared here with a vector after each step.
TEST(StringList, KeepsItsLinesAcrossEveryCountOfLines) {
  const std::string longLine(40, 'x'); // on the heap, unlike the short ones
  // One operation done to the list and to the model alike. The lambdas capture nothing, so they
  // convert to plain function pointers and get the line as an argument.
  struct Step {
    const char* what;
    void (*apply)(TStrings& list, std::vector<std::string>& model, const std::string& line);
  };
  // The steps run in sequence on one list, each relying on the count the last one left: 1, 1, 2,
  // 3, 2, 1, 1, 0, 1, 2, 1, 0, 1, 2, 1. Moving a step can make its index invalid.
  const Step steps[] = {
      {"add to none", [](TStrings& l, auto& m, const std::string& x) { l.Add(x); m.push_back(x); }},
      {"put", [](TStrings& l, auto& m, const std::string&) { l.Put(0, "p"); m[0] = "p"; }},
      {"insert before one", [](TStrings& l, auto& m, const std::string& x) { l.Insert(0, x); m.insert(m.begin(), x); }},
      {"add a third", [](TStrings& l, auto& m, const std::string&) { l.Add("c"); m.push_back("c"); }},
      {"delete to two", [](TStrings& l, auto& m, const std::string&) { l.Delete(1); m.erase(m.begin() + 1); }},
      {"delete to one", [](TStrings& l, auto& m, const std::string&) { l.Delete(0); m.erase(m.begin()); }},
      {"assign itself", [](TStrings& l, auto&, const std::string&) { l.Assign(l); }},
      {"delete to none", [](TStrings& l, auto& m, const std::string&) { l.Delete(0); m.clear(); }},
      {"insert into none", [](TStrings& l, auto& m, const std::string& x) { l.Insert(0, x); m.push_back(x); }},
      {"assign two", [](TStrings& l, auto& m, const std::string& x) { l.Assign(TStrings{x, "b"}); m = {x, "b"}; }},
      {"assign one", [](TStrings& l, auto& m, const std::string& x) { l.Assign(TStrings{x}); m = {x}; }},
      {"clear", [](TStrings& l, auto& m, const std::string&) { l.Clear(); m.clear(); }},
      {"assign one after clear", [](TStrings& l, auto& m, const std::string& x) { l.Assign(TStrings{x}); m = {x}; }},
      {"text of two", [](TStrings& l, auto& m, const std::string& x) { l.SetText(x + "\nb"); m = {x, "b"}; }},
      {"text of one", [](TStrings& l, auto& m, const std::string& x) { l.SetText(x); m = {x}; }},
  };
  for (const std::string& line : {std::string("s"), longLine}) {
    TStringList list;
    std::vector<std::string> model;
    for (const Step& step : steps) {
      step.apply(list, model, line);
      // Stops the test at the first difference, since later steps would start from a wrong state.
      ASSERT_EQ(std::vector<std::string>(list.begin(), list.end()), model) << step.what << " " << line;
      EXPECT_EQ(list.Count(), static_cast<int>(model.size())) << step.what;
      const auto found = std::find(model.begin(), model.end(), line);
      // IndexOf must give the first match, or -1 when the line is absent, as after "delete to
      // one", where only "c" is left.
      EXPECT_EQ(list.IndexOf(line), found == model.end() ? -1 : static_cast<int>(found - model.begin())) << step.what;
      TStringList copy;
      copy.Assign(list);
      EXPECT_EQ(copy, list) << step.what;
    }
  }
  // Lists that share their first line but differ in count must not compare equal.
  EXPECT_NE((TStrings{"a"}), (TStrings{"a", "b"}));
  EXPECT_EQ((TStrings{}), TStrings());
}

TEST(StringList, TextSplitsAtAnyLineEnd) {
  TStringList list;
  // A carriage return followed by a line feed counts as one line end, so no empty line appears
  // between "a" and "b".
  list.SetText("a\r\nb\nc\rd");
  EXPECT_EQ(list, (TStrings{"a", "b", "c", "d"}));
  // Text ends each line with CR LF, the last one too, so it does not reproduce the mixed ends or
  // the open last line that went in.
  EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n");
  // Empty text gives no lines, not one empty line.
  list.SetText("");
  EXPECT_TRUE(list.Empty());
}

TEST(PointerList, SortsWithACompareFunctionAndChecksIndexes) {
  int values[] = {5, -2, 9, 0};
  TList<int> list;
  for (int& v : values) list.Add(&v);
  // Sorting moves the pointers and leaves the array alone. The order becomes -2, 0, 5, 9, so the
  // address of values[2], which holds 9, is found at index 3.
  list.Sort([](const int* a, const int* b) { return *a < *b ? -1 : (*a > *b ? 1 : 0); });
  EXPECT_EQ(*list[0], -2);
  EXPECT_EQ(*list[3], 9);
  EXPECT_THROW(list.Items(4), EListError);
  EXPECT_THROW(list.Items(-1), EListError);
  EXPECT_EQ(list.IndexOf(&values[2]), 3);
  // Remove returns the index the pointer had before it was taken out.
  EXPECT_EQ(list.Remove(&values[2]), 3);
  EXPECT_EQ(list.Count(), 3);
}

class Item : public TCollectionItem {
public:
  void Touch() { Changed(); }
};

class CountingCollection : public TCollection {
public:
  CountingCollection()
      : TCollection(TCollectionItem::StaticClassInfo(), [] { return std::make_unique<Item>(); }) {}
  int updates = 0;
  TCollectionItem* last = nullptr;
  // Keeps the item passed with the latest notification; null stands for a change not tied to a
  // single item, as after Clear.
  void Update(TCollectionItem* item) override {
    ++updates;
    last = item;
  }
};

TEST(Collection, OwnsItsItemsAndReportsChanges) {
  CountingCollection c;
  auto* first = static_cast<Item*>(c.Add());
  auto* second = static_cast<Item*>(c.Add());
  EXPECT_EQ(c.Count(), 2);
  EXPECT_EQ(second->Index(), 1);
  EXPECT_EQ(first->Collection(), &c);
  EXPECT_EQ(c.updates, 2);
  second->Touch();
  EXPECT_EQ(c.last, second);
  // Destroys the first item, so its pointer must not be used from here on; the second moves down
  // to index 0.
  c.Delete(0);
  EXPECT_EQ(second->Index(), 0);
  EXPECT_THROW(c.Items(1), EListError);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.last, nullptr);
}

TEST(IntToStr, WritesDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  // The largest value of a signed 32-bit integer.
  EXPECT_EQ(IntToStr(2147483647), "2147483647");
}

} // namespace
} // namespace corvane

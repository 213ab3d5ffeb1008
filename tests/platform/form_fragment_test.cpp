/*
 * Reads text fragments into a form that already exists, and checks where the new objects land, who
 * owns them, how name clashes are settled and that a failure leaves the form as it was. The
 * fixture reads a small form and keeps its written text; after a failed read, a fresh WriteForm is
 * compared with text written earlier, so any difference in the written form shows. Places are
 * checked through the names of the box's children in order. Steps within a test build on what
 * earlier steps placed, so their order and indexes belong together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include "form_fixtures.h"

namespace corvane {
namespace {

using testing::TSampleBox;

// A form with a box holding two raw-HTML blocks, and the fragment's texts.
class FormFragmentTest : public ::testing::Test {
protected:
  // Registration comes first because ReadForm looks up TSampleBox and the other classes by name.
  // The text in before is taken last, from the finished tree.
  void SetUp() override {
    testing::RegisterFormFixtures();
    root = ReadForm(
               "object Main: TForm\n"
               "  object Box1: TSampleBox\n"
               "    object Raw1: TCVStandardComponent\n"
               "    end\n"
               "    object Raw2: TCVStandardComponent\n"
               "    end\n"
               "  end\n"
               "end\n")
               .root;
    box = dynamic_cast<TSampleBox*>(root->FindComponent("Box1"));
    before = WriteForm(*root);
  }

  // Joins the names in child order, so one string comparison checks both which children there are
  // and where they stand.
  std::string Children() const {
    std::string names;
    for (const TControl* c : box->ControlList()) names += (names.empty() ? "" : " ") + c->Name();
    return names;
  }

  std::unique_ptr<TComponent> root;
  // Borrowed from the tree that root holds, so it is valid only as long as that tree keeps the
  // box.
  TSampleBox* box = nullptr;
  std::string before;
};

// Two objects stand side by side with no common root. Raw9 is nested in Inner, so it gets an owner
// but no entry of its own in the result's components.
constexpr char kTwoObjects[] =
    "object Inner: TSampleBox\n"
    "  Left = 5\n"
    "  Caption = 'pasted'\n"
    "  object Raw9: TCVStandardComponent\n"
    "  end\n"
    "end\n"
    "object Tpl: TCVTemplate\n"
    "end\n";

TEST_F(FormFragmentTest, PlacesTheObjectsAtTheIndexAndGivesTheOwnerEveryComponent) {
  FormFragmentResult result = ReadFormFragment(kTwoObjects, *root, *box, 1);
  ASSERT_EQ(result.components.size(), 2u);
  EXPECT_EQ(result.components[0]->Name(), "Inner");
  EXPECT_EQ(result.components[1]->Name(), "Tpl");
  EXPECT_EQ(Children(), "Raw1 Inner Tpl Raw2");
  auto* inner = dynamic_cast<TSampleBox*>(result.components[0]);
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->Caption(), "pasted");
  EXPECT_EQ(inner->Left(), 5);
  ASSERT_EQ(inner->ControlCount(), 1);
  for (const char* name : {"Inner", "Raw9", "Tpl"}) {
    ASSERT_NE(root->FindComponent(name), nullptr) << name;
    EXPECT_EQ(root->FindComponent(name)->Owner(), root.get());
  }
  // What the writer writes of a placed component reads back as the same bytes.
  std::string written = WriteForm(*inner);
  // Raw9 is deleted as well, because the root owns it and the written text names it again, which
  // would be a duplicate. The box is left with Raw1, Tpl and Raw2, so index 3 is the place after
  // the last child.
  root->DeleteComponent(root->FindComponent("Raw9"));
  root->DeleteComponent(inner);
  ReadFormFragment(written, *root, *box, 3);
  EXPECT_EQ(Children(), "Raw1 Tpl Raw2 Inner");
  EXPECT_EQ(WriteForm(*root->FindComponent("Inner")), written);
}

TEST_F(FormFragmentTest, AnErrorChangesNothing) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      // The first object is placed before the second one fails.
      {"object A: TCVTemplate\nend\nobject Raw2: TCVTemplate\nend\n", "duplicate component name 'Raw2'"},
      {"object A: TCVTemplate\nend\nobject main: TCVTemplate\nend\n", "duplicate component name 'main'"},
      {"object A: TCVTemplate\n  object B: TCVTemplate\n  end\nend\n", "Cannot place component in a non-container"},
      {"object A: TCVTemplate\nend\nend\n", "expected 'object' or end of file but found 'end'"},
      {"", "expected 'object' but found end of file"},
      {"object A: TCVTemplate\n  Nope = 1\nend\n", "unknown property 'Nope' of TCVTemplate"},
      {"object A: TCVTemplate\nend\nobject A: TCVTemplate\nend\n", "duplicate component name 'A'"},
  };
  for (const Case& c : cases) {
    try {
      ReadFormFragment(c.text, *root, *box, 0);
      ADD_FAILURE() << c.text;
    } catch (const EFormError& e) {
      EXPECT_EQ(e.Reason(), c.reason);
    }
    // The text shows a change in what is written, the count a component left with the owner. The
    // three counted are Box1, Raw1 and Raw2; the root does not count itself.
    EXPECT_EQ(WriteForm(*root), before) << c.text;
    EXPECT_EQ(root->ComponentCount(), 3);
  }
  // The box has two children, so 0 to 2 are valid and 2 appends. A bad index raises EListError,
  // not the EFormError of bad text.
  EXPECT_THROW(ReadFormFragment(kTwoObjects, *root, *box, 3), EListError);
  EXPECT_THROW(ReadFormFragment(kTwoObjects, *root, *box, -1), EListError);
  EXPECT_EQ(WriteForm(*root), before);
}

TEST_F(FormFragmentTest, TakenNamesAreRenamedWhenARenamingIsGiven) {
  FormFragmentOptions options;
  std::vector<std::string> asked;
  // Called just for a name that is in use, which the recorded calls prove: Free is missing from
  // them. The loop ends at the first candidate that taken() reports as unused.
  options.renameTaken = [&](std::string_view name, const ClassInfo& info, const NameTaken& taken) {
    asked.push_back(std::string(name) + ":" + std::string(info.name));
    for (int n = 1;; ++n) {
      std::string candidate = "Copy" + std::to_string(n);
      if (!taken(candidate)) return candidate;
    }
  };
  // Raw1 is taken in the owner, the second Free by the first; Copy1 is taken by the time the
  // second renaming asks.
  FormFragmentResult result = ReadFormFragment(
      "object Raw1: TCVTemplate\nend\nobject Free: TCVTemplate\nend\nobject free: TCVTemplate\nend\n", *root, *box, 2,
      options);
  ASSERT_EQ(result.components.size(), 3u);
  EXPECT_EQ(result.components[0]->Name(), "Copy1");
  EXPECT_EQ(result.components[1]->Name(), "Free");
  EXPECT_EQ(result.components[2]->Name(), "Copy2");
  EXPECT_EQ(asked, (std::vector<std::string>{"Raw1:TCVTemplate", "free:TCVTemplate"}));

  // This renaming ignores taken() and returns a name already in the box, so the reader has to
  // check the answer itself. The comparison text is written anew because the first fragment stays
  // in the form.
  options.renameTaken = [](std::string_view, const ClassInfo&, const NameTaken&) { return std::string("Raw2"); };
  const std::string now = WriteForm(*root);
  try {
    ReadFormFragment("object Raw1: TCVTemplate\nend\n", *root, *box, 0, options);
    ADD_FAILURE();
  } catch (const EFormError& e) {
    EXPECT_EQ(e.Reason(), "the new name 'Raw2' for 'Raw1' is no free identifier");
  }
  EXPECT_EQ(WriteForm(*root), now);
}

// Several fragments at once: each index counts what the fragments before it placed, a name
// read by one is taken for the next, and an error in any of them changes nothing.
TEST_F(FormFragmentTest, FragmentsReadTogetherActAsReadOneAfterAnother) {
  auto* other = dynamic_cast<TSampleBox*>(ReadFormFragment("object Other: TSampleBox\nend\n", *root, *box, 2).components[0]);
  ASSERT_NE(other, nullptr);
  const std::string start = WriteForm(*root);
  // Any exception type will do, as the calls below fail for different reasons: a duplicate name,
  // an index and an unknown property.
  auto failing = [&](std::vector<FormFragmentPlace> places) {
    EXPECT_ANY_THROW(ReadFormFragments(places, *root));
    EXPECT_EQ(WriteForm(*root), start);
  };
  failing({{"object C: TCVTemplate\nend\n", box, 1}, {"object c: TCVTemplate\nend\n", other, 0}});
  // The box holds three children, Raw1, Raw2 and Other, and C makes four. Index 4 would append, so
  // 5 is the first one out of range.
  failing({{"object C: TCVTemplate\nend\n", box, 1}, {"object D: TCVTemplate\nend\n", box, 5}});
  failing({{"object C: TCVTemplate\nend\n", other, 0}, {"object D: TCVTemplate\n  Nope = 1\nend\n", box, 0}});

  // A makes the box four children long, so index 4 of the last fragment is its end; before the
  // call it would have been out of range. B goes into the other box and does not shift that count.
  const std::vector<FormFragmentPlace> places{{"object A: TCVTemplate\nend\n", box, 0},
                                              {"object B: TCVTemplate\nend\n", other, 0},
                                              {"object C: TCVTemplate\nend\nobject D: TCVTemplate\nend\n", box, 4}};
  const std::vector<FormFragmentResult> results = ReadFormFragments(places, *root);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[2].components.size(), 2u);
  EXPECT_EQ(Children(), "A Raw1 Raw2 Other C D");
  ASSERT_EQ(other->ControlCount(), 1);
  EXPECT_EQ(other->Controls(0)->Name(), "B");
  for (const char* name : {"A", "B", "C", "D"}) EXPECT_EQ(root->FindComponent(name)->Owner(), root.get()) << name;
}

} // namespace
} // namespace corvane

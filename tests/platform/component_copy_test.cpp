// Deep copies of component trees: the same form, the same HTML, nothing shared with the
// original, and the state a host sets in code carried over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/fidelity/GeneratedForms.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/ComponentCopy.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormWriter.h>

namespace corvane {
namespace {

std::string Put(TComponent& root, const char* name) {
  std::string html;
  dynamic_cast<TCVVisibleComponent&>(*root.FindComponent(name)).put(html);
  return html;
}

template <class T>
T& Find(TComponent& root, const char* name) {
  return dynamic_cast<T&>(*root.FindComponent(name));
}

TEST(CopyComponentTree, GeneratedPagesCopyToTheSameFormAndHtml) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    GeneratedForm generated = GenerateForm(seed);
    std::unique_ptr<TComponent> copy = CopyComponentTree(*generated.host);
    EXPECT_EQ(WriteForm(*copy), WriteForm(*generated.host));
    std::string html;
    generated.page->put(html);
    EXPECT_EQ(Put(*copy, generated.page->Name().c_str()), html);
  }
}

// A page with a text field, a table with rows, a template inside showing the field and one
// showing a component of another tree, a handler, and a profile chosen in code.
struct Original {
  TForm window;
  TCVPage* page = window.New<TCVPage>();
  TCVTextInputField* field = window.New<TCVTextInputField>();
  TCVTable* table = window.New<TCVTable>();
  TCVTemplate* inside = window.New<TCVTemplate>();
  TCVTemplate* outside = window.New<TCVTemplate>();
  TCVStandardComponent elsewhere; // in no tree
  std::vector<std::string> log;

  Original() {
    window.SetName("W");
    page->SetName("Page");
    page->SetParent(&window);
    int top = 10;
    for (TCVVisibleComponent* c : std::initializer_list<TCVVisibleComponent*>{field, table, inside, outside}) {
      c->SetParent(page);
      c->SetBounds(10, top, 100, 40);
      top += 50;
    }
    field->SetName("Field");
    field->SetValue("original");
    table->SetName("Table");
    table->AddRow({"pending row"});
    inside->SetName("Inside");
    inside->SetDisplayedComponent(field);
    outside->SetName("Outside");
    elsewhere.SetHTMLInside({"from elsewhere"});
    outside->SetDisplayedComponent(&elsewhere);
    page->SetOnBeforePut([this](TPersistent* sender) { log.push_back(static_cast<TComponent*>(sender)->Name()); });
    page->SetOnBeforePutName("PageBeforePut");
    page->SetOutputProfile(TCVOutputProfile::opFidelity);
  }
};

TEST(CopyComponentTree, CarriesTheStateSetInCodeAndLinksOnlyWithinTheCopy) {
  Original original;
  std::unique_ptr<TComponent> copy = CopyComponentTree(original.window);
  auto& page = Find<TCVPage>(*copy, "Page");
  auto& field = Find<TCVTextInputField>(*copy, "Field");

  EXPECT_EQ(page.OutputProfile(), TCVOutputProfile::opFidelity);
  EXPECT_EQ(page.OnBeforePutName(), "PageBeforePut");
  EXPECT_EQ(Find<TCVTable>(*copy, "Table").RowCount(), 1);
  EXPECT_EQ(Find<TCVTemplate>(*copy, "Inside").DisplayedComponent(), &field);
  EXPECT_EQ(Find<TCVTemplate>(*copy, "Outside").DisplayedComponent(), nullptr);

  const std::string html = Put(*copy, "Page");
  EXPECT_EQ(original.log, std::vector<std::string>{"Page"}); // the handler, with the copy as sender
  EXPECT_NE(html.find(">pending row<"), std::string::npos);
  EXPECT_EQ(html.find("from elsewhere"), std::string::npos);
  EXPECT_EQ(original.table->RowCount(), 1); // the original's rows are its own

  // Changing the copy leaves the original alone, and the copy outlives it.
  field.SetValue("copy");
  EXPECT_EQ(original.field->Value(), "original");
  const std::string before = Put(original.window, "Page");
  EXPECT_NE(before.find("VALUE=\"original\""), std::string::npos);
  EXPECT_NE(html.find("VALUE=\"original\""), std::string::npos);
  EXPECT_NE(Put(*copy, "Page").find("VALUE=\"copy\""), std::string::npos);
}

TEST(CopyComponentTree, ACopyOutlivesItsOriginal) {
  std::unique_ptr<TComponent> copy;
  {
    Original original;
    copy = CopyComponentTree(original.window);
  }
  // The handler came along as it was, and it writes to the original's log: a handler that
  // outlives what it captured is the host's to replace.
  Find<TCVPage>(*copy, "Page").SetOnBeforePut({});
  const std::string html = Put(*copy, "Page");
  EXPECT_NE(html.find("VALUE=\"original\""), std::string::npos);
  // The template's displayed field is the copy's: destroying it is noticed there.
  copy->DeleteComponent(copy->FindComponent("Field"));
  EXPECT_EQ(Find<TCVTemplate>(*copy, "Inside").DisplayedComponent(), nullptr);
}

TEST(CopyComponentTree, RefusesAClassThatCannotBeCreatedByName) {
  TForm window;
  window.SetName("W");
  auto* plain = window.New<TCustomControl>(); // a host control: no create function
  plain->SetName("Plain");
  plain->SetParent(&window);
  try {
    CopyComponentTree(window);
    ADD_FAILURE() << "copied";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'Plain' cannot be copied: class TCustomControl cannot be created by name");
  }
}

// Far deeper than a form or a put takes; a copy that recursed per level would need a large
// stack for it.
TEST(CopyComponentTree, CopiesNestingOfAnyDepthWithoutRecursion) {
  TForm window;
  TWinControl* parent = &window;
  constexpr int kDepth = 5000;
  for (int i = 0; i < kDepth; ++i) {
    auto* panel = window.New<TCVPanel>();
    panel->SetParent(parent);
    parent = panel;
  }
  std::unique_ptr<TComponent> copy = CopyComponentTree(window);
  ASSERT_EQ(copy->ComponentCount(), kDepth);
  int depth = 0;
  for (auto* c = dynamic_cast<TWinControl*>(copy.get()); c->ControlCount() == 1;
       c = dynamic_cast<TWinControl*>(c->Controls(0)))
    ++depth;
  EXPECT_EQ(depth, kDepth);
}

} // namespace
} // namespace corvane

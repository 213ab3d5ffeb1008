// A host program's own classes derived from the system's: inside containers they are written
// by their own put, as a page of their own would write them.

#include <gtest/gtest.h>

#include <string>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVTextInputField.h>

namespace corvane {
namespace {

// Overrides put alone: brackets what the system's class writes.
template <class Base>
class Bracketed : public Base {
public:
  void put(std::string& html) override {
    Base::put(html);
    html = "[" + html + "]";
  }
};

// Overrides nothing.
template <class Base>
class Plain : public Base {};

// A page holding a form, holding a panel, holding one `T`; gives the page's HTML of its last
// put of `puts` (a table learns at a child's first put how its class writes it).
template <class T>
std::string PageAround(int puts = 1) {
  TCVPage page;
  page.SetBounds(0, 0, 400, 300);
  auto* form = page.New<TCVForm>();
  form->SetParent(&page);
  form->SetBounds(10, 10, 300, 200);
  auto* panel = page.New<TCVPanel>();
  panel->SetParent(form);
  panel->SetBounds(10, 10, 200, 150);
  auto* child = page.New<T>();
  child->SetName("Child");
  child->SetParent(panel);
  child->SetBounds(5, 5, 100, 40);
  std::string html;
  for (int put = 0; put < puts; ++put) page.put(html);
  return html;
}

// What the system's class writes for the child alone.
template <class Base>
std::string ChildAlone() {
  Base child;
  child.SetName("Child");
  child.SetBounds(5, 5, 100, 40);
  std::string html;
  child.put(html);
  return html;
}

template <class T>
class HostClass : public ::testing::Test {};
using Classes = ::testing::Types<TCVString, TCVStandardComponent, TCVImage, TCVTable, TCVTemplate, TCVPanel,
                                 TCVTextInputField, TCVCheckBox, TCVDropDownlist>;
TYPED_TEST_SUITE(HostClass, Classes);

TYPED_TEST(HostClass, OverridingPutAloneIsWrittenByThatPut) {
  for (int puts : {1, 2}) {
    const std::string html = PageAround<Bracketed<TypeParam>>(puts);
    EXPECT_NE(html.find("[" + ChildAlone<TypeParam>() + "]"), std::string::npos) << puts << " puts: " << html;
  }
}

TYPED_TEST(HostClass, OverridingNothingWritesTheSameBytes) {
  EXPECT_EQ(PageAround<Plain<TypeParam>>(), PageAround<TypeParam>());
  EXPECT_EQ(PageAround<Plain<TypeParam>>(2), PageAround<TypeParam>(2));
}

} // namespace
} // namespace corvane

/*
 * Checks the state behind the HTML form controls: their start values, setters, clamps, list
 * properties and the class tables that reach a property by name. Repaints are counted in a fixed
 * order: ResetRepaintRequests drops what came before, the setter runs, RepaintRequests is read.
 * The table tests change a property through its PropertyInfo and read it back through the
 * control's ordinary getter, so both routes must end in the same stored value. The tests share no
 * state, since each builds its own controls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include "input_test_support.h"
#include <corvane/platform/Exception.h>

namespace corvane {
namespace {

using testing::Put;

// Bounds are compared as left, top, right, bottom with the corner at 1,1, so a text field of 120
// by 25 must give the rectangle 1, 1, 121, 26. The class name is attached to the checks because
// one loop serves eight classes.
TEST(InputControls, StartWithTheirSizesAndDefaults) {
  struct Case {
    std::unique_ptr<TCVVisibleComponent> control;
    int width, height;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<TCVCustomInputComponent>(), 300, 300});
  cases.push_back({std::make_unique<TCVTextInputField>(), 120, 25});
  cases.push_back({std::make_unique<TCVTextArea>(), 425, 150});
  cases.push_back({std::make_unique<TCVCheckBox>(), 25, 25});
  cases.push_back({std::make_unique<TCVRadioButton>(), 25, 25});
  cases.push_back({std::make_unique<TCVDropDownlist>(), 125, 25});
  cases.push_back({std::make_unique<TCVListBox>(), 200, 75});
  cases.push_back({std::make_unique<TCVSubmitButton>(), 70, 20});
  for (const Case& c : cases) {
    const std::string name(c.control->GetClassInfo().name);
    EXPECT_EQ(c.control->BoundsRect(), (TRect{1, 1, 1 + c.width, 1 + c.height})) << name;
    EXPECT_FALSE(c.control->GetContainer()) << name;
    EXPECT_TRUE(c.control->IsBackgroundTransparent()) << name;
    // Nothing can be dropped onto a form control.
    TCVTextInputField other;
    // A try block instead of EXPECT_THROW, because the message text matters too. If SetParent
    // returns normally, ADD_FAILURE reports it; an exception of another type escapes and fails the
    // test.
    try {
      other.SetParent(c.control.get());
      ADD_FAILURE() << name << " accepted a child";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "Cannot place component in a non-container") << name;
    }
  }

  // Values that have no slot in the table above, read from controls on which no setter has run.
  TCVTextInputField f;
  EXPECT_EQ(f.Size(), 15);
  EXPECT_EQ(f.MaxLength(), 15);
  EXPECT_FALSE(f.PassWord());
  TCVTextArea a;
  EXPECT_EQ(a.Columns(), 50);
  EXPECT_EQ(a.Rows(), 8);
  TCVListBox l;
  EXPECT_EQ(l.ListSize(), 3);
  EXPECT_FALSE(l.SelectMultiple());
  EXPECT_EQ(l.Selected(), 0);
}

// Which setters request a repaint: those of values the likeness shows, also when the value
// does not change. Lines changed through a list getter request none.
TEST(InputControls, SettersRepaintExactlyWhenTheLikenessShowsTheValue) {
  // repaints builds a fresh control, runs one setter on it and returns how many repaints that
  // setter asked for.
  struct Case {
    const char* setter;
    std::function<int()> repaints;
    int want;
  };
  // T is deduced from the parameter type std::function<void(T&)>. A bare lambda would not match
  // it, which is why each row below wraps its lambda explicitly.
  auto after = []<class T>(std::function<void(T&)> action) {
    // The action is captured by copy, since the parameter is gone by the time the returned closure
    // runs.
    return [action]() {
      T c;
      // Drops requests made while the control was constructed, so that the count belongs to the
      // action alone.
      c.ResetRepaintRequests();
      action(c);
      return c.RepaintRequests();
    };
  };
  using F = TCVTextInputField;
  using A = TCVTextArea;
  using CB = TCVCheckBox;
  using RB = TCVRadioButton;
  using D = TCVDropDownlist;
  using L = TCVListBox;
  using S = TCVSubmitButton;
  // Rows below capture this list by reference, so it has to live until the loop at the end has run
  // them.
  const TStrings lines{"a=A"};
  // Several rows set what a new control already holds, such as Size 15, Columns 50 or ListSize 3,
  // and still expect 1. A setter that returned early on an equal value would fail them.
  const Case cases[] = {
      {"field Size", after(std::function<void(F&)>([](F& c) { c.SetSize(15); })), 1},
      {"field Value", after(std::function<void(F&)>([](F& c) { c.SetValue(""); })), 1},
      {"field MaxLength", after(std::function<void(F&)>([](F& c) { c.SetMaxLength(3); })), 0},
      {"field PassWord", after(std::function<void(F&)>([](F& c) { c.SetPassWord(true); })), 0},
      {"field FieldName", after(std::function<void(F&)>([](F& c) { c.SetFieldName("n"); })), 0},
      {"area Columns", after(std::function<void(A&)>([](A& c) { c.SetColumns(50); })), 1},
      {"area Rows", after(std::function<void(A&)>([](A& c) { c.SetRows(1); })), 1},
      {"area Value", after(std::function<void(A&)>([&](A& c) { c.SetValue(lines); })), 1},
      {"area lines through the list", after(std::function<void(A&)>([](A& c) { c.GetValue().Add("x"); })), 0},
      {"check box Checked", after(std::function<void(CB&)>([](CB& c) { c.SetChecked(false); })), 1},
      {"check box Value", after(std::function<void(CB&)>([](CB& c) { c.SetValue("v"); })), 0},
      {"radio Checked", after(std::function<void(RB&)>([](RB& c) { c.SetChecked(true); })), 1},
      {"radio Value", after(std::function<void(RB&)>([](RB& c) { c.SetValue("v"); })), 0},
      {"drop-down OptionValues", after(std::function<void(D&)>([&](D& c) { c.SetOptions(lines); })), 1},
      {"drop-down Selected", after(std::function<void(D&)>([](D& c) { c.SetSelected(0); })), 1},
      {"drop-down lines through the list", after(std::function<void(D&)>([](D& c) { c.GetOptions().Add("x"); })), 0},
      {"list box OptionValues", after(std::function<void(L&)>([&](L& c) { c.SetOptions(lines); })), 1},
      {"list box ListSize", after(std::function<void(L&)>([](L& c) { c.SetlistSize(3); })), 1},
      {"list box Selected", after(std::function<void(L&)>([](L& c) { c.SetSelected(2); })), 0},
      {"list box SelectMultiple", after(std::function<void(L&)>([](L& c) { c.SetSelectMultiple(true); })), 0},
      {"submit imagepath", after(std::function<void(S&)>([](S& c) { c.Setimagepath("p"); })), 0},
      {"submit value", after(std::function<void(S&)>([](S& c) { c.Setvalue("v"); })), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.repaints(), c.want) << c.setter;
}

TEST(InputControls, ClampsOfListSizeAndTheDropDownSelection) {
  TCVListBox l;
  // 1 is the lowest size kept as given; 0, -7 and INT32_MIN are all raised to it. INT32_MIN also
  // catches a clamp that negates its argument, as that would overflow.
  for (std::int32_t given : {1, 0, -7, INT32_MIN}) {
    l.SetlistSize(given);
    EXPECT_EQ(l.ListSize(), 1) << given;
  }
  // There is no upper clamp: the largest value is stored unchanged.
  l.SetlistSize(INT32_MAX);
  EXPECT_EQ(l.ListSize(), INT32_MAX);

  TCVDropDownlist d;
  // The drop-down's floor is 0, the index of the first option, not 1 as for the list size.
  for (std::int32_t given : {-1, INT32_MIN}) {
    d.SetSelected(given);
    EXPECT_EQ(d.Selected(), 0) << given;
  }
  // Accepted although the control has no options: the setter does not compare the index with the
  // number of lines.
  d.SetSelected(INT32_MAX);
  EXPECT_EQ(d.Selected(), INT32_MAX);
}

TEST(InputControls, ListPropertiesCopyAndKeepTheirOwnList) {
  TCVDropDownlist d;
  TStringList source{"a=A"};
  d.SetOptions(source);
  // Changing the source after the call must not reach the control, which still has to hold "a=A".
  source.Put(0, "changed");
  EXPECT_EQ(d.GetOptions(), (TStrings{"a=A"}));
  TCVTextArea a;
  // Taken before SetValue, to show that the setter fills the existing list instead of replacing
  // it. A reference from GetValue therefore stays usable across SetValue.
  TStrings& own = a.GetValue();
  a.SetValue(source);
  EXPECT_EQ(&a.GetValue(), &own);
  // The source has held "changed" since the Put above, and the old reference sees the new line.
  EXPECT_EQ(own, (TStrings{"changed"}));
}

// The stored-form reader reaches properties only through the class tables.
std::vector<std::string> OwnPropertyNames(const ClassInfo& info) {
  // Takes just the properties the class itself declares, in table order; inherited ones are not in
  // ownProperties.
  std::vector<std::string> names;
  for (const PropertyInfo& p : info.ownProperties) names.emplace_back(p.name);
  return names;
}

// Comparing whole vectors makes a missing, additional or reordered property fail, not just a wrong
// name.
TEST(InputControls, PublishTheirPropertiesInStoredOrder) {
  using V = std::vector<std::string>;
  EXPECT_EQ(OwnPropertyNames(TCVCustomInputComponent::StaticClassInfo()), (V{"FieldName"}));
  EXPECT_EQ(OwnPropertyNames(TCVTextInputField::StaticClassInfo()), (V{"Size", "MaxLength", "Value", "PassWord"}));
  EXPECT_EQ(OwnPropertyNames(TCVTextArea::StaticClassInfo()), (V{"Columns", "Rows", "Value"}));
  EXPECT_EQ(OwnPropertyNames(TCVCheckBox::StaticClassInfo()), (V{"Checked", "Value"}));
  EXPECT_EQ(OwnPropertyNames(TCVRadioButton::StaticClassInfo()), (V{"Checked", "Value"}));
  EXPECT_EQ(OwnPropertyNames(TCVDropDownlist::StaticClassInfo()), (V{"OptionValues", "Selected"}));
  EXPECT_EQ(OwnPropertyNames(TCVListBox::StaticClassInfo()), (V{"OptionValues", "Selected", "ListSize", "SelectMultiple"}));
  EXPECT_EQ(OwnPropertyNames(TCVSubmitButton::StaticClassInfo()), (V{"imagepath", "value"}));

  // Inherited ones come first; the submit button has no FieldName.
  const auto all = TCVListBox::StaticClassInfo().Properties();
  // With the inherited properties in front, the last entry must be the last one the list box
  // declares itself.
  EXPECT_EQ(all.back()->name, "SelectMultiple");
  // The lookup also climbs to base classes: FieldName is declared by TCVCustomInputComponent, and
  // HTMLInside by neither that class nor the list box.
  EXPECT_NE(TCVListBox::StaticClassInfo().FindProperty("FieldName"), nullptr);
  EXPECT_NE(TCVListBox::StaticClassInfo().FindProperty("HTMLInside"), nullptr);
  EXPECT_EQ(TCVSubmitButton::StaticClassInfo().FindProperty("FieldName"), nullptr);

  // Every control but the base can be created by name.
  EXPECT_EQ(TCVCustomInputComponent::StaticClassInfo().create, nullptr);
  // create hands back an owning pointer to a base type, so the cast is what proves which class was
  // built.
  auto made = TCVRadioButton::StaticClassInfo().create();
  EXPECT_NE(dynamic_cast<TCVRadioButton*>(made.get()), nullptr);
}

TEST(InputControls, PropertyTablesGoThroughTheSettersWithTheTypesRange) {
  TCVTextInputField f;
  // The assertion after this lookup matters, because FindProperty answers an unknown name with
  // null and the next lines dereference the result.
  const PropertyInfo* size = TCVTextInputField::StaticClassInfo().FindProperty("Size");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->type, PropertyType::Integer);
  EXPECT_EQ(size->minValue, 0);
  EXPECT_EQ(size->maxValue, 65535);
  f.ResetRepaintRequests();
  size->setOrdinal(f, 65535);
  EXPECT_EQ(f.Size(), 65535);
  EXPECT_EQ(size->getOrdinal(f), 65535);
  // Exactly one request shows that setOrdinal went through SetSize and did not write the field
  // directly.
  EXPECT_EQ(f.RepaintRequests(), 1);

  TCVListBox l;
  const PropertyInfo* listSize = TCVListBox::StaticClassInfo().FindProperty("ListSize");
  ASSERT_NE(listSize, nullptr);
  // The table's range is the full 32-bit one, so -5 gets past it, and it is the setter that turns
  // it into 1.
  EXPECT_EQ(listSize->minValue, INT32_MIN);
  EXPECT_EQ(listSize->maxValue, INT32_MAX);
  listSize->setOrdinal(l, -5);
  EXPECT_EQ(l.ListSize(), 1);
  const PropertyInfo* options = TCVListBox::StaticClassInfo().FindProperty("OptionValues");
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->type, PropertyType::StringList);
  options->setStrings(l, TStrings{"Apple"});
  EXPECT_EQ(options->getStrings(l), (TStrings{"Apple"}));

  TCVSubmitButton b;
  // The name is lower case here, as the class declares it, while the written attribute is VALUE.
  TCVSubmitButton::StaticClassInfo().FindProperty("value")->setString(b, "Go");
  EXPECT_EQ(Put(b), "<INPUT TYPE=SUBMIT VALUE=\"Go\" BORDER=0 >");
  const PropertyInfo* checked = TCVCheckBox::StaticClassInfo().FindProperty("Checked");
  EXPECT_EQ(checked->type, PropertyType::Boolean);
}

} // namespace
} // namespace corvane

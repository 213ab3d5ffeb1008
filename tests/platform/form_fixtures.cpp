/*
 * Sample classes for form tests: property tables, the class descriptions that point to them, and a
 * box that writes itself and its children as text. A table ties a property name to its accessors,
 * and a description links to that of its base class. Pens are reached through the column or box
 * that holds them, and columns are made by the box's own collection.
 */
#include "form_fixtures.h"

#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Exception.h>

namespace corvane::testing {

namespace {

constexpr std::string_view kShadeIdents[] = {"shLight", "shDark", "shAuto"};

// These bounds span the whole int32 range, unlike the box's Size, which is limited to 0 to 65535.
const PropertyInfo kPenProperties[] = {
    Prop::Integer<TSamplePen, &TSamplePen::Width, &TSamplePen::SetWidth>("Width", INT32_MIN, INT32_MAX),
    Prop::Color<TSamplePen, &TSamplePen::Color, &TSamplePen::SetColor>("Color"),
};

const PropertyInfo kColumnProperties[] = {
    Prop::String<TSampleColumn, &TSampleColumn::Caption, &TSampleColumn::SetCaption>("Caption"),
    Prop::Enumeration<TSampleColumn, &TSampleColumn::Shade, &TSampleColumn::SetShade>("Shade", kShadeIdents),
    Prop::Object<TSampleColumn, TSamplePen, &TSampleColumn::Pen, &TSampleColumn::Pen>("Pen"),
};

const PropertyInfo kBoxProperties[] = {
    Prop::Boolean<TSampleBox, &TSampleBox::Framed, &TSampleBox::SetFramed>("Framed"),
    Prop::Enumeration<TSampleBox, &TSampleBox::Shade, &TSampleBox::SetShade>("Shade", kShadeIdents),
    Prop::Integer<TSampleBox, &TSampleBox::Size, &TSampleBox::SetSize>("Size", 0, 65535),
    Prop::String<TSampleBox, &TSampleBox::Caption, &TSampleBox::SetCaption>("Caption"),
    Prop::Object<TSampleBox, TSamplePen, &TSampleBox::Pen, &TSampleBox::Pen>("Pen"),
    Prop::Object<TSampleBox, TCollection, &TSampleBox::Columns, &TSampleBox::Columns>("Columns",
                                                                                    PropertyType::Collection),
};

} // namespace

// Built on the first call, after the base's description, and the same object is returned from then
// on. The null last member means there is no create function.
const ClassInfo& TSamplePen::StaticClassInfo() {
  static const ClassInfo info{"TSamplePen", &TPersistent::StaticClassInfo(), kPenProperties, nullptr};
  return info;
}

const ClassInfo& TSampleColumn::StaticClassInfo() {
  static const ClassInfo info{"TSampleColumn", &TCollectionItem::StaticClassInfo(), kColumnProperties, nullptr};
  return info;
}

// The collection gets both the item description and a function that makes an item. A new box
// already holds two columns.
TSampleBox::TSampleBox()
    : columns_(TSampleColumn::StaticClassInfo(), [] { return std::make_unique<TSampleColumn>(); }) {
  SetContainer(true);
  columns_.Add();
  columns_.Add();
}

// Both checks come before the assignment, so a refused value leaves the old caption. The order of
// setting matters: "unframed" throws once the box is framed, but is accepted while it is not.
void TSampleBox::SetCaption(const std::string& value) {
  if (value == "refused") throw Exception("Caption refused");
  if (value == "unframed" && framed_) throw Exception("Caption refused in a frame");
  caption_ = value;
}

// Children must be TCVVisibleComponent objects, as the cast is unchecked. The text is built aside
// and replaces html at the end, so an exception from a child leaves html as it was. With no
// collapsed text, caption "a" around a child box "b" gives <BOX a><BOX b></BOX></BOX>.
void TSampleBox::put(std::string& html) {
  ActivateBeforePutEvent();
  std::string text = CollapsedBefore() + "<BOX " + caption_ + ">";
  for (TControl* child : ControlList()) {
    std::string inner;
    static_cast<TCVVisibleComponent*>(child)->put(inner);
    text += inner;
  }
  text += "</BOX>" + CollapsedAfter();
  html = std::move(text);
  ActivateAfterPutEvent();
}

const ClassInfo& TSampleBox::StaticClassInfo() {
  static const ClassInfo info{"TSampleBox", &TCVVisibleComponent::StaticClassInfo(), kBoxProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TSampleBox>(); }};
  return info;
}

void RegisterFormFixtures() {
  RegisterClass(TSampleBox::StaticClassInfo());
  RegisterClass(TCVStandardComponent::StaticClassInfo());
  RegisterClass(TCVTemplate::StaticClassInfo());
}

} // namespace corvane::testing

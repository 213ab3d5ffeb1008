#include <corvane/inputs/CVCheckBox.h>

namespace corvane {

void AppendOnOffInput(std::string& text, const char* type, const std::string& fieldName, const std::string& value,
                      bool checked, const std::string& inside) {
  text += "<INPUT TYPE=";
  text += type;
  text += " NAME=";
  text += fieldName;
  text += " value=\"";
  text += value;
  text += "\" ";
  if (checked) text += "checked";
  text += " ";
  text += inside;
  text += ">";
}

TCVCheckBox::TCVCheckBox() {
  SetWidth(25);
  SetHeight(25);
}

void TCVCheckBox::SetChecked(bool value) {
  checked_ = value;
  HasChanged();
}

void TCVCheckBox::put(std::string& html) {
  PutInputElement(*this, html, [this](std::string& text, const std::string& inside) {
    AppendOnOffInput(text, "CHECKBOX", FieldName(), value_, checked_, inside);
  });
}

void TCVCheckBox::paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, Width(), Height()});
  canvas.Brush().SetColor(clWhite);
  canvas.FillRect({2, 2, 15, 15});
  canvas.Pen().SetWidth(2);
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetStyle(psInsideFrame);
  canvas.Rectangle(2, 2, 15, 15);
  if (checked_) {
    canvas.MoveTo(6, 8);
    canvas.LineTo(8, 11);
    canvas.LineTo(11, 4);
  }
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetStyle(psSolid);
  PaintOutline();
}

namespace {

using C = TCVCheckBox;
const PropertyInfo kProperties[] = {
    Prop::Boolean<C, &C::Checked, &C::SetChecked>("Checked"),
    Prop::String<C, &C::Value, &C::SetValue>("Value"),
};

} // namespace

const ClassInfo& TCVCheckBox::StaticClassInfo() {
  static const ClassInfo info{"TCVCheckBox", &TCVCustomInputComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVCheckBox>(); }};
  return info;
}

} // namespace corvane

#include "markup/CVFont.h"

#include "markup/CVMiscTools.h"

namespace corvane {

void TCVFont::SetPrimaryFont(const std::string& value) {
  primaryFont_ = value;
  HasChanged();
}

void TCVFont::SetSecondaryFonts(const std::string& value) {
  secondaryFonts_ = value;
  HasChanged();
}

void TCVFont::SetFontSize(std::int32_t value) {
  // HTML allows 7, but the descriptor stops at 6.
  size_ = value < 1 ? 1 : (value > 6 ? 6 : value);
  HasChanged();
}

void TCVFont::SetColor(TColor value) {
  color_ = value;
  HasChanged();
}

void TCVFont::HasChanged() {
  if (onChange_) onChange_(this);
}

std::string TCVFont::GetFontString() const {
  if (secondaryFonts_.empty()) return primaryFont_;
  return primaryFont_ + "," + secondaryFonts_;
}

void TCVFont::CreateHTMLText(const std::string& inner, std::string& out) const {
  std::string color;
  if (color_ != clNone) {
    std::string digits;
    MakeWebColor(color_, digits);
    color = "COLOR=\"" + digits + "\"";
  }
  std::string text = "<FONT SIZE=\"";
  text += IntToStr(size_);
  text += "\" FACE=\"";
  text += GetFontString();
  text += "\" ";
  text += color;
  text += " >";
  text += inner;
  text += "</FONT>";
  out = std::move(text);
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::String<TCVFont, &TCVFont::PrimaryFont, &TCVFont::SetPrimaryFont>("PrimaryFont"),
    Prop::String<TCVFont, &TCVFont::SecondaryFonts, &TCVFont::SetSecondaryFonts>("SecondaryFonts"),
    Prop::Integer<TCVFont, &TCVFont::GetFontSize, &TCVFont::SetFontSize>("Size", INT32_MIN, INT32_MAX),
    Prop::Color<TCVFont, &TCVFont::Color, &TCVFont::SetColor>("Color"),
};

} // namespace

const ClassInfo& TCVFont::StaticClassInfo() {
  static const ClassInfo info{"TCVFont", &TPersistent::StaticClassInfo(), kProperties, nullptr};
  return info;
}

} // namespace corvane

#include <corvane/markup/CVFont.h>

#include <charconv>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVFont::TCVFont() = default;

void TCVFont::SetPrimaryFont(const std::string& value) {
  primaryFont_ = value;
  tag_ = nullptr;
  HasChanged();
}

void TCVFont::SetSecondaryFonts(const std::string& value) {
  secondaryFonts_ = value;
  tag_ = nullptr;
  HasChanged();
}

void TCVFont::SetFontSize(std::int32_t value) {
  // HTML allows 7, but the descriptor stops at 6.
  size_ = value < 1 ? 1 : (value > 6 ? 6 : value);
  tag_ = nullptr;
  HasChanged();
}

void TCVFont::SetColor(TColor value) {
  color_ = value;
  tag_ = nullptr;
  HasChanged();
}

void TCVFont::Assign(const TPersistent& source) {
  const auto* font = DescribedCast<const TCVFont>(&source);
  if (font == nullptr) {
    TPersistent::Assign(source);
    return;
  }
  primaryFont_ = font->primaryFont_;
  secondaryFonts_ = font->secondaryFonts_;
  size_ = font->size_;
  color_ = font->color_;
  tag_ = nullptr;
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
  std::string text;
  text.reserve(TagsLength() + inner.size());
  AppendHTMLText(inner, text);
  out = std::move(text);
}

void TCVFont::AppendHTMLText(std::string_view inner, std::string& out) const {
  out += OpeningTag();
  out += inner;
  AppendClosingTag(out);
}

void TCVFont::AppendOpeningTag(std::string& out) const { out += OpeningTag(); }

std::size_t TCVFont::TagsLength() const { return OpeningTag().size() + sizeof kClosingTag - 1; }

const std::string& TCVFont::FindOpeningTag() const {
  static const std::string firstValues = [] {
    std::string tag;
    TCVFont().FormatOpeningTag(tag);
    return tag;
  }();
  static const TCVFont first;
  if (size_ == first.size_ && color_ == first.color_ && primaryFont_ == first.primaryFont_ &&
      secondaryFonts_ == first.secondaryFonts_) {
    tag_ = &firstValues;
  } else {
    FormatOpeningTag(openingTag_);
    tag_ = &openingTag_;
  }
  return *tag_;
}

void TCVFont::FormatOpeningTag(std::string& out) const {
  out.clear();
  out += "<FONT SIZE=\"";
  char digits[12];
  out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, size_).ptr - digits));
  out += "\" FACE=\"";
  out += primaryFont_;
  if (!secondaryFonts_.empty()) {
    out += ',';
    out += secondaryFonts_;
  }
  out += "\" ";
  if (color_ != clNone) {
    out += "COLOR=\"";
    AppendWebColor(color_, out);
    out += '"';
  }
  out += " >";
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

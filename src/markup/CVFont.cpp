/*
 * Keeps a font's face names, size and colour and wraps text in the matching HTML FONT element. The
 * names and a formatted tag live in a separate block that is allocated on demand; until then the
 * names come from one shared set of first values. Each setter clears the cached tag pointer before
 * it raises the change event, and FindOpeningTag sets it again.
 */
#include <corvane/markup/CVFont.h>

#include <charconv>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVFont::TCVFont() = default;

const TCVFont::Own& TCVFont::FirstValues() noexcept {
  static const Own first{"ARIAL", "SYSTEM", {}};
  return first;
}

// Copies both first names into the new block, so setting one name leaves the other at its first
// value.
TCVFont::Own& TCVFont::MadeOwn() const {
  if (!own_) own_ = std::make_unique<Own>(FirstValues());
  return *own_;
}

void TCVFont::SetPrimaryFont(const std::string& value) {
  // Without a block, a value equal to the first one needs no allocation; with a block it must be
  // stored, or the old name would stay.
  if (own_ || value != FirstValues().primaryFont) MadeOwn().primaryFont = value;
  tag_ = nullptr;
  HasChanged();
}

void TCVFont::SetSecondaryFonts(const std::string& value) {
  if (own_ || value != FirstValues().secondaryFonts) MadeOwn().secondaryFonts = value;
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
  // When neither font has a block, both already share the first names.
  if (own_ || font->own_) {
    Own& own = MadeOwn();
    own.primaryFont = font->PrimaryFont();
    own.secondaryFonts = font->SecondaryFonts();
  }
  size_ = font->size_;
  color_ = font->color_;
  tag_ = nullptr;
  HasChanged();
}

void TCVFont::HasChanged() {
  if (onChange_) onChange_(this);
}

std::string TCVFont::GetFontString() const {
  const Own& values = Values();
  if (values.secondaryFonts.empty()) return values.primaryFont;
  return values.primaryFont + "," + values.secondaryFonts;
}

void TCVFont::CreateHTMLText(const std::string& inner, std::string& out) const {
  // Built in a local string, so inner and out may be the same object.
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
    // Formats directly, since asking for the cached tag here would re-enter this static's
    // initialisation.
    TCVFont().FormatOpeningTag(tag);
    return tag;
  }();
  static const TCVFont first;
  const Own& values = Values();
  // Compares values, so a font set back to the first ones uses the shared tag again.
  if (size_ == first.size_ && color_ == first.color_ && values.primaryFont == FirstValues().primaryFont &&
      values.secondaryFonts == FirstValues().secondaryFonts) {
    tag_ = &firstValues;
  } else {
    Own& own = MadeOwn();
    FormatOpeningTag(own.openingTag);
    tag_ = &own.openingTag;
  }
  return *tag_;
}

void TCVFont::FormatOpeningTag(std::string& out) const {
  out.clear();
  out += "<FONT SIZE=\"";
  // Room for any 32-bit value, at most 11 characters with its sign; to_chars adds no terminator.
  char digits[12];
  out.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, size_).ptr - digits));
  out += "\" FACE=\"";
  const Own& values = Values();
  out += values.primaryFont;
  if (!values.secondaryFonts.empty()) {
    out += ',';
    out += values.secondaryFonts;
  }
  out += "\" ";
  // With clNone the attribute is left out, leaving two spaces before the closing bracket.
  if (color_ != clNone) {
    out += "COLOR=\"";
    AppendWebColor(color_, out);
    out += '"';
  }
  out += " >";
}


namespace {

// Size admits the full integer range because its setter clamps: 0 becomes 1 and 9 becomes 6.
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

#include <corvane/content/CVString.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVString::TCVString() {
  SetBounds(Left(), Top(), 70, 20);
  ownFont_.SetOnChange([this](TPersistent*) { updateSelf(); });
  // The same values the descriptor starts with, set again through its setters: each one
  // notifies, so a new block is marked for its first paint.
  ownFont_.SetPrimaryFont("ARIAL");
  ownFont_.SetSecondaryFonts("SYSTEM");
  ownFont_.SetFontSize(2);
  ownFont_.SetColor(clBlack);
}

TCVString::~TCVString() = default;

void TCVString::WriteText(const TStrings& lines) {
  text_.Assign(lines);
  updateSelf();
}

void TCVString::SetFont(std::unique_ptr<TCVFont> font) {
  if (!font) throw std::invalid_argument("TCVString::SetFont needs a font descriptor");
  handedOver_ = std::move(font);
  handedOver_->SetOnChange([this](TPersistent*) { updateSelf(); });
  updateSelf();
}

void TCVString::WriteHtml(HtmlOut& out, const TCVPutContext&) {
  AppendCollapsedBefore(out);
  const TCVFont& font = GetFont();
  if (const std::string* line = text_.LineInPlace()) { // most blocks: the element in one run
    if (autoLineBreak_)
      font.AppendElement(out, *line, "<br>");
    else
      font.AppendElement(out, *line);
  } else {
    font.AppendOpeningTag(out);
    const std::string_view lineEnd = autoLineBreak_ ? std::string_view("<br>") : std::string_view();
    for (const std::string& line : text_) out.Write(line, lineEnd);
    TCVFont::AppendClosingTag(out);
  }
  AppendCollapsedInside(out);
  AppendCollapsedAfter(out);
}

// The lines as put writes them between the FONT tags.
std::string TCVString::JoinedText() const {
  std::string text;
  for (const std::string& line : text_) {
    text += line;
    if (autoLineBreak_) text += "<br>";
  }
  return text;
}

BrowserSize TCVString::NaturalBrowserSize() const {
  const HtmlExtent extent = EstimateHtmlExtent(JoinedText(), TextBlockFont(GetFont().GetFontSize()), Width());
  return BrowserSize::Content(SizeBasis::Text, extent);
}

void TCVString::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  AppendFontValues(values, *this, "Font.", "", GetFont());
  values.push_back({this, "Text", JoinedText(), ValuePlace::Markup, {}});
}

ElementPlace TCVString::DesignPlace() const { return ElementPlace::Flow("FONT"); }

void TCVString::paint() {
  TCanvas& canvas = Canvas();
  TRect rect{0, 0, Width(), Height()};
  const TColor background = GetBackGroundColor();
  canvas.Brush().SetColor(background);
  canvas.FillRect(rect);
  for (const std::string& line : text_) {
    std::string plain;
    stripHTML(line, plain);
    const int height = DrawString(plain, GetFont(), canvas, rect, background, taNone);
    // Lines past the bottom edge are still drawn (and clipped by the canvas); the top only
    // has to stay a valid number.
    rect.Top = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(rect.Top) + height, INT32_MIN, INT32_MAX));
  }
  PaintOutline();
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::StringList<TCVString, &TCVString::readText, &TCVString::WriteText>("Text"),
    Prop::Object<TCVString, TCVFont, &TCVString::GetFont, &TCVString::GetFont>("Font"),
    Prop::Boolean<TCVString, &TCVString::AutoLineBreak, &TCVString::SetAutoLineBreak>("AutoLineBreak"),
};

} // namespace

const ClassInfo& TCVString::StaticClassInfo() {
  static const ClassInfo info{"TCVString", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVString>(); }};
  return info;
}

} // namespace corvane

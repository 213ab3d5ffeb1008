#pragma once
// The font descriptor of the components that show text: a primary face, fallback faces, an
// HTML font size from 1 to 6 and a colour (clNone writes no COLOR). As created it wraps
// 'Hello' into
//   <FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" >Hello</FONT>
// Every property assignment, even of the same value, calls OnChange, through which the
// owning component redraws itself.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <corvane/markup/CVHtmlOut.h>
#include <corvane/platform/Color.h>
#include <corvane/platform/Published.h>

namespace corvane {

class TCVFont : public TPersistent {
public:
  TCVFont();

  const std::string& PrimaryFont() const noexcept { return Values().primaryFont; }
  void SetPrimaryFont(const std::string& value);
  // Further faces, already separated by commas as the user typed them.
  const std::string& SecondaryFonts() const noexcept { return Values().secondaryFonts; }
  void SetSecondaryFonts(const std::string& value);
  std::int32_t GetFontSize() const noexcept { return size_; }
  // Keeps the size within 1 to 6.
  void SetFontSize(std::int32_t value);
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value);

  // Copies the four properties of another descriptor and calls OnChange once; this
  // descriptor keeps its own OnChange. Any other source raises EConvertError.
  void Assign(const TPersistent& source) override;

  const TNotifyEvent& OnChange() const noexcept { return onChange_; }
  void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
  // Calls OnChange, if set, with this descriptor as the sender.
  void HasChanged();

  // The FACE list: the primary face, then "," and the secondary faces when there are any.
  std::string GetFontString() const;
  // Replaces `out` with the FONT element around `inner`, which is copied unchanged.
  void CreateHTMLText(const std::string& inner, std::string& out) const;
  // The same element appended to `out`.
  void AppendHTMLText(std::string_view inner, std::string& out) const;
  void AppendHTMLText(std::string_view inner, HtmlOut& out) const { AppendElement(out, inner); }
  // The element around `inner`, pieces of HtmlOut::Write, in one run with the tags.
  template <class... Inner>
  void AppendElement(HtmlOut& out, const Inner&... inner) const {
    out.Write(OpeningTag(), inner..., kClosingTag);
  }
  // The FONT element's opening and closing tags appended to `out`, for writers that put the
  // inner text straight between them; the pair is what CreateHTMLText writes around it.
  void AppendOpeningTag(std::string& out) const;
  void AppendOpeningTag(HtmlOut& out) const { out.Write(OpeningTag()); }
  static void AppendClosingTag(std::string& out) { out += kClosingTag; }
  static void AppendClosingTag(HtmlOut& out) { out.Write(kClosingTag); }
  // The length of the two tags, to reserve for them.
  std::size_t TagsLength() const;

  CORVANE_CLASS_INFO();

private:
  static constexpr char kClosingTag[] = "</FONT>";

  // The faces, and the opening tag formatted from the properties where they differ from the
  // first values. Most descriptors keep the first faces and the first tag, so they hold no
  // block of these (`own_` null) and answer the first values instead.
  struct Own {
    std::string primaryFont;
    std::string secondaryFonts;
    std::string openingTag;
  };

  // The opening tag as the properties stand, found when it is first asked for after a
  // change: text blocks copy it on each put instead of formatting it, and a new descriptor
  // whose properties are set one by one formats it once. A descriptor at its first values
  // points at one tag that all of them share, so most text blocks keep no tag of their own and
  // a put reads the same bytes for each. Like every part of a component, it is used by one
  // thread at a time. The pointer comes first: a text block holds its descriptor right after
  // its lines, so that what its put reads lies together.
  mutable const std::string* tag_ = nullptr; // null once the properties changed
  mutable std::unique_ptr<Own> own_;
  std::int32_t size_ = 2;
  TColor color_ = clBlack;
  TNotifyEvent onChange_;
  // The found tag is read inline at every put; finding it is not.
  const std::string& OpeningTag() const { return tag_ != nullptr ? *tag_ : FindOpeningTag(); }
  const std::string& FindOpeningTag() const;
  void FormatOpeningTag(std::string& out) const;
  const Own& Values() const noexcept { return own_ ? *own_ : FirstValues(); }
  static const Own& FirstValues() noexcept;
  // The block of this descriptor's own, made with the first faces.
  Own& MadeOwn() const;
};

} // namespace corvane

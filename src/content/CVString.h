#pragma once
// The text block: its lines inside one FONT element, with "<br>" after every line when
// AutoLineBreak is set. The lines 'Hello' and 'World' with AutoLineBreak write
//   <FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" >Hello<br>World<br></FONT>
// and HTMLInside follows the FONT element. The lines go into the HTML as they stand.
// Its likeness is every line without its tags, one under the other, in the block's font,
// with the dashed outline. New: 70 x 20.

#include <memory>

#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>
#include <corvane/markup/CVFont.h>

namespace corvane {

class TCVString : public TCVVisibleComponent {
public:
  TCVString();
  ~TCVString() override;

  TStrings& readText() noexcept { return text_; }
  const TStrings& readText() const noexcept { return text_; }
  // Copies the lines into the block's own list and redraws.
  void WriteText(const TStrings& lines);

  // The descriptor in use: the one the block was made with, until one is handed over.
  TCVFont& GetFont() noexcept { return handedOver_ ? *handedOver_ : ownFont_; }
  const TCVFont& GetFont() const noexcept { return handedOver_ ? *handedOver_ : ownFont_; }
  // Takes the descriptor over (that very object, so a pointer the caller kept stays valid),
  // frees one handed over before, connects its change notification to the block's redraw and
  // redraws. Raises std::invalid_argument for a null descriptor.
  void SetFont(std::unique_ptr<TCVFont> font);

  bool AutoLineBreak() const noexcept { return autoLineBreak_; }
  // Changes only the HTML, so no redraw.
  void SetAutoLineBreak(bool value) noexcept { autoLineBreak_ = value; }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVString>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  std::string JoinedText() const;

  // What a put reads lies together, after the base's put fields: the lines' count and the
  // only line, the line break, the descriptor in use and the found tag of the block's own (its
  // first field). The descriptor a block is made with is part of the block, not a block of
  // its own, so a put reads no other memory of it.
  TStringList text_;
  bool autoLineBreak_ = false;
  std::unique_ptr<TCVFont> handedOver_; // null unless SetFont was called
  TCVFont ownFont_;
};

} // namespace corvane

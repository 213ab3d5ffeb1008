#pragma once
// The image: a picture, optionally a link, or a client-side map built from the image maps
// placed on it. Without maps, ImagePath 'pic.gif' writes
//   <IMG SRC="pic.gif"  BORDER=0 >
// with a Link, <A HREF="a.html"><IMG SRC="pic.gif"  BORDER=0></A>; with maps, a
// <MAP NAME="MAP7"> of one AREA per map, then the IMG with USEMAP="#MAP7". HTMLInside goes
// inside the IMG tag, just before its ">", in all three forms. Each put takes a new map name.
// Its likeness is the default one (background and name). New: 100 x 100, accepts image maps
// and nothing else.

#include <string>
#include <vector>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

namespace messages {
inline constexpr char kOnlyImagemaps[] = "Only imagemaps can be put on images";
} // namespace messages

class TCVImage : public TCVVisibleComponent {
public:
  TCVImage();

  const std::string& ImagePath() const noexcept { return imagePath_; }
  void SetImagePath(const std::string& value) { imagePath_ = value; }
  // The link of the whole picture; not used while the image holds image maps.
  const std::string& Link() const noexcept { return link_; }
  void SetLink(const std::string& value) { link_ = value; }
  // When set, the component's width and height are written into the IMG tag.
  bool Stretch() const noexcept { return stretch_; }
  void SetStretch(bool value) noexcept { stretch_ = value; }

  // Accepts an image map and refuses everything else with kOnlyImagemaps.
  void validateInsert(TComponent& incoming) override;
  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVImage>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  std::string imagePath_;
  std::string link_;
  bool stretch_ = false;
};

} // namespace corvane

#pragma once
// An image map: a clickable rectangle placed on an image. It writes nothing itself; its
// image writes one AREA for it, with the map's rectangle inside the image:
//   <AREA SHAPE="RECT" COORDS="10,20,60,45" HREF="a.html" ALT="A">
// Its likeness is the image's background bordered by a solid black frame. New: 50 x 25.

#include <string>

#include <corvane/core/CVComponent.h>

namespace corvane {

class TCVImageMap : public TCVComponent {
public:
  TCVImageMap();

  const std::string& Link() const noexcept { return link_; }
  void SetLink(const std::string& value) { link_ = value; }
  const std::string& AltText() const noexcept { return altText_; }
  void SetAltText(const std::string& value) { altText_ = value; }

  bool IsImageMap() const noexcept override { return true; }
  void paint() override;

  CORVANE_CLASS_INFO();

private:
  std::string link_;
  std::string altText_;
};

} // namespace corvane

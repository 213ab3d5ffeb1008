#include <corvane/content/CVImageMap.h>

#include <cstdint>

#include <corvane/core/CVVisibleComponent.h>

namespace corvane {

TCVImageMap::TCVImageMap() {
  // The map does not cover its whole rectangle: the image shows through at design time.
  ControlStyle().Exclude(csOpaque);
  SetBounds(Left(), Top(), 50, 25);
}

void TCVImageMap::paint() {
  // The pen is never changed here: the canvas default, solid black, one pixel, copy mode.
  TCanvas& canvas = Canvas();
  const auto* parent = dynamic_cast<const TCVVisibleComponent*>(Parent());
  canvas.Brush().SetColor(parent ? parent->GetBackGroundColor() : clWhite);
  const int w = Width();
  const int h = Height();
  // The last pixel column and row; a size of the lowest int keeps its value.
  const int right = w == INT32_MIN ? w : w - 1;
  const int bottom = h == INT32_MIN ? h : h - 1;
  canvas.Rectangle(0, 0, w, h);
  canvas.MoveTo(0, 0);
  canvas.LineTo(0, bottom);
  canvas.LineTo(right, bottom);
  canvas.LineTo(right, 0);
  canvas.LineTo(0, 0);
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::String<TCVImageMap, &TCVImageMap::Link, &TCVImageMap::SetLink>("Link"),
    Prop::String<TCVImageMap, &TCVImageMap::AltText, &TCVImageMap::SetAltText>("AltText"),
};

} // namespace

const ClassInfo& TCVImageMap::StaticClassInfo() {
  static const ClassInfo info{"TCVImageMap", &TCVComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVImageMap>(); }};
  return info;
}

} // namespace corvane

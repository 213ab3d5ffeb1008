#pragma once
// Small classes with one property of every kind, so the form reader and writer are tested
// apart from the real components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/platform/Collection.h>

namespace corvane::testing {

enum TShade : std::uint8_t { shLight, shDark, shAuto };

// A nested object, reached by a path: Pen.Width.
class TSamplePen : public TPersistent {
public:
  std::int32_t Width() const noexcept { return width_; }
  void SetWidth(std::int32_t value) noexcept { width_ = value; }
  TColor Color() const noexcept { return color_; }
  void SetColor(TColor value) noexcept { color_ = value; }
  CORVANE_CLASS_INFO();

private:
  std::int32_t width_ = 1;
  TColor color_ = clBlack;
};

class TSampleColumn : public TCollectionItem {
public:
  const std::string& Caption() const noexcept { return caption_; }
  void SetCaption(const std::string& value) { caption_ = value; }
  TShade Shade() const noexcept { return shade_; }
  void SetShade(TShade value) noexcept { shade_ = value; }
  TSamplePen& Pen() noexcept { return pen_; }
  const TSamplePen& Pen() const noexcept { return pen_; }
  CORVANE_CLASS_INFO();

private:
  std::string caption_ = "col";
  TShade shade_ = shLight;
  TSamplePen pen_;
};

// A container web component. Its HTML: the snippets, then '<BOX caption>' and the HTML of
// its children in order, then '</BOX>'.
class TSampleBox : public TCVVisibleComponent {
public:
  TSampleBox();

  bool Framed() const noexcept { return framed_; }
  void SetFramed(bool value) noexcept { framed_ = value; }
  TShade Shade() const noexcept { return shade_; }
  void SetShade(TShade value) noexcept { shade_ = value; }
  std::uint16_t Size() const noexcept { return size_; }
  void SetSize(std::uint16_t value) noexcept { size_ = value; }
  const std::string& Caption() const noexcept { return caption_; }
  // Refuses one value, as a writer that checks its argument does, and "unframed" in a framed
  // box, as one that checks it against the object's state.
  void SetCaption(const std::string& value);
  TSamplePen& Pen() noexcept { return pen_; }
  const TSamplePen& Pen() const noexcept { return pen_; }
  TCollection& Columns() noexcept { return columns_; }
  const TCollection& Columns() const noexcept { return columns_; }

  void put(std::string& html) override;

  CORVANE_CLASS_INFO();

private:
  bool framed_ = false;
  TShade shade_ = shAuto;
  std::uint16_t size_ = 15;
  std::string caption_;
  TSamplePen pen_;
  TCollection columns_;
};

// Registers TSampleBox, TCVStandardComponent and TCVTemplate.
void RegisterFormFixtures();

} // namespace corvane::testing

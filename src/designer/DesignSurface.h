#pragma once
// The design picture: the whole host window painted by the raster surface exactly as
// `corvane paint` paints it, cut into square tiles that a browser shows side by side.
//
// After a change only the regions the change touched are painted again; a tile counts as
// changed only when its pixels did (a hash per tile), so a change that paints the same
// pixels sends nothing. Tiles on the right and bottom edges are as large as the picture
// leaves them. A tile's PNG is encoded when first asked for and kept until its pixels change.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <corvane/platform/Controls.h>
#include <corvane/raster/RasterSurface.h>

namespace corvane {

class DesignSurface {
public:
  static constexpr int kTileSize = 256;

  // Paints the picture of `root` (its size, or as far as its children reach). Raises
  // ERasterError for a picture too large to make.
  explicit DesignSurface(TControl& root);

  int Width() const noexcept { return width_; }
  int Height() const noexcept { return height_; }
  int Columns() const noexcept { return (width_ + kTileSize - 1) / kTileSize; }
  int Rows() const noexcept { return (height_ + kTileSize - 1) / kTileSize; }

  // Paints `regions` again (picture coordinates; parts outside are ignored), or the whole
  // picture when the root's picture size changed. Gives the indexes (row * Columns() +
  // column) of the tiles whose pixels changed; all of them after a change of size. Raises
  // ERasterError, changing nothing, when the new size is too large for a picture.
  std::vector<int> Repaint(const std::vector<TRect>& regions);
  // Whether the last Repaint changed the picture's size.
  bool Resized() const noexcept { return resized_; }

  // The tile's picture as PNG bytes.
  const std::string& TilePng(int index);
  std::uint64_t TileHash(int index) const { return hashes_.at(static_cast<std::size_t>(index)); }
  TRect TileRect(int index) const;

  // The colour the surface shows for `color` (the surface colour for clNone).
  TColor Shown(TColor color) const noexcept;
  // The picture itself; null for a picture without pixels (a host window without size or
  // children).
  const RasterSurface* Picture() const noexcept { return picture_.get(); }

private:
  void PaintAll();
  std::uint64_t HashOf(int index) const;

  TControl& root_;
  int width_ = 0;
  int height_ = 0;
  bool resized_ = false;
  std::unique_ptr<RasterSurface> picture_;
  std::vector<std::uint64_t> hashes_;
  std::vector<std::optional<std::string>> pngs_;
};

} // namespace corvane

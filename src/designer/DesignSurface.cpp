#include <corvane/designer/DesignSurface.h>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include <corvane/raster/TreePainter.h>

namespace corvane {

DesignSurface::DesignSurface(TControl& root) : root_(root) { PaintAll(); }

void DesignSurface::PaintAll() {
  const TSize size = PictureSize(root_);
  std::unique_ptr<RasterSurface> picture;
  if (size.cx > 0 && size.cy > 0) {
    picture = std::make_unique<RasterSurface>(size.cx, size.cy);
    RepaintRegion(root_, *picture, {0, 0, size.cx, size.cy});
  }
  picture_ = std::move(picture);
  width_ = picture_ ? size.cx : 0;
  height_ = picture_ ? size.cy : 0;
  const auto count = static_cast<std::size_t>(Columns()) * static_cast<std::size_t>(Rows());
  hashes_.assign(count, 0);
  pngs_.assign(count, std::nullopt);
  for (std::size_t i = 0; i < count; ++i) hashes_[i] = HashOf(static_cast<int>(i));
}

namespace {

// The tiles' parts, with those that meet edge to edge along a whole side joined: a control
// that spans many tiles is painted once for each part, and a change that covers tiles whole
// (a container moved, the picture at its opening) is one part again. Parts stay apart.
std::vector<TRect> JoinedParts(const std::vector<TRect>& boxes, const std::vector<bool>& touched, int columns) {
  // Along each row of tiles first, then each run with the one of the row above it that has
  // the same left and right edges and ends where it starts.
  std::vector<TRect> parts;
  std::map<std::pair<int, int>, std::size_t> above; // a run's left and right -> its part
  const std::size_t rows = columns > 0 ? boxes.size() / static_cast<std::size_t>(columns) : 0;
  for (std::size_t row = 0; row < rows; ++row) {
    std::map<std::pair<int, int>, std::size_t> here;
    std::optional<TRect> run;
    auto flush = [&] {
      if (!run) return;
      auto joined = above.find({run->Left, run->Right});
      if (joined != above.end() && parts[joined->second].Bottom == run->Top) {
        parts[joined->second].Bottom = run->Bottom;
        here.emplace(std::pair(run->Left, run->Right), joined->second);
      } else {
        here.emplace(std::pair(run->Left, run->Right), parts.size());
        parts.push_back(*run);
      }
      run.reset();
    };
    for (std::size_t column = 0; column < static_cast<std::size_t>(columns); ++column) {
      const std::size_t i = row * static_cast<std::size_t>(columns) + column;
      if (!touched[i]) {
        flush();
        continue;
      }
      const TRect& box = boxes[i];
      if (run && run->Right == box.Left && run->Top == box.Top && run->Bottom == box.Bottom) {
        run->Right = box.Right;
        continue;
      }
      flush();
      run = box;
    }
    flush();
    above = std::move(here);
  }
  return parts;
}

} // namespace

std::vector<int> DesignSurface::Repaint(const std::vector<TRect>& regions) {
  std::vector<int> changed;
  const TSize size = PictureSize(root_);
  const TSize now = {width_, height_};
  const bool drawable = size.cx > 0 && size.cy > 0;
  resized_ = drawable ? size != now : now != TSize{};
  if (resized_) {
    PaintAll();
    for (int i = 0; i < Columns() * Rows(); ++i) changed.push_back(i);
    return changed;
  }
  if (!picture_) return changed;

  // Each tile paints once, the rectangle around what the regions cover of it: the parts
  // never overlap, and their count is bounded by the tiles whatever the regions' number.
  std::vector<TRect> boxes(hashes_.size());
  std::vector<bool> touched(hashes_.size(), false);
  for (const TRect& region : regions) {
    const TRect r{std::max(region.Left, 0), std::max(region.Top, 0), std::min(region.Right, width_),
                  std::min(region.Bottom, height_)};
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    for (int row = r.Top / kTileSize; row <= (r.Bottom - 1) / kTileSize; ++row)
      for (int column = r.Left / kTileSize; column <= (r.Right - 1) / kTileSize; ++column) {
        const auto index = static_cast<std::size_t>(row * Columns() + column);
        const TRect tile = TileRect(static_cast<int>(index));
        const TRect piece{std::max(r.Left, tile.Left), std::max(r.Top, tile.Top), std::min(r.Right, tile.Right),
                          std::min(r.Bottom, tile.Bottom)};
        TRect& box = boxes[index];
        box = touched[index] ? TRect{std::min(box.Left, piece.Left), std::min(box.Top, piece.Top),
                                     std::max(box.Right, piece.Right), std::max(box.Bottom, piece.Bottom)}
                             : piece;
        touched[index] = true;
      }
  }
  RepaintRegions(root_, *picture_, JoinedParts(boxes, touched, Columns()));
  for (std::size_t i = 0; i < touched.size(); ++i) {
    if (!touched[i]) continue;
    const std::uint64_t hash = HashOf(static_cast<int>(i));
    if (hash == hashes_[i]) continue;
    hashes_[i] = hash;
    pngs_[i].reset();
    changed.push_back(static_cast<int>(i));
  }
  return changed;
}

TRect DesignSurface::TileRect(int index) const {
  const int column = index % Columns();
  const int row = index / Columns();
  return {column * kTileSize, row * kTileSize, std::min((column + 1) * kTileSize, width_),
          std::min((row + 1) * kTileSize, height_)};
}

const std::string& DesignSurface::TilePng(int index) {
  auto& png = pngs_.at(static_cast<std::size_t>(index));
  if (!png) png = picture_->EncodePng(TileRect(index));
  return *png;
}

TColor DesignSurface::Shown(TColor color) const noexcept {
  if (picture_) return picture_->Shown(color);
  return color == clNone ? kDesignSurfaceColor : color;
}

std::uint64_t DesignSurface::HashOf(int index) const {
  // FNV-1a over the tile's pixels (their colour bits only), a pixel at a time.
  const TRect r = TileRect(index);
  std::uint64_t hash = 14695981039346656037ull;
  for (int y = r.Top; y < r.Bottom; ++y) {
    const std::uint32_t* pixel = picture_->PixelRow(y).data() + r.Left;
    const std::uint32_t* end = pixel + (r.Right - r.Left);
    for (; pixel != end; ++pixel) hash = (hash ^ (*pixel & 0xFFFFFFu)) * 1099511628211ull;
  }
  return hash;
}

} // namespace corvane

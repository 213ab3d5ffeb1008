/*
 * Lists the registered classes page by page with the size of a new component, and turns a class's
 * stored 16-colour bitmap into a PNG. The sizes come from the instances that DefaultInstances
 * keeps, the same ones that supply property defaults, so nothing here may change them. The icon
 * path finds the bitmap, checks its header, paints it pixel by pixel on a raster surface and
 * encodes that; a bitmap that fails the checks gives an empty string.
 */
#include <corvane/designer/DesignPalette.h>

#include <cstdint>

#include <corvane/package/CVPaletteBitmaps.h>
#include <corvane/platform/Controls.h>
#include <corvane/raster/RasterSurface.h>

namespace corvane {

namespace {

// Reads `count` bytes, lowest first: 28 00 00 00 in hex gives 40. It checks no bounds, so the
// caller must.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

} // namespace

std::vector<PaletteView> DesignPalette(DefaultInstances& defaults) {
  std::vector<PaletteView> pages;
  for (const PalettePage& page : PalettePages()) {
    PaletteView view{page.Name, {}};
    for (const ClassInfo* info : page.Classes) {
      PaletteClass entry{info, 0, 0};
      // A class that cannot be created, or whose instance is no TControl, stays in the list with
      // size 0 x 0.
      if (auto* control = dynamic_cast<TControl*>(defaults.Of(*info))) {
        entry.width = control->Width();
        entry.height = control->Height();
      }
      view.classes.push_back(entry);
    }
    pages.push_back(std::move(view));
  }
  return pages;
}

std::string PaletteIconPng(std::string_view className) {
  std::string name(className);
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::span<const std::uint8_t> dib = FindPaletteBitmap(name);
  // The package's bitmaps: a 40-byte header, 16 colours, rows of two pixels a byte, bottom
  // row first.
  if (dib.size() < 40 || Little(dib, 0, 4) != 40 || Little(dib, 14, 2) != 4) return {};
  const int width = static_cast<int>(Little(dib, 4, 4));
  const int height = static_cast<int>(Little(dib, 8, 4));
  // A colour count of 0 in the header means the full 16.
  const std::size_t colours = Little(dib, 32, 4) != 0 ? Little(dib, 32, 4) : 16;
  const std::size_t rowBytes = (static_cast<std::size_t>(width) / 2 + 3) / 4 * 4;
  const std::size_t pixels = 40 + 4 * colours;
  if (width < 1 || height < 1 || width > 256 || height > 256 || colours > 16 ||
      pixels + rowBytes * static_cast<std::size_t>(height) > dib.size())
    return {};
  RasterSurface surface(width, height);
  CanvasState state;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = pixels + rowBytes * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t byte = dib[row + static_cast<std::size_t>(x / 2)];
      // The high half of a byte is the left pixel: 3A in hex gives index 3 at an even x and 10 at
      // the next.
      const std::size_t index = x % 2 == 0 ? byte >> 4 : byte & 15;
      const std::size_t entry = 40 + 4 * index;
      // The table holds blue, green, red; a colour has red in its low byte.
      state.brushColor = static_cast<TColor>(dib[entry + 2] | (dib[entry + 1] << 8) | (dib[entry] << 16));
      surface.FillRect({x, y, x + 1, y + 1}, state);
    }
  }
  return surface.EncodePng();
}

} // namespace corvane

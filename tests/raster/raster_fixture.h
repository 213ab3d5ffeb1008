#pragma once
// A small surface with a canvas bound to it, and pixel helpers for exact drawing checks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <corvane/platform/Canvas.h>
#include <corvane/raster/RasterSurface.h>

namespace corvane::testing {

inline constexpr TColor kPaper = 0x123456; // the surface's own colour in these tests

class RasterTest : public ::testing::Test {
protected:
  explicit RasterTest(int width = 24, int height = 24, int scale = 1) : surface(width, height, scale, kPaper) {
    canvas.Bind(&surface);
  }

  // The picture as rows of characters: '#' for `ink`, '.' for `paper`, '?' for anything else.
  std::vector<std::string> Map(TColor ink, TColor paper, int width, int height) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x) {
        const TColor c = surface.Pixel(x, y);
        row += c == ink ? '#' : c == paper ? '.' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  int Count(TColor color) const {
    int n = 0;
    for (int y = 0; y < surface.PixelHeight(); ++y)
      for (int x = 0; x < surface.PixelWidth(); ++x) n += surface.Pixel(x, y) == color;
    return n;
  }

  void Paper(TColor color) {
    canvas.Brush().SetColor(color);
    canvas.FillRect({0, 0, surface.Width(), surface.Height()});
  }

  RasterSurface surface;
  TCanvas canvas;
};

} // namespace corvane::testing

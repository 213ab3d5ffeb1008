#pragma once
// Paints a component tree as a designer shows it.
//
// Every control with a canvas paints on its own canvas at its place relative to the root,
// clipped to its rectangle and to its parent's, parents before children and children in
// their order, so later children lie on top. Each canvas keeps its pen, brush and font from
// one paint to the next, as the likenesses expect.

#include <memory>
#include <string>
#include <vector>

#include <corvane/platform/Controls.h>
#include <corvane/raster/RasterSurface.h>

namespace corvane {

// Paints `root` with its top-left corner at `at` on the surface, and everything inside it.
// A root without a size may draw on the whole surface.
void PaintTree(TControl& root, RasterSurface& surface, TPoint at = {});

// Paints again the part `region` of a picture of `root` painted at the top-left corner: fills
// it with the surface's own colour, then paints every control that reaches into it, clipped
// to it, each canvas starting from a new canvas's state. The region then holds exactly the
// pixels that PaintPicture gives a tree read afresh, however often the tree was painted
// before, so a designer can repaint only what a change touched.
void RepaintRegion(TControl& root, RasterSurface& surface, const TRect& region);
// Paints again several regions, none overlapping another, in one walk over the tree: each
// gets the pixels RepaintRegion gives it, and the work grows with the tree and the regions,
// not with their product.
void RepaintRegions(TControl& root, RasterSurface& surface, const std::vector<TRect>& regions);

// The size a picture of `root` has: its width and height, or, for a root without a size (a
// host window stored without one), as far as its children reach.
TSize PictureSize(const TControl& root);

// A new surface of the picture size at `scale` with `root` painted on it. Raises
// ERasterError when the picture cannot be made.
std::unique_ptr<RasterSurface> PaintPicture(TControl& root, int scale = 1,
                                            TColor surfaceColor = kDesignSurfaceColor);

// Paints `root` and writes the picture as PNG. Raises ERasterError.
void WritePicture(TControl& root, const std::string& pngPath, int scale = 1,
                  TColor surfaceColor = kDesignSurfaceColor);

} // namespace corvane

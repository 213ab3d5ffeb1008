#pragma once
// The palette bitmaps: one picture per registered class, named by the class name in upper
// case ("TCVPAGE"), which the designer shows as the class's palette button. Each is a
// device-independent bitmap of 32 x 32 pixels in 16 colours: a 40-byte header, a 16-entry
// colour table and 512 bytes of pixel rows, bottom row first, two pixels a byte. The
// background is silver, the colour of the palette's buttons.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <corvane/platform/Modules.h>

namespace corvane {

inline constexpr int kPaletteBitmapWidth = 32;
inline constexpr int kPaletteBitmapHeight = 32;
inline constexpr std::size_t kPaletteBitmapSize = 616;

// The seventeen bitmaps as BITMAP resources, in the package's unit order.
std::span<const TResourceEntry> PaletteBitmapResources();
// The bitmap of that name (compared without regard to case); empty when there is none.
std::span<const std::uint8_t> FindPaletteBitmap(std::string_view name);

// A device-independent bitmap with the 14-byte file header in front, as a .bmp file holds
// it. Raises EConvertError when `dib` is not a device-independent bitmap with a
// 40-byte header and its colour table.
std::vector<std::uint8_t> BitmapFile(std::span<const std::uint8_t> dib);

} // namespace corvane

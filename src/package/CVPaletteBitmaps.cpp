/*
 * Turns pictures drawn as letters into finished 16-colour bitmaps while the code compiles, and
 * serves them as a table of named, read-only resources. Each picture passes through MakeDib, which
 * writes the header, the colour table and the packed pixels into a fixed array; Bitmap then wraps
 * that array as a resource entry. At run time the package takes the whole table or looks up one
 * picture by name, and BitmapFile can put a file header in front of such a picture, or of another
 * bitmap with the same kind of header. The shared data is all constant, so the public functions
 * need no set-up and can be called in any order.
 */
#include <corvane/package/CVPaletteBitmaps.h>

#include <array>
#include <string_view>

#include <corvane/platform/Exception.h>

namespace corvane {

namespace {

// A picture as 32 rows of 32 colour letters, top row first:
//   k black   m maroon  g green   o olive   n navy    p purple  t teal    d grey
//   . silver  r red     l lime    y yellow  b blue    f fuchsia a aqua    w white
// The letters' order is the colour table's order.
using Art = std::array<std::string_view, kPaletteBitmapHeight>;

// A letter's position here is the pixel value stored in the bitmap: 'k' is 0, 'n' is 4, '.' is 8
// and 'w' is 15. Moving a letter without moving its row in kColourTable recolours every picture
// that uses it. There can be no more than sixteen letters, because a pixel has only four bits.
constexpr std::string_view kColourLetters = "kmgonptd.rlybfaw";
// Rows are written in the order red, green, blue for the reader; MakeDib reverses them, because a
// bitmap's colour table stores blue first. Row 8, 0xC0 three times, is the silver behind the
// pictures, so a background pixel has the value 8.
constexpr std::uint8_t kColourTable[16][3] = {
    // red, green, blue
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0x80, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
    {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
};

// The length of the header that starts a bitmap, which is also the value of the header's own first
// field. MakeDib writes it there and BitmapFile tests for it, so both depend on this one constant.
// The colour table starts right after it, at offset 40.
constexpr std::size_t kHeaderSize = 40;
// Two pixels share a byte, so a row of 32 takes 16 bytes. Bitmap rows must fill a multiple of four
// bytes; 16 already does, which is why MakeDib writes no padding. A width of 36 would give 18
// bytes and need two more after each row.
constexpr std::size_t kRowBytes = kPaletteBitmapWidth / 2;

using Dib = std::array<std::uint8_t, kPaletteBitmapSize>;

// Writes the lowest `bytes` bytes of `value` at offset `at`, least significant first, as the
// bitmap format requires whatever the byte order of the machine. Used during constant evaluation,
// so an offset past the end of the array stops the build instead of overwriting other memory.
constexpr void PutLE(Dib& dib, std::size_t at, std::uint32_t value, int bytes) {
  // Each step moves the next higher byte into the low eight bits, and the cast drops the rest. The
  // image size 512 (0x200) written in four bytes becomes 00 02 00 00. `bytes` must not exceed 4,
  // as a shift by 32 on a 32-bit value is undefined.
  for (int i = 0; i < bytes; ++i) dib[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Maps a picture letter to its pixel value by searching kColourLetters, so 'm' gives 1 and 'a'
// gives 14. Case matters: a capital 'K' is not found and is treated as an unknown letter.
constexpr std::uint8_t ColourIndex(char letter) {
  const auto index = kColourLetters.find(letter);
  // Reached only while the pictures are compiled: an unknown letter stops the build.
  if (index == std::string_view::npos) throw "a palette picture holds a letter that names no colour";
  // The cast loses nothing, since the position is at most 15. MakeDib relies on that bound when it
  // packs two results into one byte: a value of 16 or more would spill into the neighbouring
  // pixel's four bits.
  return static_cast<std::uint8_t>(index);
}

// Builds the complete bitmap in three stretches: header at 0 to 39, colour table at 40 to 103,
// pixels at 104 to 615. Together these make 40 + 64 + 512 = 616 bytes, which is
// kPaletteBitmapSize, so that constant must change along with the width, the height or the number
// of colours. Its results initialise constexpr objects, so each throw inside it shows up as a
// compile error and not as an exception at run time.
constexpr Dib MakeDib(const Art& art) {
  // The zero fill matters, because several fields are not written below: the resolution at offsets
  // 24 to 31, the count of important colours at 36 and the fourth byte of each colour entry. Zero
  // is a valid value for all of them; for the important colours it means that every colour counts.
  Dib dib{};
  PutLE(dib, 0, kHeaderSize, 4);
  PutLE(dib, 4, kPaletteBitmapWidth, 4);
  PutLE(dib, 8, kPaletteBitmapHeight, 4); // positive: the rows are stored bottom first
  PutLE(dib, 12, 1, 2);                   // planes
  PutLE(dib, 14, 4, 2);                   // bits per pixel
  PutLE(dib, 16, 0, 4);                   // no compression
  // The byte count of the pixel rows alone, 16 * 32 = 512, without the header or the colour table.
  PutLE(dib, 20, kRowBytes * kPaletteBitmapHeight, 4);
  // BitmapFile reads this count back from offset 32 to find where the pixels start. Zero would
  // also stand for 16 at four bits per pixel, but the explicit number spares a reader that
  // derivation.
  PutLE(dib, 32, 16, 4); // colours used
  // Each entry takes four bytes in the order blue, green, red, reserved, hence the reversed column
  // indices. Maroon, row 1 with red 0x80, lands at offset 44 as 00 00 80 00. Copying the columns
  // in their written order would swap red and blue, turning maroon into navy.
  for (std::size_t i = 0; i < 16; ++i) {
    dib[kHeaderSize + 4 * i + 0] = kColourTable[i][2];
    dib[kHeaderSize + 4 * i + 1] = kColourTable[i][1];
    dib[kHeaderSize + 4 * i + 2] = kColourTable[i][0];
  }
  // The pixels start straight after the sixteen four-byte colours, at 40 + 64 = 104. From here
  // `at` only moves forward, one byte for each pair of pixels, and ends at 616 after the last row.
  std::size_t at = kHeaderSize + 16 * 4;
  // Walks from the last row of the picture to the first, because a positive height means bottom
  // row first. The condition compares before it decrements, so the body sees 31 down to 0 and the
  // unsigned counter never has to be tested for being negative. Row 31 lands at offset 104 and row
  // 0, the top of the picture, at 600.
  for (std::size_t row = art.size(); row-- > 0;) {
    // Comes before the letters are read, so the pair loop can index up to column 31 without a
    // further test. It also catches a picture with too few rows: the missing ones are empty views
    // of length 0, which stop the build here.
    if (art[row].size() != kPaletteBitmapWidth) throw "a palette picture row is not 32 pixels wide";
    // Takes two columns per step, which needs an even width. The left pixel goes into the high
    // four bits and the right one into the low four, so "kw" becomes 0x0F and ".." becomes 0x88.
    // Exchanging the halves would swap each pair of neighbouring columns on screen.
    for (std::size_t x = 0; x < kPaletteBitmapWidth; x += 2)
      dib[at++] = static_cast<std::uint8_t>(ColourIndex(art[row][x]) << 4 | ColourIndex(art[row][x + 1]));
  }
  return dib;
}

// The data table: a navy header row over white and aqua rows in a black grid.
constexpr Art kTableArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..knnnnnnnnknnnnnnnnknnnnnnnnk..",
    "..knnnnnnnnknnnnnnnnknnnnnnnnk..",
    "..knwwwwwnnknwwwwwnnknwwwwwnnk..",
    "..knnnnnnnnknnnnnnnnknnnnnnnnk..",
    "..knnnnnnnnknnnnnnnnknnnnnnnnk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kaaaaaaaakaaaaaaaakaaaaaaaak..",
    "..kaaaaaaaakaaaaaaaakaaaaaaaak..",
    "..kaaaaaaaakaaaaaaaakaaaaaaaak..",
    "..kaaaaaaaakaaaaaaaakaaaaaaaak..",
    "..kaaaaaaaakaaaaaaaakaaaaaaaak..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kwwwwwwwwkwwwwwwwwkwwwwwwwwk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
    "................................",
    "................................",
}};

// The page: a sheet with a folded corner, a navy title and grey lines of text.
constexpr Art kPageArt = {{
    "................................",
    "................................",
    "......kkkkkkkkkkkkkk............",
    "......kwwwwwwwwwwwwkk...........",
    "......kwwwwwwwwwwwwkdk..........",
    "......kwwnnnnnnnnwwkddk.........",
    "......kwwnnnnnnnnwwkdddk........",
    "......kwwwwwwwwwwwwkddddk.......",
    "......kwwwwwwwwwwwwkkkkkkk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwddddddddddddddwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwddddddddddddwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwddddddddddddddwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwddddddddddwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwddddddddddddddwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwdddddddwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kwwwwwwwwwwwwwwwwwwk......",
    "......kkkkkkkkkkkkkkkkkkkk......",
    "................................",
    "................................",
}};

// The image map: a dashed hot spot and a round one on a picture, with the pointer on them.
constexpr Art kImageMapArt = {{
    "................................",
    ".dddddddddddddddddddddddddddddd.",
    ".dwwwwwwwwwwwwwwwwwwwwwwwwwwwwd.",
    ".dwwwwwwwwwwwwwwwwwwwwwwwwwwwwd.",
    ".dwwwwwwwwwwwwwwwwwwwwwwwwwwwwd.",
    ".dwwwrryyrryyrryyrryrwwwwwwwwwd.",
    ".dwwwyyyyyyyyyyyyyyyrwwwwwwwwwd.",
    ".dwwwryyyyyyyyyyyyyyywwwwwwwwwd.",
    ".dwwwryyyyyyyyyyyyyyywwwwwwwwwd.",
    ".dwwwyyyyyyyyyyyyyyyrwwwwwwwwwd.",
    ".dwwwyyyyyyyyyyyyyyyrwwwwwwwwwd.",
    ".dwwwryyyyyyyyyyyyyyywwwwwwwwwd.",
    ".dwwwryyyyyyykyyyyyyywwwwwwwwwd.",
    ".dwwwyyyyyyyykkyyyyyrwwwwwwwwwd.",
    ".dwwwyyyyyyyykwkyyyyrwwwwwwwwwd.",
    ".dwwwryyyyyyykwwkyyyywwwwwwwwwd.",
    ".dwwwryrryyrrkwwwkyrrwwwbbbwwwd.",
    ".dwwwwwwwwwwwkwwwwkwwwwbbabbwwd.",
    ".dwwwwwwwwwwwkwwwwwkwwbbaaabbwd.",
    ".dwwwwwwwwwwwkwwwwwwkwbaaaaabwd.",
    ".dwwwwwwwwwwwkwwwwwwwkbbaaabbwd.",
    ".dwwwwwwwwwwwkwwwwkkkkwbbabbwwd.",
    ".dwwwwwwwwwwwkwwkwkwwwwwbbbwwwd.",
    ".dwwwwwwwwwwwkwkwkwkwwwwwwwwwwd.",
    ".dwwwwwwwwwwwkkwwkwkwwwwwwwwwwd.",
    ".ddddddddddddkddddkwkdddddddddd.",
    "...................kk...........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The list box: a field of entries, the middle one selected in navy.
constexpr Art kListBoxArt = {{
    "................................",
    "..dddddddddddddddddddddddddddw..",
    "..dkkkkkkkkkkkkkkkkkkkkkkkkk.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwkkkkkkkkkkkkkwwwwwwwww.w..",
    "..dkwwkkkkkkkkkkkkkwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwkkkkkkkkkkkkkkkkkwwwww.w..",
    "..dkwwkkkkkkkkkkkkkkkkkwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dknnnnnnnnnnnnnnnnnnnnnnnn.w..",
    "..dknnwwwwwwwwwwwwwwwnnnnnnn.w..",
    "..dknnwwwwwwwwwwwwwwwnnnnnnn.w..",
    "..dknnnnnnnnnnnnnnnnnnnnnnnn.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwkkkkkkkkkkkwwwwwwwwwww.w..",
    "..dkwwkkkkkkkkkkkwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwkkkkkkkkkkkkkkkkwwwwww.w..",
    "..dkwwkkkkkkkkkkkkkkkkwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..dkwwwwwwwwwwwwwwwwwwwwwwww.w..",
    "..d..........................w..",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwww..",
    "................................",
}};

// The check box: a sunken box with a tick.
constexpr Art kCheckBoxArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "......dddddddddddddddddddw......",
    "......dkkkkkkkkkkkkkkkkk.w......",
    "......dkwwwwwwwwwwwwwwww.w......",
    "......dkwwwwwwwwwwwwwwww.w......",
    "......dkwwwwwwwwwwwwwwww.w......",
    "......dkwwwwwwwwwwwwwkww.w......",
    "......dkwwwwwwwwwwwwkkww.w......",
    "......dkwwwwwwwwwwwkkkww.w......",
    "......dkwwkwwwwwwwkkkwww.w......",
    "......dkwwkkwwwwwkkkwwww.w......",
    "......dkwwkkkwwwkkkwwwww.w......",
    "......dkwwwkkkwkkkwwwwww.w......",
    "......dkwwwwkkkkkwwwwwww.w......",
    "......dkwwwwwkkkwwwwwwww.w......",
    "......dkwwwwwwkwwwwwwwww.w......",
    "......dkwwwwwwwwwwwwwwww.w......",
    "......dkwwwwwwwwwwwwwwww.w......",
    "......dkwwwwwwwwwwwwwwww.w......",
    "......d..................w......",
    "......wwwwwwwwwwwwwwwwwwww......",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The text input field: a one-line field holding 'ab' and the text cursor.
constexpr Art kTextInputFieldArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".dddddddddddddddddddddddddddddw.",
    ".dkkkkkkkkkkkkkkkkkkkkkkkkkkk.w.",
    ".dkwwwwwwwwwwwwwwwwkkkwwwwwww.w.",
    ".dkwwwwwwwwwkwwwwwwwkwwwwwwww.w.",
    ".dkwwwwwwwwwkwwwwwwwkwwwwwwww.w.",
    ".dkwwwkkkwwwkkkkwwwwkwwwwwwww.w.",
    ".dkwwwwwwkwwkwwwkwwwkwwwwwwww.w.",
    ".dkwwwkkkkwwkwwwkwwwkwwwwwwww.w.",
    ".dkwwkwwwkwwkwwwkwwwkwwwwwwww.w.",
    ".dkwwwkkkkwwkkkkwwwkkkwwwwwww.w.",
    ".d............................w.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The text area: a tall field of text lines with a scroll bar.
constexpr Art kTextAreaArt = {{
    "................................",
    ".dddddddddddddddddddddddddddddw.",
    ".dkkkkkkkkkkkkkkkkkkkkkkkkkkk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwwwwwwwk.w.",
    ".dkwwwwwwwwwwwwwwwwwwww....dk.w.",
    ".dkwkkkkkkkkkkkkkkkwwww..k.dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwww.kkkdk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwwkkkkkk.w.",
    ".dkwkkkkkkkkkkkkkkkkkwwdddddk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwkkkkkkk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwd.......w.",
    ".dkwkkkkkkkkkkkkwwwwwwwwwwwwk.w.",
    ".dkwwwwwwwwwwwwwwwwwwww....dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwww....dk.w.",
    ".dkwkkkkkkkkkkkkkkkkwww....dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwwdddddk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwkkkkkkk.w.",
    ".dkwkkkkkkkkwwwwwwwwwwd.......w.",
    ".dkwwwwwwwwwwwwwwwwwwwd.......w.",
    ".dkwwwwwwwwwwwwwwwwwwwd.......w.",
    ".dkwkkkkkkkkkkkkkkkkkwd.......w.",
    ".dkwwwwwwwwwwwwwwwwwwwd.......w.",
    ".dkwwwwwwwwwwwwwwwwwwwwwwwwwk.w.",
    ".dkwkkkkkkkkkkkkkkwwwww....dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwwkkkkkk.w.",
    ".dkwwwwwwwwwwwwwwwwwwww.kkkdk.w.",
    ".dkwkkkkkkkkkkwwwwwwwww..k.dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwwdddddk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwkkkkkkk.w.",
    ".d............................w.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    "................................",
}};

// The template: a dashed box crossed by both diagonals, like its likeness.
constexpr Art kTemplateArt = {{
    "................................",
    "................................",
    "................................",
    "...kkwwkkwwkkwwkkwwkkwwkkwwkk...",
    "...kkwwwwwwwwwwwwwwwwwwwwwwkk...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...kwwwkwwwwwwwwwwwwwwwwkwwwk...",
    "...kwwwwkwwwwwwwwwwwwwwkwwwwk...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...kwwwwwwwkwwwwwwwwkwwwwwwwk...",
    "...kwwwwwwwwkwwwwwwkwwwwwwwwk...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...kwwwwwwwwwwwkkwwwwwwwwwwwk...",
    "...kwwwwwwwwwwwkkwwwwwwwwwwwk...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...kwwwwwwwwkwwwwwwkwwwwwwwwk...",
    "...kwwwwwwwkwwwwwwwwkwwwwwwwk...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...kwwwwkwwwwwwwwwwwwwwkwwwwk...",
    "...kwwwkwwwwwwwwwwwwwwwwkwwwk...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...wwwwwwwwwwwwwwwwwwwwwwwwww...",
    "...kkwwwwwwwwwwwwwwwwwwwwwwkk...",
    "...kkwwkkwwkkwwkkwwkkwwkkwwkk...",
    "................................",
    "................................",
    "................................",
}};

// The submit button: a raised button reading 'OK'.
constexpr Art kSubmitButtonArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".ww..........................dk.",
    ".ww..........................dk.",
    ".ww......kkkk....kk..kk......dk.",
    ".ww.....kk..kk...kk.kk.......dk.",
    ".ww.....kk..kk...kkkk........dk.",
    ".ww.....kk..kk...kkk.........dk.",
    ".ww.....kk..kk...kkkk........dk.",
    ".ww.....kk..kk...kk.kk.......dk.",
    ".ww......kkkk....kk..kk......dk.",
    ".ww..........................dk.",
    ".ww..........................dk.",
    ".ww..........................dk.",
    ".wwdddddddddddddddddddddddddddk.",
    ".wkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The text block: 'Aa' on a base line.
constexpr Art kStringArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "......kk........................",
    ".....kkkk.......................",
    ".....kkkk.......................",
    "....kk..kk......................",
    "....kk..kk......................",
    "...kk....kk.....................",
    "...kk....kk..........nnnnn......",
    "...kkkkkkkk.........nn...nn.....",
    "..kkkkkkkkkk.............nn.....",
    "..kk......kk.........nnnnnn.....",
    "..kk......kk........nn...nn.....",
    "..kk......kk.......nn....nn.....",
    "..kk......kk.......nn...nnn.....",
    "..kk......kk........nnnnn.nn....",
    "................................",
    "................................",
    "................................",
    ".dddddddddddddddddddddddddddddd.",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The raw HTML: '</>' on a white card.
constexpr Art kStandardComponentArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwppwwwwwmmpwwwwwwwwk..",
    "..kwwwwwwwppwwwwwwmmppwwwwwwwk..",
    "..kwwwwwwppwwwwwwmmwwppwwwwwwk..",
    "..kwwwwwppwwwwwwwmmwwwppwwwwwk..",
    "..kwwwwppwwwwwwwmmwwwwwppwwwwk..",
    "..kwwwppwwwwwwwwmmwwwwwwppwwwk..",
    "..kwwppwwwwwwwwwmmwwwwwwwppwwk..",
    "..kwwppwwwwwwwwmmwwwwwwwwppwwk..",
    "..kwwwppwwwwwwwmmwwwwwwwppwwwk..",
    "..kwwwwppwwwwwwmmwwwwwwppwwwwk..",
    "..kwwwwwppwwwwmmwwwwwwppwwwwwk..",
    "..kwwwwwwppwwwmmwwwwwppwwwwwwk..",
    "..kwwwwwwwppwmmwwwwwppwwwwwwwk..",
    "..kwwwwwwwwppmmwwwwppwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..kwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The radio button: a round field with a dot.
constexpr Art kRadioButtonArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    ".............kkkkkk.............",
    "...........kkkkkkkkkk...........",
    ".........kkkddddddddkkk.........",
    "........kkdddwwwwwwdddkk........",
    ".......kkddwwwwwwwwwwdd.........",
    "......kkddwwwwwwwwwwwwww........",
    "......kddwwwwwwwwwwwwwwww.......",
    ".....kkdwwwwwwwwwwwwwwwww.......",
    ".....kddwwwwwkkkkkkwwwwwww......",
    "....kkdwwwwwkkkkkkkkwwwwww......",
    "....kkdwwwwwkkkkkkkkwwwwww......",
    "....kkdwwwwwkkkkkkkkwwwwww......",
    "....kkdwwwwwkkkkkkkkwwwwww......",
    "....kkdwwwwwkkkkkkkkwwwwww......",
    "....kkdwwwwwkkkkkkkkwwwwww......",
    ".....kddwwwwwkkkkkkwwwwwww......",
    ".....kkdwwwwwwwwwwwwwwwww.......",
    "......kddwwwwwwwwwwwwwwww.......",
    "......kkdwwwwwwwwwwwwwww........",
    ".......k.wwwwwwwwwwwwww.........",
    "..........wwwwwwwwwwww..........",
    "............wwwwwwww............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The panel: a raised frame round a sunken area holding a square and a dot.
constexpr Art kPanelArt = {{
    "................................",
    "................................",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwk..",
    "..ww........................dk..",
    "..ww........................dk..",
    "..ww..dddddddddddddddddddw..dk..",
    "..ww..dkkkkkkkkkkkkkkkkk.w..dk..",
    "..ww..dk.................w..dk..",
    "..ww..dk.kkkkkkk.........w..dk..",
    "..ww..dk.krrrrrk.........w..dk..",
    "..ww..dk.krrrrrk.........w..dk..",
    "..ww..dk.krrrrrk.........w..dk..",
    "..ww..dk.krrrrrk.........w..dk..",
    "..ww..dk.krrrrrk.........w..dk..",
    "..ww..dk.kkkkkkk.........w..dk..",
    "..ww..dk..........bbb....w..dk..",
    "..ww..dk.........bbbbb...w..dk..",
    "..ww..dk........bbbbbbb..w..dk..",
    "..ww..dk........bbbbbbb..w..dk..",
    "..ww..dk........bbbbbbb..w..dk..",
    "..ww..dk.........bbbbb...w..dk..",
    "..ww..dk..........bbb....w..dk..",
    "..ww..dk.................w..dk..",
    "..ww..d..................w..dk..",
    "..ww..wwwwwwwwwwwwwwwwwwww..dk..",
    "..ww........................dk..",
    "..ww........................dk..",
    "..wwdddddddddddddddddddddddddk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
    "................................",
}};

// The applet: a steaming cup on a saucer.
constexpr Art kJavaAppletArt = {{
    "................................",
    "................................",
    "................................",
    "..........d....d....d...........",
    "...........d....d....d..........",
    "...........d....d....d..........",
    "..........d....d....d...........",
    ".........d....d....d............",
    ".........d....d....d............",
    "..........d....d....d...........",
    "...........d....d....d..........",
    "................................",
    "................................",
    "......kkkkkkkkkkkkkkkkkkk.......",
    "......kmmmmmmmmmmmmmmmmmkkkk....",
    "......kmmmmmmmmmmmmmmmmmkw.kk...",
    "......kwwwwwwwwwwwwwwwwkkw..kk..",
    "......kwwwwwwwwwwwwwwwwkkw...k..",
    "......kwwwwwwwwwwwwwwwwkkw..kk..",
    "......kwwwwwwwwwwwwwwwwwkw.kk...",
    ".......kwwwwwwwwwwwwwwwkkkkk....",
    "........kwwwwwwwwwwwwwk.........",
    ".........kwwwwwwwwwwwk..........",
    "..........kwwwwwwwwwk...........",
    "...........kkkkkkkkk............",
    "...dddddddddddddddddddddddddd...",
    "....kkkkkkkkkkkkkkkkkkkkkkkk....",
    ".....dddddddddddddddddddddd.....",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The image: a framed landscape with sky, sun, cloud and hills.
constexpr Art kImageArt = {{
    "................................",
    "................................",
    "................................",
    "................................",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".kaaaaaaaaaaaaaaaaaaaaaaaaaaaak.",
    ".kaaaaaaaaaaaaaaaaaaaaaaaaaaaak.",
    ".kaaaaaaaaaaaaaaaaaaaayyyaaaaak.",
    ".kaaaawwwwwaaaaaaaaaayyyyyaaaak.",
    ".kaaawwwwwwwwaaaaaaayyyyyyyaaak.",
    ".kaaawwwwwwwwaaaaaaayyyyyyyaaak.",
    ".kaaaaaaaaaaaaaaaaaayyyyyyyaaak.",
    ".kaaaaaaaaaaaaaaaaaaayyyyyaaaak.",
    ".kaaaaaaaaaaaaaaaaaaaayyyaaaaak.",
    ".kaaaaaaaaaaaaaaaaaaaaaaaaaaaak.",
    ".kaaaaaaalaaaaaaaaaaaaaaaaaaaak.",
    ".kaaaaalllllaaaaaaaaaaaaaaaaaak.",
    ".kaaalllllllllaaaaaaaaaaaaaaaak.",
    ".kaalllllllllllaaaaaaaaaaaaaaak.",
    ".klllllllllllllllaaaaagaaaaaaak.",
    ".klllllllllllllllllgggggggllllk.",
    ".kllllllllllllllllggggggggglllk.",
    ".klllllllllllllgggggggggggggggk.",
    ".kggggggggggggggggggggggggggggk.",
    ".kggggggggggggggggggggggggggggk.",
    ".kggggggggggggggggggggggggggggk.",
    ".kggggggggggggggggggggggggggggk.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "................................",
    "................................",
    "................................",
    "................................",
}};

// The form: a teal frame round two labelled fields and a button.
constexpr Art kFormArt = {{
    "................................",
    "................................",
    "................................",
    ".tttttttttttttttttttttttttttttt.",
    ".tttttttttttttttttttttttttttttt.",
    ".tt..........................tt.",
    ".tt..........................tt.",
    ".tt..........................tt.",
    ".tt.........dddddddddddddddw.tt.",
    ".tt.nnnnnn..dkkkkkkkkkkkkk.w.tt.",
    ".tt.nnnnnn..dkwwwwwwwwwwww.w.tt.",
    ".tt.........d..............w.tt.",
    ".tt.........wwwwwwwwwwwwwwww.tt.",
    ".tt..........................tt.",
    ".tt..........................tt.",
    ".tt.........dddddddddddddddw.tt.",
    ".tt.nnnnnn..dkkkkkkkkkkkkk.w.tt.",
    ".tt.nnnnnn..dkwwwwwwwwwwww.w.tt.",
    ".tt.........d..............w.tt.",
    ".tt.........wwwwwwwwwwwwwwww.tt.",
    ".tt..........................tt.",
    ".tt...............wwwwwwwwwk.tt.",
    ".tt...............w.......dk.tt.",
    ".tt...............w.kkkkkkdk.tt.",
    ".tt...............wddddddddk.tt.",
    ".tt...............kkkkkkkkkk.tt.",
    ".tt..........................tt.",
    ".tttttttttttttttttttttttttttttt.",
    ".tttttttttttttttttttttttttttttt.",
    "................................",
    "................................",
    "................................",
}};

// The drop-down list: a field with its arrow button and the list open below.
constexpr Art kDropDownlistArt = {{
    "................................",
    "................................",
    "................................",
    ".dddddddddddddddddddddddddddddw.",
    ".dkkkkkkkkkkkkkkkkkkkkkkkkkkk.w.",
    ".dkwwwwwwwwwwwwwwwwwwwwwwwwwk.w.",
    ".dkwwwwwwwwwwwwwwwwww......dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwkkkkkkkk.w.",
    ".dkwkkkkkkkkkkkkwwwww.kkkkkdk.w.",
    ".dkwkkkkkkkkkkkkwwwww..kkk.dk.w.",
    ".dkwwwwwwwwwwwwwwwwww...k..dk.w.",
    ".dkwwwwwwwwwwwwwwwwwwdddddddk.w.",
    ".dkwwwwwwwwwwwwwwwwwkkkkkkkkk.w.",
    ".d............................w.",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".kwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".kwwkkkkkkkkkkkwwwwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knnwwwwwwwwwwwwwwwnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".kwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".kwwkkkkkkkkkwwwwwwwwwwwwwwwwwk.",
    ".kwwwwwwwwwwwwwwwwwwwwwwwwwwwwk.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "................................",
    "................................",
}};
// Each bitmap is a named constant with static storage, because the resource entries below are
// built from its address and must stay valid for as long as the table does. Being constexpr also
// forces MakeDib to run during compilation, which is what turns its checks into build errors and
// leaves no work for start-up.
constexpr Dib kTableDib = MakeDib(kTableArt);
constexpr Dib kPageDib = MakeDib(kPageArt);
constexpr Dib kImageMapDib = MakeDib(kImageMapArt);
constexpr Dib kListBoxDib = MakeDib(kListBoxArt);
constexpr Dib kCheckBoxDib = MakeDib(kCheckBoxArt);
constexpr Dib kTextInputFieldDib = MakeDib(kTextInputFieldArt);
constexpr Dib kTextAreaDib = MakeDib(kTextAreaArt);
constexpr Dib kTemplateDib = MakeDib(kTemplateArt);
constexpr Dib kSubmitButtonDib = MakeDib(kSubmitButtonArt);
constexpr Dib kStringDib = MakeDib(kStringArt);
constexpr Dib kStandardComponentDib = MakeDib(kStandardComponentArt);
constexpr Dib kRadioButtonDib = MakeDib(kRadioButtonArt);
constexpr Dib kPanelDib = MakeDib(kPanelArt);
constexpr Dib kJavaAppletDib = MakeDib(kJavaAppletArt);
constexpr Dib kImageDib = MakeDib(kImageArt);
constexpr Dib kFormDib = MakeDib(kFormArt);
constexpr Dib kDropDownlistDib = MakeDib(kDropDownlistArt);

// Describes one bitmap as a resource entry without copying its pixels. The array is taken by
// reference for that reason: a by-value parameter would be gone on return and the entry would
// point at dead storage. Callers must therefore pass an object with static storage, as the
// constants above are, and a name that lives as long, such as a string literal.
constexpr TResourceEntry Bitmap(const char* name, const Dib& dib) {
  return {kBitmapResource, name, dib.data(), dib.size()};
}

// The table behind both PaletteBitmapResources and FindPaletteBitmap, so an entry added here is
// both listed and found. A new picture needs its art, its Dib constant and a line here; the
// array's length follows from the list. Names are class names in upper case and should be unique,
// and the order is part of what the header promises to callers.
constexpr TResourceEntry kResources[] = {
    Bitmap("TCVTABLE", kTableDib),
    Bitmap("TCVPAGE", kPageDib),
    Bitmap("TCVIMAGEMAP", kImageMapDib),
    Bitmap("TCVLISTBOX", kListBoxDib),
    Bitmap("TCVCHECKBOX", kCheckBoxDib),
    Bitmap("TCVTEXTINPUTFIELD", kTextInputFieldDib),
    Bitmap("TCVTEXTAREA", kTextAreaDib),
    Bitmap("TCVTEMPLATE", kTemplateDib),
    Bitmap("TCVSUBMITBUTTON", kSubmitButtonDib),
    Bitmap("TCVSTRING", kStringDib),
    Bitmap("TCVSTANDARDCOMPONENT", kStandardComponentDib),
    Bitmap("TCVRADIOBUTTON", kRadioButtonDib),
    Bitmap("TCVPANEL", kPanelDib),
    Bitmap("TCVJAVAAPPLET", kJavaAppletDib),
    Bitmap("TCVIMAGE", kImageDib),
    Bitmap("TCVFORM", kFormDib),
    Bitmap("TCVDROPDOWNLIST", kDropDownlistDib),
};

// The reverse of PutLE, used at run time on bitmaps that come from a caller. It does not check
// bounds: the caller must make sure that `at + bytes` lies within the data, and `bytes` must not
// exceed 4. BitmapFile meets this by testing the length before it reads a field.
std::uint32_t GetLE(std::span<const std::uint8_t> data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  // The cast comes before the shift because a byte on its own would be widened to a signed int,
  // and a top byte of 0x80 or more shifted by 24 would run into the sign bit. The bytes 28 00 00
  // 00 give 0x28, which is 40, the header size BitmapFile looks for.
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
  return value;
}

} // namespace

// The span refers straight to the constant table, so nothing is allocated and the caller has
// nothing to free. The table is set up at compile time, which makes this usable even while other
// static objects are still being initialised.
std::span<const TResourceEntry> PaletteBitmapResources() { return kResources; }

// Narrows the search to bitmap resources in this file's own table and leaves the matching to
// FindResourceIn. The bytes found start at the 40-byte header, not at a file header, so they have
// to go through BitmapFile before they can be saved as a .bmp. Check for an empty result first:
// BitmapFile raises EConvertError for it, as its length is below 40.
std::span<const std::uint8_t> FindPaletteBitmap(std::string_view name) {
  return FindResourceIn(kResources, kBitmapResource, name);
}

// Works out where the pixels start from the header's own fields, checks that the header and colour
// table fit in the data, then writes 14 bytes of file header followed by an unchanged copy of the
// input. A palette bitmap of 616 bytes gives a file of 630. The result owns its bytes and does not
// depend on `dib` after the return.
std::vector<std::uint8_t> BitmapFile(std::span<const std::uint8_t> dib) {
  // The length test has to stand first: it stops the evaluation before GetLE can read past a short
  // or empty span, and it covers the later reads at offsets 14 and 32 as well. The second test
  // accepts only the 40-byte header form. Data that already has a file header fails it, since its
  // first byte is 'B' (0x42) and not 0x28.
  if (dib.size() < kHeaderSize || GetLE(dib, 0, 4) != kHeaderSize)
    throw EConvertError("Not a device-independent bitmap");
  const std::uint32_t bitCount = GetLE(dib, 14, 2);
  // Held in 64 bits so that the multiplication by 4 below cannot wrap. A count of 0x40000000 would
  // come to 0 in 32 bits and pass the size test; here it comes to 4 GiB and is rejected.
  const std::uint64_t coloursUsed = GetLE(dib, 32, 4);
  // A count of zero means a full table for the pixel depth: 16 colours at 4 bits, 256 at 8 bits.
  // Above 8 bits a zero count means that there is no table. The depth is tested before the shift,
  // so a large value in that field cannot cause an oversized shift. Palette bitmaps state 16
  // themselves and take the first branch.
  const std::uint64_t colours = coloursUsed != 0 ? coloursUsed : (bitCount <= 8 ? 1u << bitCount : 0u);
  // Counted from the start of the file, so it includes the 14 bytes in front of the bitmap. For a
  // palette bitmap it is 14 + 40 + 64 = 118.
  const std::uint64_t pixelOffset = 14 + kHeaderSize + 4 * colours;
  const std::uint64_t fileSize = 14 + static_cast<std::uint64_t>(dib.size());
  // The first test rejects data that ends inside its colour table; a bitmap that ends exactly
  // where the table does still passes. The second is there because the file header has only four
  // bytes for the size. Past this point both numbers fit in 32 bits, so the casts below lose
  // nothing.
  if (pixelOffset > fileSize || fileSize > UINT32_MAX)
    throw EConvertError("Not a device-independent bitmap");
  std::vector<std::uint8_t> file;
  // The final length is known exactly, so a single allocation holds the whole file and the appends
  // below never have to move it.
  file.reserve(fileSize);
  // Appends a number at the end of the file, lowest byte first. It takes no offset, so the order
  // of the calls is the file layout: 2 bytes of signature and three fields of 4 make up the 14
  // bytes that the sizes above count on. Adding, dropping or reordering a call breaks the pixel
  // offset.
  auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  file.push_back('B');
  file.push_back('M');
  // The size of the whole file, header included. For a palette bitmap 630 is 0x276 and is stored
  // as 76 02 00 00.
  put(static_cast<std::uint32_t>(fileSize), 4);
  put(0, 4); // reserved
  // Tells a reader where to find the pixels without working out the length of the colour table;
  // 118 is stored as 76 00 00 00.
  put(static_cast<std::uint32_t>(pixelOffset), 4);
  // The bitmap follows directly, with no gap, because the pixel offset was computed on that
  // assumption. Its own header, colours and rows are copied as they are, so rows stored bottom
  // first stay that way in the file.
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

} // namespace corvane

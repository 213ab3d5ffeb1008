#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <corvane/package/CVPaletteBitmaps.h>
#include "package_support.h"
#include <corvane/platform/Exception.h>

namespace corvane {
namespace {

std::uint32_t LE(std::span<const std::uint8_t> data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
  return value;
}

// The colour index of pixel (x, y), y counted from the top as a person sees the picture.
int Pixel(std::span<const std::uint8_t> dib, int x, int y) {
  const std::uint8_t byte = dib[40 + 64 + (31 - y) * 16 + x / 2];
  return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

TEST(PaletteBitmaps, OneForEveryPaletteClassByItsUpperCaseName) {
  std::vector<std::string> names;
  for (const TResourceEntry& entry : PaletteBitmapResources()) {
    EXPECT_STREQ(entry.Type, "BITMAP");
    names.emplace_back(entry.Name);
  }
  std::vector<std::string> expected;
  for (const std::string& name : kPaletteClasses) expected.push_back(UpperCase(name));
  EXPECT_EQ(names, expected);

  for (const std::string& name : kPaletteClasses) {
    EXPECT_EQ(FindPaletteBitmap(UpperCase(name)).size(), kPaletteBitmapSize) << name;
    EXPECT_EQ(FindPaletteBitmap(name).data(), FindPaletteBitmap(UpperCase(name)).data()) << name;
  }
  for (const std::string& name : kUnregisteredClasses) EXPECT_TRUE(FindPaletteBitmap(UpperCase(name)).empty()) << name;
}

TEST(PaletteBitmaps, AreThirtyTwoSquareSixteenColourBitmaps) {
  for (const TResourceEntry& entry : PaletteBitmapResources()) {
    SCOPED_TRACE(entry.Name);
    const std::span<const std::uint8_t> dib(entry.Data, entry.Size);
    ASSERT_EQ(dib.size(), 616u);
    EXPECT_EQ(LE(dib, 0, 4), 40u);  // header size
    EXPECT_EQ(LE(dib, 4, 4), 32u);  // width
    EXPECT_EQ(LE(dib, 8, 4), 32u);  // height, rows bottom first
    EXPECT_EQ(LE(dib, 12, 2), 1u);  // planes
    EXPECT_EQ(LE(dib, 14, 2), 4u);  // bits per pixel
    EXPECT_EQ(LE(dib, 16, 4), 0u);  // uncompressed
    EXPECT_EQ(LE(dib, 20, 4), 512u);
    EXPECT_EQ(LE(dib, 32, 4), 16u); // colours in the table
    std::set<std::uint32_t> colours;
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(dib[40 + 4 * i + 3], 0) << "reserved byte of colour " << i;
      colours.insert(LE(dib, 40 + 4 * i, 3));
    }
    EXPECT_EQ(colours.size(), 16u);
  }
}

TEST(PaletteBitmaps, ArePicturesOfTheirOwn) {
  // Every picture differs from every other, shows more than a frame and keeps the
  // background (silver, index 8) in its lower left corner, where designers look for it.
  std::set<std::vector<std::uint8_t>> pictures;
  for (const TResourceEntry& entry : PaletteBitmapResources()) {
    SCOPED_TRACE(entry.Name);
    const std::span<const std::uint8_t> dib(entry.Data, entry.Size);
    pictures.emplace(dib.begin() + 104, dib.end());
    std::set<int> used;
    int background = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        used.insert(Pixel(dib, x, y));
        background += Pixel(dib, x, y) == 8;
      }
    EXPECT_GE(used.size(), 3u);
    EXPECT_GT(32 * 32 - background, 32 * 32 / 8);
    EXPECT_EQ(Pixel(dib, 0, 31), 8);
  }
  EXPECT_EQ(pictures.size(), PaletteBitmapResources().size());
}

TEST(BitmapFile, WrapsABitmapInTheFileHeaderAndWritesAValidFile) {
  const auto dib = FindPaletteBitmap("TCVCHECKBOX");
  const std::vector<std::uint8_t> read = BitmapFile(dib); // the bytes a .bmp file holds

  ASSERT_EQ(read.size(), 630u);
  EXPECT_EQ(read[0], 'B');
  EXPECT_EQ(read[1], 'M');
  EXPECT_EQ(LE(read, 2, 4), 630u); // file size
  EXPECT_EQ(LE(read, 6, 4), 0u);   // reserved
  EXPECT_EQ(LE(read, 10, 4), 118u); // pixels after both headers and the colour table
  EXPECT_EQ(LE(read, 14, 4), 40u);
  EXPECT_TRUE(std::equal(dib.begin(), dib.end(), read.begin() + 14));
}

TEST(BitmapFile, RefusesWhatIsNotADeviceIndependentBitmap) {
  std::vector<std::uint8_t> tooShort(39, 0);
  std::vector<std::uint8_t> wrongHeader(FindPaletteBitmap("TCVPAGE").begin(), FindPaletteBitmap("TCVPAGE").end());
  wrongHeader[0] = 12;
  std::vector<std::uint8_t> missingColours(FindPaletteBitmap("TCVPAGE").begin(), FindPaletteBitmap("TCVPAGE").begin() + 60);
  std::vector<std::uint8_t> hugeColourCount(FindPaletteBitmap("TCVPAGE").begin(), FindPaletteBitmap("TCVPAGE").end());
  hugeColourCount[35] = 0xFF;
  for (const auto& dib : {tooShort, wrongHeader, missingColours, hugeColourCount})
    EXPECT_THROW(BitmapFile(dib), EConvertError);
}

} // namespace
} // namespace corvane

// Golden pictures: each golden/NAME.dfm is painted as the designer shows it and compared
// with golden/NAME.png, pixel by pixel within a small tolerance (text edges are smoothed a
// little differently by different versions of the font engine). scripts/update-golden.sh
// makes the pictures again. A mismatch writes NAME.actual.png into the build tree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <corvane/package/CVPackage.h>
#include <corvane/platform/FormReader.h>
#include <corvane/raster/RasterText.h>
#include <corvane/raster/TreePainter.h>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The largest difference of one colour channel that still counts as the same pixel.
constexpr int kTolerance = 48;

std::vector<std::string> GoldenNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CORVANE_GOLDEN_DIR))
    if (entry.path().extension() == ".dfm") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::unique_ptr<TComponent> ReadGoldenForm(const std::string& name) {
  static const bool registered = [] {
    RegisterPackageComponents(CorvanePackage());
    return true;
  }();
  (void)registered;
  const fs::path path = fs::path(CORVANE_GOLDEN_DIR) / (name + ".dfm");
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  FormReadOptions options;
  options.fileName = path.filename().string();
  return ReadForm(bytes, options).root;
}

int ChannelDifference(TColor a, TColor b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)));
  return most;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, PictureMatches) {
  if (MatchedFontFile("ARIAL").find("LiberationSans-Regular") == std::string::npos)
    GTEST_SKIP() << "the golden pictures are drawn with the Liberation fonts (fonts-liberation2), not installed here";
  const std::string& name = GetParam();
  std::unique_ptr<TComponent> root = ReadGoldenForm(name);
  auto* control = dynamic_cast<TControl*>(root.get());
  ASSERT_NE(control, nullptr);
  const auto actual = PaintPicture(*control);
  const auto expected = RasterSurface::ReadPng((fs::path(CORVANE_GOLDEN_DIR) / (name + ".png")).string());

  long long differing = 0;
  std::string first;
  if (actual->PixelWidth() == expected->PixelWidth() && actual->PixelHeight() == expected->PixelHeight()) {
    for (int y = 0; y < actual->PixelHeight(); ++y)
      for (int x = 0; x < actual->PixelWidth(); ++x)
        if (ChannelDifference(actual->Pixel(x, y), expected->Pixel(x, y)) > kTolerance && differing++ == 0)
          first = std::to_string(x) + "," + std::to_string(y);
  } else {
    differing = -1;
  }
  if (differing != 0) {
    const fs::path out = fs::path(CORVANE_ACTUAL_DIR) / (name + ".actual.png");
    fs::create_directories(out.parent_path());
    actual->WritePng(out.string());
    ADD_FAILURE() << name << ": "
                  << (differing < 0 ? "the size differs"
                                    : std::to_string(differing) + " pixels differ, the first at " + first)
                  << "; the picture drawn now is " << out.string();
  }
}

INSTANTIATE_TEST_SUITE_P(Raster, Golden, ::testing::ValuesIn(GoldenNames()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace corvane

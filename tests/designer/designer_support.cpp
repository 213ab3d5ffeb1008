/*
 * Supplies the set-up and helpers of the designer tests. A global environment registers the
 * component classes before the first test and frees the font caches after the last. The file
 * helpers work on raw bytes, so a form is compared exactly as it is stored. The picture check
 * reads the session's form text into a new tree, paints that and compares it pixel by pixel with
 * what the session shows.
 */
#include "designer_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <corvane/package/CVPackage.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/Modules.h>
#include <corvane/raster/TreePainter.h>

namespace corvane::testing {

namespace {

class DesignerEnvironment : public ::testing::Environment {
public:
  void SetUp() override { RegisterPackageComponents(CorvanePackage()); }
  void TearDown() override { ReleaseFontCaches(); }
};

// Runs before main, so the environment is known when the tests start; GoogleTest owns the object
// and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DesignerEnvironment);

} // namespace

TempFolder::TempFolder() {
  // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer.
  std::string pattern = ::testing::TempDir() + "designer-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() { std::filesystem::remove_all(path_); }

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// symlink_status does not follow links, so a dangling link counts as existing.
bool FileExists(const std::string& path) { return std::filesystem::exists(std::filesystem::symlink_status(path)); }

std::string GuestBookForm() { return ReadFile(CORVANE_EXAMPLES_DIR "/guestbook.dfm"); }

bool SurfaceEqualsFreshPaint(DesignSession& session, std::string* why) {
  std::unique_ptr<TComponent> fresh = ReadForm(session.FormText()).root;
  auto& root = dynamic_cast<TControl&>(*fresh);
  const RasterSurface* shown = session.Surface().Picture();
  const TSize size = PictureSize(root);
  // Having no picture is right only for a form without area.
  if (shown == nullptr) return size.cx <= 0 || size.cy <= 0;
  const auto expected = PaintPicture(root);
  // With equal sizes, the loops below stay in range for both pictures.
  if (expected->PixelWidth() != shown->PixelWidth() || expected->PixelHeight() != shown->PixelHeight()) {
    if (why) *why = "the sizes differ";
    return false;
  }
  for (int y = 0; y < shown->PixelHeight(); ++y)
    for (int x = 0; x < shown->PixelWidth(); ++x)
      if (shown->Pixel(x, y) != expected->Pixel(x, y)) {
        if (why) *why = "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
        return false;
      }
  return true;
}

} // namespace corvane::testing

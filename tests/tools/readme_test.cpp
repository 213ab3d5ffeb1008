// The README as a newcomer meets it: its page in words gives the HTML it shows, and its
// pictures are what scripts/readme-pictures.sh makes today.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "cli_fixture.h"

#ifdef CORVANE_HAVE_RASTER
#include <corvane/raster/RasterSurface.h>
#endif

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::CliTest;
using testing::Result;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of the first fenced block of `kind` after `heading` in `text`.
std::string Block(const std::string& text, const std::string& heading, const std::string& kind) {
  const std::size_t section = text.find(heading);
  if (section == std::string::npos) return "";
  const std::string fence = "```" + kind + "\n";
  const std::size_t start = text.find(fence, section);
  if (start == std::string::npos) return "";
  const std::size_t end = text.find("```", start + fence.size());
  return text.substr(start + fence.size(), end - start - fence.size());
}

TEST_F(CliTest, TheReadmesPageInWordsWritesTheHtmlItShows) {
  const std::string readme = ReadFile(fs::path(CORVANE_SOURCE_DIR) / "README.md");
  const std::string form = Block(readme, "## A page in words", "dfm");
  std::string table = Block(readme, "## A page in words", "html");
  ASSERT_NE(form, "");
  ASSERT_NE(table, "");
  Write("hi.dfm", form);
  Result r = Run({"html", "hi.dfm"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The README breaks the table's rows onto lines of their own; the output has none.
  std::erase(table, '\n');
  EXPECT_NE(r.out.find(table), std::string::npos) << r.out;
}

#ifdef CORVANE_HAVE_RASTER

// Pixel for pixel: the browser's pictures depend on Chromium and the fonts, so the test runs
// only where both are installed as scripts/install-deps.sh installs them.
TEST_F(CliTest, TheReadmesPicturesAreCurrent) {
  if (!fs::exists("/usr/bin/chromium")) GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh)";
  if (!fs::exists("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"))
    GTEST_SKIP() << "the Liberation fonts (fonts-liberation2) are not installed (scripts/install-deps.sh)";
  const fs::path source = CORVANE_SOURCE_DIR;
  const std::string command = "BUILD_DIR='" CORVANE_BUILD_DIR "' '" + (source / "scripts/readme-pictures.sh").string() +
                              "' '" + dir_.string() + "' > '" + (dir_ / ".log").string() + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << Read(".log");
  for (const char* name : {"guestbook-design", "guestbook-browser", "product-browser"}) {
    const fs::path committed = source / "docs/images" / (std::string(name) + ".png");
    const fs::path made = dir_ / (std::string(name) + ".png");
    const auto want = RasterSurface::ReadPng(committed.string());
    const auto got = RasterSurface::ReadPng(made.string());
    bool same = want->Width() == got->Width() && want->Height() == got->Height();
    for (int y = 0; same && y < want->Height(); ++y)
      for (int x = 0; same && x < want->Width(); ++x) same = want->Pixel(x, y) == got->Pixel(x, y);
    if (!same) {
      const fs::path kept = fs::path(CORVANE_BUILD_DIR) / (std::string(name) + ".png.actual");
      fs::copy_file(made, kept, fs::copy_options::overwrite_existing);
      ADD_FAILURE() << committed << " is not what scripts/readme-pictures.sh makes now (" << kept
                    << "); run the script and commit the pictures";
    }
  }
}

#endif

} // namespace
} // namespace corvane

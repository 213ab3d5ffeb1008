// `corvane paint` end to end: the real executable, the pictures it writes and its failures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corvane/raster/RasterSurface.h>
#include "tools/cli_fixture.h"

namespace corvane {
namespace {

// Positions are relative to the parent: the page covers 10,5 to 110,65 in the window, and the
// table, 20,10 further in, covers 30,15 to 90,55. The pixels that the tests probe follow from
// these numbers.
const char kForm[] =
    "object Main: TForm\n"
    "  Width = 120\n"
    "  Height = 80\n"
    "  object Page1: TCVPage\n"
    "    Left = 10\n"
    "    Top = 5\n"
    "    Width = 100\n"
    "    Height = 60\n"
    "    BackGroundColor = clYellow\n"
    "    object Prices: TCVTable\n"
    "      Left = 20\n"
    "      Top = 10\n"
    "      Width = 60\n"
    "      Height = 40\n"
    "      HeaderColor = clNavy\n"
    "    end\n"
    "  end\n"
    "end\n";

class PaintCommand : public testing::CliTest {
protected:
  void SetUp() override { Write("form.dfm", kForm); }

  // Takes the arguments by value because it puts the subcommand's name in front of them.
  testing::Result Paint(std::vector<std::string> args) const {
    args.insert(args.begin(), "paint");
    return Run(args);
  }
  std::unique_ptr<RasterSurface> Picture(const std::string& name) const {
    return RasterSurface::ReadPng((dir_ / name).string());
  }
};

TEST_F(PaintCommand, PaintsTheHostWindowAsTheDesignerShowsIt) {
  const testing::Result r = Paint({"form.dfm", "-o", "form.png"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const auto picture = Picture("form.png");
  ASSERT_EQ(picture->PixelWidth(), 120);
  ASSERT_EQ(picture->PixelHeight(), 80);
  EXPECT_EQ(picture->Pixel(5, 40), kDesignSurfaceColor); // outside the page
  // Right of the table, which ends at 90, and still inside the page, which ends at 110.
  EXPECT_EQ(picture->Pixel(100, 50), clYellow);          // the page
  // The page's top left corner. The exclusive or flips all 24 colour bits, which is what an
  // inverting pen does to yellow.
  EXPECT_EQ(picture->Pixel(10, 5), clYellow ^ 0xFFFFFF);  // its outline inverts
  EXPECT_EQ(picture->Pixel(32, 16), clNavy);              // the table's header inside it
}

TEST_F(PaintCommand, PaintsOneComponentAtAScale) {
  // The form spells the name "Prices", so this also shows that components are found whatever the
  // case. The table's 60 x 40 at scale 3 gives 180 x 120 pixels.
  const testing::Result r = Paint({"form.dfm", "--component", "prices", "--scale", "3", "-o", "table.png"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto picture = Picture("table.png");
  ASSERT_EQ(picture->PixelWidth(), 180);
  ASSERT_EQ(picture->PixelHeight(), 120);
  EXPECT_EQ(picture->Pixel(0, 0), clYellow); // the table is transparent: the page's colour
  // At scale 3 this pixel belongs to the point 2,2 of the table, just inside its header.
  EXPECT_EQ(picture->Pixel(6, 6), clNavy);

  const testing::Result toStdout = Paint({"form.dfm", "--component", "Page1", "-o", "-"});
  ASSERT_EQ(toStdout.code, 0);
  // The eight bytes of the PNG signature: with "-" the picture itself goes to the standard output.
  EXPECT_EQ(toStdout.out.substr(0, 8), "\x89PNG\r\n\x1A\n");
}

TEST_F(PaintCommand, FailsWithoutWritingAPicture) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err; // empty: any message
  };
  // Code 1 stands for work that failed, such as an unreadable form or an unknown component, and
  // code 2 for a command line that was refused, as with a scale outside 1 to 16 or no output
  // given.
  const Case cases[] = {
      {{"form.dfm", "--component", "Nobody", "-o", "x.png"}, 1, "form.dfm: error: no component named 'Nobody'\n"},
      {{"missing.dfm", "-o", "x.png"}, 1, "missing.dfm: error: cannot read: No such file or directory\n"},
      {{"form.dfm", "-o", "no/such/folder/x.png"}, 1, ""},
      {{"form.dfm", "--scale", "0", "-o", "x.png"}, 2, ""},
      {{"form.dfm", "--scale", "17", "-o", "x.png"}, 2, ""},
      {{"form.dfm"}, 2, ""},
  };
  for (const Case& c : cases) {
    const testing::Result r = Paint(c.args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args.size();
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    }
    EXPECT_FALSE(Exists("x.png"));
  }

  // 200,000 pixels are far below the total allowed, so it is the side of 20000 that is refused.
  Write("huge.dfm", "object Main: TForm\n  Width = 20000\n  Height = 10\nend\n");
  const testing::Result huge = Paint({"huge.dfm", "-o", "x.png"});
  EXPECT_EQ(huge.code, 1);
  EXPECT_EQ(huge.err,
            "huge.dfm: error: A picture of 20000 x 10 pixels cannot be made; it must be 1 to 16384 pixels on a side "
            "and 67108864 in all\n");
}

} // namespace
} // namespace corvane

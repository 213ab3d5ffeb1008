// A program that depends on Corvane::raster and Corvane::fidelity: a panel with a text block,
// painted as the designer shows it and checked for layout warnings. Exits 1 when the picture
// has the wrong size or a warning is raised.
#include <iostream>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVString.h>
#include <corvane/fidelity/LayoutWarnings.h>
#include <corvane/platform/Form.h>
#include <corvane/raster/RasterSurface.h>
#include <corvane/raster/TreePainter.h>

int main() {
  using namespace corvane;
  TForm window;
  auto* page = window.New<TCVPage>();
  page->SetName("Page1");
  page->SetParent(&window);
  page->SetBounds(0, 0, 200, 100);

  auto* text = window.New<TCVString>();
  text->SetName("Text");
  text->SetParent(page);
  text->SetBounds(10, 10, 150, 40);
  text->WriteText({"Hello"});

  auto picture = PaintPicture(*page);
  const int width = picture->Width();
  const int height = picture->Height();
  picture.reset();
  ReleaseFontCaches(); // before the end, so that a leak checker sees every font returned

  const auto warnings = CheckLayout(*page);
  if (width != 200 || height != 100 || !warnings.empty()) {
    std::cerr << "picture.cpp: a picture of " << width << " x " << height << ", " << warnings.size()
              << " layout warnings\n";
    return 1;
  }
  std::cout << "a picture of 200 x 100, no layout warnings\n";
}

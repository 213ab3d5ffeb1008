// A program that depends on Corvane::corvane alone: a page with one raw-HTML block, put as
// a user's program would, and a placement the library refuses with its own exception type.
// Exits 1 when the HTML, the refusal or the library's version is not as expected.
#include <iostream>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>
#include <corvane/version.h>

int main() {
  using namespace corvane;
  TForm window;
  auto* page = window.New<TCVPage>();
  page->SetName("Page1");
  page->SetParent(&window);
  page->SetBounds(0, 0, 300, 200);
  page->SetBackGroundColor(clWhite);

  auto* block = window.New<TCVStandardComponent>();
  block->SetName("Block");
  block->SetParent(page);
  block->SetBounds(10, 10, 100, 50);
  block->SetHTMLInside({"<B>Hi</B>"});

  std::string html;
  page->put(html);
  const std::string row = "<TR VALIGN=\"top\" ALIGN=\"left\"><TD HEIGHT=50 ></TD><TD HEIGHT=50    > <B>Hi</B></TD><TD></TD></TR>";
  if (html.find(row) == std::string::npos) {
    std::cerr << "page.cpp: the page's HTML lacks the block's row:\n" << html << '\n';
    return 1;
  }
  // The type of what the library throws is the program's too, also from a shared library.
  auto* inner = window.New<TCVStandardComponent>();
  try {
    inner->SetParent(block);
    std::cerr << "page.cpp: a raw-HTML block took a child\n";
    return 1;
  } catch (const Exception& refusal) {
    if (refusal.Message() != messages::kNonContainer) {
      std::cerr << "page.cpp: refused with '" << refusal.Message() << "'\n";
      return 1;
    }
  }

  if (Version() != CORVANE_VERSION_STRING) {
    std::cerr << "page.cpp: headers of " << CORVANE_VERSION_STRING << ", library of " << Version() << '\n';
    return 1;
  }
  std::cout << "Corvane " << Version() << ": " << html.size() << " bytes of HTML\n";
}

// A program that depends on Corvane::corvane alone, as a user's would: a page composed in code
// with one raw-HTML block, put; a placement the library refuses with its own exception type; a
// stored form read from the file named by the first argument, its page found by name and class.
// Exits 1 when any of them, or the library's version, is not as expected.
#include <iostream>
#include <string>

#include <corvane/containers/CVPage.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>
#include <corvane/runtime/FindComponent.h>
#include <corvane/runtime/FormFile.h>
#include <corvane/version.h>

namespace {

int Fail(const std::string& what) {
  std::cerr << "page.cpp: " << what << '\n';
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  using namespace corvane;
  if (argc != 2) return Fail("usage: page FORM.dfm");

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
  if (html.find(row) == std::string::npos) return Fail("the page's HTML lacks the block's row:\n" + html);

  // The type of what the library throws is the program's too, also from a shared library.
  auto* inner = window.New<TCVStandardComponent>();
  try {
    inner->SetParent(block);
    return Fail("a raw-HTML block took a child");
  } catch (const Exception& refusal) {
    if (refusal.Message() != messages::kNonContainer) return Fail("refused with '" + refusal.Message() + "'");
  }

  const FormReadResult form = ReadFormFile(argv[1]);
  std::string stored;
  FindComponent<TCVPage>(*form.root, "GuestBook").put(stored);
  if (stored.find("Sign our guest book") == std::string::npos) return Fail("the stored page's HTML:\n" + stored);

  if (Version() != CORVANE_VERSION_STRING)
    return Fail(std::string("headers of ") + CORVANE_VERSION_STRING + ", library of " + std::string(Version()));
  std::cout << "Corvane " << Version() << ": " << html.size() << " and " << stored.size() << " bytes of HTML\n";
}

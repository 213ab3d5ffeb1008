// Composes a small page in code and prints its HTML.
#include <iostream>

#include "content/CVStandardComponent.h"
#include "platform/Form.h"

int main() {
  using namespace corvane;
  TForm window;
  auto* greeting = window.New<TCVStandardComponent>();
  greeting->SetName("Greeting");
  greeting->SetParent(&window);
  greeting->SetHTMLInside({"<B>Hello from Corvane</B>"});
  std::string html;
  greeting->put(html);
  std::cout << html << '\n';
}

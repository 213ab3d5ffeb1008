// Composes a small page in code and prints its HTML: a heading and a sign-up form with a
// text field and a submit button, each placed at a pixel position.
#include <iostream>
#include <string>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/content/CVString.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/Form.h>

int main() {
  using namespace corvane;

  // The host window owns every component; parents only place them.
  TForm window;
  auto* page = window.New<TCVPage>();
  page->SetName("Page1");
  page->SetParent(&window);
  page->SetBounds(0, 0, 400, 160);
  page->SetPageTitle("Hello");
  // The page is Windows-1252 text, as the components write it; it says so.
  page->SetScripts({"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">"});

  auto* heading = window.New<TCVString>();
  heading->SetName("Heading");
  heading->SetParent(page);
  heading->SetBounds(10, 10, 300, 30);
  heading->WriteText({"<B>Welcome to the newsletter</B>"});
  heading->GetFont().SetFontSize(4);

  auto* form = window.New<TCVForm>();
  form->SetName("SignUp");
  form->SetParent(page);
  form->SetBounds(10, 50, 380, 100);
  form->SetAction("/subscribe");
  form->SetHiddenField({"list=weekly"});

  auto* email = window.New<TCVTextInputField>();
  email->SetName("Email");
  email->SetParent(form);
  email->SetBounds(10, 10, 200, 24);
  email->SetFieldName("email");

  auto* send = window.New<TCVSubmitButton>();
  send->SetName("Send");
  send->SetParent(form);
  send->SetBounds(220, 10, 100, 24);
  send->Setvalue("Subscribe");

  std::string html;
  page->put(html);
  std::cout << html << '\n';
}

// Every class of the package through a stored form: a tree built in code is written, read
// back and written again; the bytes and the HTML must not change.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVJavaApplet.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTableColumn.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/ComponentCopy.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Modules.h>
#include "map_numbers.h"

namespace corvane {
namespace {

using testing::WithoutMapNumbers;

// The classes on the palette, registered as the designer does when it installs the package.
std::vector<const ClassInfo*> PackageClasses() {
  RegisterPackageComponents(CorvanePackage());
  std::optional<PalettePage> page = FindPalettePage("Corvane");
  return page ? page->Classes : std::vector<const ClassInfo*>{};
}

template <class T>
T* Place(TComponent& owner, TWinControl& parent, const char* name, int left, int top, int width, int height) {
  T* component = owner.New<T>();
  component->SetName(name);
  component->SetParent(&parent);
  component->SetBounds(left, top, width, height);
  return component;
}

// A page that holds one component of every class, each with values away from its defaults
// where the class has values to set.
TCVPage* BuildPage(TForm& window) {
  auto* page = Place<TCVPage>(window, window, "Page1", 0, 0, 640, 480);
  page->SetPageTitle("Caf\xE9 & more");
  page->SetBackGroundImage("back.gif");
  page->SetScripts(TStrings{"<SCRIPT>", "x='1';", "</SCRIPT>"});
  page->SetLinkColor(clBlue);
  page->SetVLinkColor(clPurple);
  page->SetDefaultTextColor(0x123456);
  page->SetHTMLBefore(TStrings{"<!-- before -->"});
  page->SetHint("the page");
  page->SetTag(3);
  page->SetOnBeforePutName("Page1BeforePut");

  auto* heading = Place<TCVString>(window, *page, "Heading", 10, 10, 300, 30);
  heading->WriteText(TStrings{"<B>Today</B>", "\xC0 la carte"});
  heading->GetFont().SetPrimaryFont("Times");
  heading->GetFont().SetSecondaryFonts("serif");
  heading->GetFont().SetFontSize(4);
  heading->GetFont().SetColor(clNavy);
  heading->SetAutoLineBreak(true);

  auto* logo = Place<TCVImage>(window, *page, "Logo", 320, 10, 200, 60);
  logo->SetImagePath("logo.gif");
  logo->SetLink("index.html");
  logo->SetStretch(true);
  auto* map = Place<TCVImageMap>(window, *logo, "HomeArea", 5, 5, 50, 40);
  map->SetLink("home.html");
  map->SetAltText("Home");

  auto* applet = Place<TCVJavaApplet>(window, *page, "Clock", 530, 10, 100, 100);
  applet->SetParamValues(TStrings{"speed=5", "face=round"});
  applet->SetCode("Clock.class");
  applet->SetCodeBase("/applets");
  applet->SetInstanceName("clock1");

  auto* table = Place<TCVTable>(window, *page, "Prices", 10, 120, 300, 100);
  table->ColumnList().Delete(2);
  TCVTableColumn* dish = table->ColumnList().Columns(0);
  dish->SetHeader("Dish");
  dish->SetWidth(200);
  dish->SetHeaderAlign(taLeft);
  dish->SetDataAlign(taNone);
  dish->RowFont().SetFontSize(3);
  TCVTableColumn* price = table->ColumnList().Columns(1);
  price->SetHeader("Price");
  price->SetDataAlign(taRight);
  price->HeaderFont().SetColor(clYellow);
  table->ColumnList().AddColumn()->SetHeader("Added later"); // keeps the black header font
  table->SetHeaderColor(0x800001);
  table->SetListColor1(clNone);
  table->SetListColor2(clSilver);
  table->SetBorder(1);
  table->SetSpacing(2);
  table->SetPadding(3);
  table->Setheaderheight(24);
  table->SetRowHeight(18);
  table->SetMaxRows(4);
  table->SetBackGroundColor(clWhite);

  auto* raw = Place<TCVStandardComponent>(window, *page, "Raw", 320, 120, 100, 30);
  raw->SetHTMLBefore(TStrings{"<HR>"});
  raw->SetHTMLInside(TStrings{"raw 'html'"});
  raw->SetHTMLAfter(TStrings{"<P>"});
  Place<TCVTemplate>(window, *page, "Slot", 430, 120, 100, 30)->SetHTMLBefore(TStrings{"<I>"});

  auto* panel = Place<TCVPanel>(window, *page, "Panel1", 10, 230, 620, 240);
  panel->SetBackGroundColor(clSilver);
  auto* form = Place<TCVForm>(window, *panel, "Order", 10, 10, 600, 220);
  form->SetMethod(Get);
  form->SetAction("/cgi-bin/order");
  form->SetFormName("order");
  form->SetHiddenField(TStrings{"shop=1", "lang=fr"});

  auto* name = Place<TCVTextInputField>(window, *form, "CustomerName", 10, 10, 150, 25);
  name->SetFieldName("name");
  name->SetSize(20);
  name->SetMaxLength(40);
  name->SetValue("Ren\xE9");
  name->SetPassWord(true);
  auto* notes = Place<TCVTextArea>(window, *form, "Notes", 170, 10, 200, 80);
  notes->SetFieldName("notes");
  notes->SetColumns(30);
  notes->SetRows(4);
  notes->SetValue(TStrings{"first", "second"});
  auto* gift = Place<TCVCheckBox>(window, *form, "Gift", 10, 40, 20, 20);
  gift->SetFieldName("gift");
  gift->SetChecked(true);
  gift->SetValue("yes");
  auto* fast = Place<TCVRadioButton>(window, *form, "Fast", 40, 40, 20, 20);
  fast->SetFieldName("ship");
  fast->SetChecked(true);
  fast->SetValue("fast");
  auto* size = Place<TCVDropDownlist>(window, *form, "Size", 10, 100, 120, 25);
  size->SetFieldName("size");
  size->SetOptions(TStrings{"S=small", "M=medium"});
  size->SetSelected(1);
  auto* extras = Place<TCVListBox>(window, *form, "Extras", 140, 100, 120, 80);
  extras->SetFieldName("extras");
  extras->SetOptions(TStrings{"a=Apple", "b=Bread", "c=Cheese"});
  extras->SetSelected(2);
  extras->SetlistSize(5);
  extras->SetSelectMultiple(true);
  auto* send = Place<TCVSubmitButton>(window, *form, "Send", 400, 180, 80, 25);
  send->Setimagepath("send.gif");
  send->Setvalue("Send it");
  return page;
}

TEST(FormRoundTrip, EveryClassKeepsItsBytesAndItsHtml) {
  const std::vector<const ClassInfo*> classes = PackageClasses();
  ASSERT_EQ(classes.size(), 17u);

  TForm window;
  window.SetName("MainWindow");
  window.SetBounds(0, 0, 800, 600);
  TCVPage* page = BuildPage(window);
  std::string html;
  page->put(html);
  const std::string text = WriteForm(window);

  // Every class is in the form.
  std::set<std::string> written;
  for (int i = 0; i < window.ComponentCount(); ++i) written.insert(std::string(window.Components(i)->GetClassInfo().name));
  for (const ClassInfo* info : classes) EXPECT_EQ(written.count(std::string(info->name)), 1u) << info->name;

  FormReadResult read = ReadForm(text);
  EXPECT_EQ(WriteForm(*read.root), text);
  auto* readPage = dynamic_cast<TCVPage*>(read.root->FindComponent("Page1"));
  ASSERT_NE(readPage, nullptr);
  std::string readHtml;
  readPage->put(readHtml);
  EXPECT_EQ(WithoutMapNumbers(readHtml), WithoutMapNumbers(html));

  // The template shows a component set at run time, in either tree alike.
  auto display = [](TComponent& root) {
    dynamic_cast<TCVTemplate&>(*root.FindComponent("Slot"))
        .SetDisplayedComponent(dynamic_cast<TCVVisibleComponent*>(root.FindComponent("Raw")));
  };
  display(window);
  display(*read.root);
  page->put(html);
  readPage->put(readHtml);
  EXPECT_NE(html.find(" <I> <HR> raw 'html' <P>"), std::string::npos);
  EXPECT_EQ(WithoutMapNumbers(readHtml), WithoutMapNumbers(html));
}

TEST(FormRoundTrip, EveryClassAsCreatedIsWrittenTheSameAfterReading) {
  for (const ClassInfo* info : PackageClasses()) {
    std::unique_ptr<TComponent> component = info->create();
    component->SetName("C");
    const std::string text = WriteForm(*component);
    FormReadResult read = ReadForm(text);
    EXPECT_EQ(WriteForm(*read.root), text) << info->name;
    if (auto* visible = dynamic_cast<TCVVisibleComponent*>(component.get())) {
      std::string html;
      std::string readHtml;
      visible->put(html);
      dynamic_cast<TCVVisibleComponent&>(*read.root).put(readHtml);
      EXPECT_EQ(readHtml, html) << info->name;
    }
  }
}

TEST(FormRoundTrip, ACopyOfEveryClassIsTheTreeThatReadingItsFormGives) {
  TForm window;
  window.SetName("MainWindow");
  window.SetBounds(0, 0, 800, 600);
  TCVPage* page = BuildPage(window);
  const std::string text = WriteForm(window);
  std::string html;
  page->put(html);

  std::unique_ptr<TComponent> copy = CopyComponentTree(window);
  EXPECT_EQ(WriteForm(*copy), text);
  EXPECT_EQ(copy->ComponentCount(), window.ComponentCount());
  auto* copiedPage = dynamic_cast<TCVPage*>(copy->FindComponent("Page1"));
  ASSERT_NE(copiedPage, nullptr);
  EXPECT_NE(copiedPage, page);
  std::string copiedHtml;
  copiedPage->put(copiedHtml);
  EXPECT_EQ(WithoutMapNumbers(copiedHtml), WithoutMapNumbers(html));
  // A copy of a copy, and of a part of the tree, are copies too.
  EXPECT_EQ(WriteForm(*CopyComponentTree(*copy)), text);
  EXPECT_EQ(WriteForm(*CopyComponentTree(*page)), WriteForm(*copiedPage));
}

// The page of every class `copies` times over in one window, each copy's names given a suffix:
// the objects of a class repeat one another's statements byte for byte, as a large form's do.
std::string ManyCopiesForm(const std::string& windowText, int copies) {
  const std::size_t pageStart = windowText.find("  object Page1: TCVPage");
  const std::size_t pageEnd = windowText.rfind("end\n");
  const std::string head = windowText.substr(0, pageStart);
  const std::string page = windowText.substr(pageStart, pageEnd - pageStart);
  std::string text = head;
  for (int k = 0; k < copies; ++k) {
    std::size_t from = 0;
    for (std::size_t at; (at = page.find("object ", from)) != std::string::npos; from = at) {
      const std::size_t colon = page.find(':', at);
      text.append(page, from, colon - from);
      text += "_" + std::to_string(k);
      at = colon;
    }
    text.append(page, from);
  }
  return text + "end\n";
}

// `text` with one to 97 spaces at the end of each line, a number that no line of the same
// place in another copy has: the same tokens at the same lines and columns, but the copies'
// statements are not the same bytes.
std::string EveryLineItsOwn(const std::string& text) {
  std::string spaced;
  std::size_t line = 0;
  for (char c : text) {
    if (c == '\n') spaced.append(++line % 97 + 1, ' ');
    spaced += c;
  }
  return spaced;
}

// What reading gives: the tree's form, or the error.
std::string ReadAs(const std::string& text) {
  try {
    return WriteForm(*ReadForm(text).root);
  } catch (const EFormError& e) {
    return "error: " + e.Message();
  }
}

// A form whose objects repeat one another's statements reads as one where nothing repeats:
// the same tree, and for a form broken or cut short anywhere in a late copy, the same error
// at the same place.
TEST(FormRoundTrip, ObjectsRepeatingEachOthersStatementsReadAsIfNothingRepeated) {
  PackageClasses();
  TForm window;
  window.SetName("MainWindow");
  window.SetBounds(0, 0, 800, 600);
  BuildPage(window);
  const std::string text = ManyCopiesForm(WriteForm(window), 10);
  EXPECT_EQ(ReadAs(text), text);
  EXPECT_EQ(ReadAs(EveryLineItsOwn(text)), text);

  // The lines of the last copy, where every class has been met nine times before.
  std::vector<std::size_t> lineEnds;
  for (std::size_t at = text.find("object Page1_9"); at + 4 < text.size(); at = text.find('\n', at) + 1)
    lineEnds.push_back(text.find('\n', at));
  ASSERT_GT(lineEnds.size(), 100u);
  // Each line's end cut, and each line's value changed to one of these in turn: of the right
  // kind or the wrong one, refused or out of range.
  const char* const values[] = {"'x'", "clRed", "-1", "99999999999", "()", "True"};
  for (std::size_t i = 0; i < lineEnds.size(); ++i) {
    const std::size_t end = lineEnds[i];
    const std::string cut = text.substr(0, end);
    EXPECT_EQ(ReadAs(EveryLineItsOwn(cut)), ReadAs(cut)) << cut.substr(cut.rfind('\n') + 1);
    const std::size_t lineStart = text.rfind('\n', end - 1) + 1;
    const std::size_t equals = text.find(" = ", lineStart);
    if (equals > end) continue;
    const char* value = values[i % std::size(values)];
    const std::string changed = text.substr(0, equals + 3) + value + text.substr(end);
    EXPECT_EQ(ReadAs(EveryLineItsOwn(changed)), ReadAs(changed)) << text.substr(lineStart, end - lineStart) << " -> " << value;
  }
}

} // namespace
} // namespace corvane

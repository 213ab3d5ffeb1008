/*
 * Builds an order form in code and checks the page it writes as a whole. The fixture sets up one
 * page, a form on it and nine controls before each test. One test looks for each control's exact
 * HTML, in document order and between the form's tags; the other hooks the put events and checks
 * that they come in whole pairs, once per control. The expected strings depend on the values given
 * in SetUp, so the two must change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>

namespace corvane {
namespace {

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// An order page as a host program would build it in code: one of each control in a form,
// each control on a row of its own except the two radio buttons side by side.
class OrderPage : public ::testing::Test {
protected:
  // The form has to exist and have the page as its parent before Place is used, as Place puts each
  // control into the form.
  void SetUp() override {
    page.SetName("OrderPage");
    page.SetPageTitle("Order");
    page.SetBounds(0, 0, 500, 400);
    form = page.New<TCVForm>();
    form->SetParent(&page);
    form->SetBounds(10, 10, 420, 340);
    form->SetFormName("order");
    form->SetAction("/cgi-bin/order");
    // The line is split at the equals sign: session becomes the hidden field's name and 42 its
    // value.
    form->SetHiddenField(TStrings{"session=42"});

    // No size or maximum length is set for this field; the expected HTML has 15 for both.
    auto* customer = Place<TCVTextInputField>(5, 5, 120, 25);
    customer->SetFieldName("customer");
    customer->SetValue("Anna");
    auto* secret = Place<TCVTextInputField>(5, 35, 120, 25);
    secret->SetFieldName("pin");
    secret->SetPassWord(true);
    secret->SetSize(4);
    secret->SetMaxLength(4);
    auto* remarks = Place<TCVTextArea>(5, 65, 300, 60);
    remarks->SetFieldName("remarks");
    remarks->SetRows(3);
    remarks->SetColumns(30);
    // The empty second line is deliberate: it must still be written with a line end of its own,
    // giving the two line breaks counted in the document test.
    remarks->SetValue(TStrings{"Ring twice", ""});
    auto* news = Place<TCVCheckBox>(5, 130, 25, 25);
    news->SetFieldName("news");
    news->SetValue("yes");
    news->SetChecked(true);
    auto* small = Place<TCVRadioButton>(5, 160, 25, 25);
    small->SetFieldName("size");
    small->SetValue("S");
    // Shares its top of 160 and its field name with the button before it, so the two form one
    // group and come out in order of their left edges.
    auto* medium = Place<TCVRadioButton>(40, 160, 25, 25);
    medium->SetFieldName("size");
    medium->SetValue("M");
    medium->SetChecked(true);
    auto* colour = Place<TCVDropDownlist>(5, 190, 125, 25);
    colour->SetFieldName("colour");
    colour->SetOptions(TStrings{"r=Red", "g=Green"});
    // The index counts from zero, so this selects Green.
    colour->SetSelected(1);
    auto* extras = Place<TCVListBox>(5, 220, 200, 75);
    extras->SetFieldName("extras");
    // An option without an equals sign serves as both value and label. Nothing is selected here,
    // yet the expected HTML marks the first option.
    extras->SetOptions(TStrings{"Nuts", "c=Cream"});
    extras->SetSelectMultiple(true);
    auto* send = Place<TCVSubmitButton>(5, 300, 70, 20);
    send->Setvalue("Order");
  }

  // Creates the control through the page but parents it to the form, so it is written inside the
  // form's tags. The caller gets a plain pointer to configure and must not delete it.
  template <class T>
  T* Place(int left, int top, int width, int height) {
    T* control = page.New<T>();
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    return control;
  }

  TCVPage page;
  // Points to an object made by page.New in SetUp, which runs before each test body; the fixture
  // does not delete it.
  TCVForm* form = nullptr;
};

TEST_F(OrderPage, WritesADocumentWithEveryControlInsideTheForm) {
  std::string html;
  page.put(html);

  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the document begins with this text.
  EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><HTML><HEAD><TITLE>Order</TITLE>", 0), 0u);
  EXPECT_TRUE(html.ends_with("</BODY></HTML>"));

  const std::string formStart =
      "<FORM NAME=\"order\" ACTION=\"/cgi-bin/order\" METHOD=POST><INPUT TYPE=HIDDEN NAME=session VALUE=42>";
  // These are assertions that stop the test, because the positions found next serve as the limits
  // for every control.
  ASSERT_EQ(Occurrences(html, formStart), 1u);
  ASSERT_EQ(Occurrences(html, "</FORM>"), 1u);
  const std::size_t open = html.find(formStart);
  const std::size_t close = html.find("</FORM>");
  ASSERT_LT(open, close);

  // In document order: row by row, and left to right within the radio buttons' row.
  const std::vector<std::string> elements = {
      "<INPUT TYPE=\"text\" NAME=\"customer\" VALUE=\"Anna\" SIZE=15 MAXLENGTH=15 >",
      "<INPUT TYPE=\"PASSWORD\" NAME=\"pin\" VALUE=\"\" SIZE=4 MAXLENGTH=4 >",
      "<TEXTAREA NAME=\"remarks\" ROWS=3 COLS=30>Ring twice\r\n\r\n</TEXTAREA>",
      "<INPUT TYPE=CHECKBOX NAME=news value=\"yes\" checked >",
      "<INPUT TYPE=RADIO NAME=size value=\"S\"  >",
      "<INPUT TYPE=RADIO NAME=size value=\"M\" checked >",
      "<SELECT NAME=\"colour\"><OPTION  VALUE=\"r\">Red</OPTION><OPTION SELECTED VALUE=\"g\">Green</OPTION></SELECT>",
      "<SELECT NAME=\"extras\" MULTIPLE SIZE=3><OPTION SELECTED VALUE=\"Nuts\">Nuts</OPTION><OPTION  VALUE=\"c\">Cream"
      "</OPTION></SELECT>",
      "<INPUT TYPE=SUBMIT VALUE=\"Order\" BORDER=0 >",
  };
  // Starts at the form's opening tag, so the first control must come after it.
  std::size_t previous = open;
  for (const std::string& element : elements) {
    EXPECT_EQ(Occurrences(html, element), 1u) << element;
    // Each control fills a table cell of its own.
    const std::size_t at = html.find(">" + element + "</TD>");
    // Stops here when a control is missing: npos carried into previous would make each later
    // comparison fail as well.
    ASSERT_NE(at, std::string::npos) << element;
    EXPECT_GT(at, previous) << element;
    EXPECT_LT(at, close) << element;
    previous = at;
  }

  // The text area's line ends are the document's only line breaks.
  EXPECT_EQ(Occurrences(html, "\r\n"), 2u);
  // With two pairs counted above, exactly two of each character leaves no room for a lone line
  // feed or carriage return elsewhere.
  EXPECT_EQ(std::count(html.begin(), html.end(), '\n'), 2);
  EXPECT_EQ(std::count(html.begin(), html.end(), '\r'), 2);
}

TEST_F(OrderPage, EachControlsEventsFireOncePerPagePut) {
  std::vector<std::string> log;
  for (int i = 0; i < form->ControlCount(); ++i) {
    auto* control = dynamic_cast<TCVComponent*>(form->Controls(i));
    ASSERT_NE(control, nullptr);
    // The index is captured by value, so each handler reports its own control, while all of them
    // write to the one log.
    control->SetOnBeforePut([&log, i](TPersistent*) { log.push_back("before" + std::to_string(i)); });
    control->SetOnAfterPut([&log, i](TPersistent*) { log.push_back("after" + std::to_string(i)); });
  }
  std::string html;
  page.put(html);
  // Two entries per control rule out a missing or repeated event. The even length also keeps the
  // access to k + 1 below within the log.
  ASSERT_EQ(log.size(), 2u * form->ControlCount());
  for (std::size_t k = 0; k < log.size(); k += 2) {
    // Each put runs whole before the next control's: before, then its own after.
    EXPECT_EQ(log[k].substr(0, 6), "before");
    // Cutting off the six letters of "before" leaves the index: "before3" must be followed by
    // "after3". The order of the controls among themselves is not tested here.
    EXPECT_EQ(log[k + 1], "after" + log[k].substr(6));
  }
}

} // namespace
} // namespace corvane

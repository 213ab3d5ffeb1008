#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/Form.h>
#include <corvane/runtime/Submission.h>

namespace corvane {
namespace {

// An order form with a control of every kind that takes a value back.
struct OrderForm {
  TForm window;
  TCVForm* form = window.New<TCVForm>();
  TCVTextInputField* name = Add<TCVTextInputField>("name");
  TCVTextInputField* unnamed = Add<TCVTextInputField>("");
  TCVTextArea* notes = Add<TCVTextArea>("notes");
  TCVCheckBox* wrap = Add<TCVCheckBox>("extras");
  TCVCheckBox* card = Add<TCVCheckBox>("extras");
  TCVRadioButton* post = Add<TCVRadioButton>("ship");
  TCVRadioButton* pickup = Add<TCVRadioButton>("ship");
  TCVDropDownlist* size = Add<TCVDropDownlist>("size");
  TCVDropDownlist* country = Add<TCVDropDownlist>("country");
  TCVListBox* colours = Add<TCVListBox>("colours");

  OrderForm() {
    form->SetParent(&window);
    form->SetHiddenField({"shop=1"});
    unnamed->SetValue("kept");
    wrap->SetValue("wrap");
    wrap->SetChecked(true);
    card->SetValue("card");
    post->SetValue("post");
    post->SetChecked(true);
    pickup->SetValue("pickup");
    size->SetOptions({"S=small", "M=medium", "L=large"});
    country->SetOptions({"fr=France", "de=Germany"});
    colours->SetOptions({"r=Red", "g=Green", "b=Blue"});
    colours->SetSelectMultiple(true);
  }

  template <class T>
  T* Add(const char* fieldName) {
    T* control = window.New<T>();
    control->SetParent(form);
    control->SetBounds(10, 10 + 30 * form->ControlCount(), 100, 25);
    control->SetFieldName(fieldName);
    return control;
  }
};

std::string Put(TCVVisibleComponent& c) {
  std::string html;
  c.put(html);
  return html;
}

TEST(ApplySubmission, FillsEveryControlFromItsNameWithTextNeverMarkup) {
  OrderForm order;
  const SubmittedFields sent = {
      {"name", "Fish & \"Chips\" <b>\xE9 &#8377; &#233;"},
      {"notes", "line 1\r\n</TEXTAREA><script>\r\nline 3"},
      {"extras", "card"},
      {"ship", "pickup"},
      {"size", "L"},
      {"colours", "g"},
      {"colours", "b"},
      {"shop", "1"},
      {"x", "12"},
      {"name", "a second name"},
      {"y", "7"},
  };
  const SubmissionReport report = ApplySubmission(*order.form, sent);

  EXPECT_EQ(Put(*order.name), "<INPUT TYPE=\"text\" NAME=\"name\" VALUE=\"Fish &amp; &quot;Chips&quot; &lt;b&gt;\xE9 "
                              "&#8377; &amp;#233;\" SIZE=15 MAXLENGTH=15 >");
  EXPECT_EQ(order.unnamed->Value(), "kept");
  EXPECT_EQ(Put(*order.notes), "<TEXTAREA NAME=\"notes\" ROWS=8 COLS=50>line 1\r\n&lt;/TEXTAREA&gt;&lt;script&gt;\r\n"
                               "line 3\r\n</TEXTAREA>");
  EXPECT_FALSE(order.wrap->Checked()); // on before, not sent now
  EXPECT_TRUE(order.card->Checked());
  EXPECT_FALSE(order.post->Checked());
  EXPECT_TRUE(order.pickup->Checked());
  EXPECT_EQ(order.size->Selected(), 2);
  EXPECT_EQ(order.country->Selected(), 0);
  EXPECT_EQ(order.colours->Selected(), 1);

  EXPECT_EQ(report.unknownNames, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(report.withoutValue, std::vector<TCVCustomInputComponent*>{order.country});
  EXPECT_EQ(report.unused, (SubmittedFields{{"name", "a second name"}, {"colours", "b"}}));
}

// A browser sends one value for a group of radio buttons; a post with several checks the
// first one's button alone, and the rest are unused.
TEST(ApplySubmission, ChecksOneRadioButtonOfAGroup) {
  OrderForm order;
  SubmissionReport report = ApplySubmission(*order.form, {{"ship", "pickup"}, {"ship", "post"}});
  EXPECT_TRUE(order.pickup->Checked());
  EXPECT_FALSE(order.post->Checked());
  EXPECT_EQ(report.unused, (SubmittedFields{{"ship", "post"}}));
  report = ApplySubmission(*order.form, {{"ship", "pickup"}, {"ship", "pickup"}});
  EXPECT_TRUE(order.pickup->Checked());
  EXPECT_EQ(report.unused, (SubmittedFields{{"ship", "pickup"}}));
}

TEST(ApplySubmission, TakesAPasswordWithoutWritingItBack) {
  OrderForm order;
  order.name->SetPassWord(true);
  const SubmissionReport report = ApplySubmission(*order.form, {{"name", "secret"}});
  EXPECT_EQ(order.name->Value(), "");
  EXPECT_TRUE(report.unused.empty());
  EXPECT_EQ(std::count(report.withoutValue.begin(), report.withoutValue.end(), order.name), 0);
}

TEST(ApplySubmission, ReportsValuesThatNameNoOptionAndControlsLeftWithout) {
  OrderForm order;
  order.size->SetSelected(1);
  const SubmissionReport report = ApplySubmission(*order.form, {{"size", "XL"}, {"colours", "<b>"}});
  EXPECT_EQ(order.size->Selected(), 1); // unchanged
  EXPECT_EQ(report.withoutValue,
            (std::vector<TCVCustomInputComponent*>{order.name, order.notes, order.size, order.country, order.colours}));
  EXPECT_EQ(report.unused, (SubmittedFields{{"size", "XL"}, {"colours", "<b>"}}));
  EXPECT_TRUE(report.unknownNames.empty());
  EXPECT_EQ(order.name->Value(), ""); // a field that got nothing keeps what it had
}

TEST(ApplySubmission, MatchesChoicesAsWrittenOrAsText) {
  OrderForm order;
  order.card->SetValue("Caf\xE9 &amp; more"); // written with a reference
  order.size->SetOptions({"a&b=A and B"});      // written bare
  ApplySubmission(*order.form, {{"extras", "Caf\xC3\xA9 & more"}, {"size", "a&b"}}, SubmissionEncoding::Utf8);
  EXPECT_TRUE(order.card->Checked());
  EXPECT_EQ(order.size->Selected(), 0);
}

// Values sent under one name are taken in their order, each once, whichever way they are
// asked for: by the text a control stands for (as sent or as HTML), the next one, or the
// first of an option. A copy takes its own.
TEST(SubmittedValues, EachValueIsTakenOnceInItsOrder) {
  TSubmittedValues values;
  values.Add("a", "a");
  values.Add("x<", "x&lt;");
  values.Add("a", "a");
  values.Add("b", "b");
  EXPECT_TRUE(values.TakeEqual("a"));
  TSubmittedValues copy = values;
  EXPECT_TRUE(values.TakeEqual("x&lt;"));
  EXPECT_FALSE(values.TakeEqual("x<"));
  EXPECT_EQ(*values.TakeNext(), "a");
  EXPECT_FALSE(values.TakeEqual("a"));
  values.Add("a", "a"); // a value added later is found too
  EXPECT_TRUE(values.TakeEqual("a"));
  EXPECT_EQ(*values.TakeNext(), "b");
  EXPECT_EQ(values.TakeNext(), nullptr);

  TStringList options;
  for (const char* line : {"b=Bee", "x&lt;=Less", "a=Aye", "b=Again"}) options.Add(line);
  EXPECT_EQ(TakeOptionIndex(copy, options), 1); // the first value not taken is "x<"
  EXPECT_EQ(TakeOptionIndex(copy, options), 2);
  EXPECT_EQ(TakeOptionIndex(copy, options), 0);
  EXPECT_EQ(TakeOptionIndex(copy, options), -1);
}

TEST(SubmittedToHtml, EscapesAndKeepsOnlyTheBrowsersReferences) {
  struct Case {
    const char* sent;
    SubmissionEncoding encoding;
    const char* html;
  };
  const Case cases[] = {
      {"a<b & \"c\" 'd'", SubmissionEncoding::Windows1252, "a&lt;b &amp; &quot;c&quot; &#39;d&#39;"},
      // A character the code page lacks comes as a reference and stays one...
      {"&#8377;&#128512;", SubmissionEncoding::Windows1252, "&#8377;&#128512;"},
      // ... one it has comes as its byte, so a reference of it was typed.
      {"\xE9&#233;&#60;", SubmissionEncoding::Windows1252, "\xE9&amp;#233;&amp;#60;"},
      {"&#8364;", SubmissionEncoding::Windows1252, "&amp;#8364;"}, // the euro sign is byte 128
      {"&#;&#x20B9;&#99999999;&#55296;&#8377", SubmissionEncoding::Windows1252,
       "&amp;#;&amp;#x20B9;&amp;#99999999;&amp;#55296;&amp;#8377"},
      {"Caf\xC3\xA9 \xE2\x82\xB9 <", SubmissionEncoding::Utf8, "Caf\xE9 &#8377; &lt;"},
      {"&#8377;", SubmissionEncoding::Utf8, "&amp;#8377;"},
  };
  for (const Case& k : cases) EXPECT_EQ(SubmittedToHtml(k.sent, k.encoding), k.html) << k.sent;
}

} // namespace
} // namespace corvane

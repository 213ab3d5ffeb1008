#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include "input_test_support.h"

namespace corvane {
namespace {

using testing::Put;

TEST(TextInputField, WritesItsInputTag) {
  TCVTextInputField f;
  f.SetFieldName("n");
  f.SetValue("v");
  EXPECT_EQ(Put(f), "<INPUT TYPE=\"text\" NAME=\"n\" VALUE=\"v\" SIZE=15 MAXLENGTH=15 >");

  f.SetHTMLBefore({"X"});
  f.SetHTMLInside({"Y"});
  EXPECT_EQ(Put(f), " X<INPUT TYPE=\"text\" NAME=\"n\" VALUE=\"v\" SIZE=15 MAXLENGTH=15  Y>");

  // Upper-case PASSWORD, zeros still written, values unescaped, an empty name kept.
  TCVTextInputField p;
  p.SetPassWord(true);
  p.SetSize(0);
  p.SetMaxLength(0);
  p.SetValue("say \"hi\"");
  EXPECT_EQ(Put(p), "<INPUT TYPE=\"PASSWORD\" NAME=\"\" VALUE=\"say \"hi\"\" SIZE=0 MAXLENGTH=0 >");
  p.SetSize(65535);
  p.SetMaxLength(65535);
  EXPECT_EQ(Put(p), "<INPUT TYPE=\"PASSWORD\" NAME=\"\" VALUE=\"say \"hi\"\" SIZE=65535 MAXLENGTH=65535 >");
  const std::string longer(3000, 'x'); // longer than the output's buffer
  p.SetValue(longer);
  EXPECT_EQ(Put(p), "<INPUT TYPE=\"PASSWORD\" NAME=\"\" VALUE=\"" + longer + "\" SIZE=65535 MAXLENGTH=65535 >");
}

TEST(TextArea, WritesEachLineFollowedByCrLf) {
  TCVTextArea a;
  a.SetFieldName("n");
  EXPECT_EQ(Put(a), "<TEXTAREA NAME=\"n\" ROWS=8 COLS=50></TEXTAREA>");

  a.SetValue(TStrings{"a", "b"});
  EXPECT_EQ(Put(a), "<TEXTAREA NAME=\"n\" ROWS=8 COLS=50>a\r\nb\r\n</TEXTAREA>");

  // More lines than rows are all written; empty lines and markup inside lines unchanged;
  // HTMLInside right after the digits; negative numbers with their sign.
  a.SetValue(TStrings{"1", "", "</TEXTAREA>"});
  a.SetRows(-3);
  a.SetColumns(0);
  a.SetHTMLInside({"WRAP"});
  EXPECT_EQ(Put(a), "<TEXTAREA NAME=\"n\" ROWS=-3 COLS=0 WRAP>1\r\n\r\n</TEXTAREA>\r\n</TEXTAREA>");
  a.SetRows(1);
  a.SetColumns(1);
  a.SetHTMLInside({});
  a.GetValue().Clear();
  a.GetValue().Add("late"); // lines changed through the list show in the next put
  EXPECT_EQ(Put(a), "<TEXTAREA NAME=\"n\" ROWS=1 COLS=1>late\r\n</TEXTAREA>");
}

TEST(OnOffControls, WriteTheirTypeNameValueAndCheckedMark) {
  TCVCheckBox box;
  box.SetFieldName("n");
  box.SetValue("v");
  EXPECT_EQ(Put(box), "<INPUT TYPE=CHECKBOX NAME=n value=\"v\"  >");
  box.SetChecked(true);
  EXPECT_EQ(Put(box), "<INPUT TYPE=CHECKBOX NAME=n value=\"v\" checked >");
  box.SetHTMLInside({"X"});
  EXPECT_EQ(Put(box), "<INPUT TYPE=CHECKBOX NAME=n value=\"v\" checked  X>");

  // Radio buttons of one name are independent: both may be written as on.
  TCVRadioButton r1;
  TCVRadioButton r2;
  for (TCVRadioButton* r : {&r1, &r2}) {
    r->SetFieldName("a b"); // never quoted, spaces and all
    r->SetChecked(true);
  }
  r2.SetValue("2");
  EXPECT_EQ(Put(r1), "<INPUT TYPE=RADIO NAME=a b value=\"\" checked >");
  EXPECT_EQ(Put(r2), "<INPUT TYPE=RADIO NAME=a b value=\"2\" checked >");
  r2.SetChecked(false);
  r2.SetFieldName("");
  EXPECT_EQ(Put(r2), "<INPUT TYPE=RADIO NAME= value=\"2\"  >");
}

TEST(SelectControls, WriteOptionsWithTheSelectedOneMarked) {
  TCVDropDownlist drop;
  drop.SetFieldName("n");
  drop.SetOptions(TStrings{"a=A", "b=B"});
  drop.SetSelected(1);
  EXPECT_EQ(Put(drop),
            "<SELECT NAME=\"n\"><OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED VALUE=\"b\">B</OPTION></SELECT>");

  TCVListBox list;
  list.SetFieldName("n");
  list.SetOptions(TStrings{"a=A", "b=B"});
  list.SetSelected(1);
  EXPECT_EQ(Put(list), "<SELECT NAME=\"n\"  SIZE=3><OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED VALUE=\"b\">B"
                       "</OPTION></SELECT>");
  // MULTIPLE still marks the one option at Selected only.
  list.SetSelectMultiple(true);
  EXPECT_EQ(Put(list), "<SELECT NAME=\"n\" MULTIPLE SIZE=3><OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED "
                       "VALUE=\"b\">B</OPTION></SELECT>");

  // No options: start tag, HTMLInside, end tag. HTMLInside follows the last option.
  TCVDropDownlist empty;
  empty.SetHTMLInside({"<!-- x -->"});
  EXPECT_EQ(Put(empty), "<SELECT NAME=\"\"> <!-- x --></SELECT>");
  TCVListBox emptyList;
  emptyList.SetHTMLInside({"I"});
  emptyList.SetOptions(TStrings{"a=A"});
  EXPECT_EQ(Put(emptyList), "<SELECT NAME=\"\"  SIZE=3><OPTION SELECTED VALUE=\"a\">A</OPTION> I</SELECT>");
}

TEST(SelectControls, SplitOptionLinesAtTheFirstEqualsSign) {
  struct Case {
    std::string line;
    std::string option;
  };
  const Case cases[] = {
      {"a=b=c", "<OPTION SELECTED VALUE=\"a\">b=c</OPTION>"},
      {"=Label", "<OPTION SELECTED VALUE=\"\">Label</OPTION>"},
      {"v=", "<OPTION SELECTED VALUE=\"v\"></OPTION>"},
      {"=", "<OPTION SELECTED VALUE=\"\"></OPTION>"},
      // Without "=", the whole line is the value and the label.
      {"Apple", "<OPTION SELECTED VALUE=\"Apple\">Apple</OPTION>"},
      {"", "<OPTION SELECTED VALUE=\"\"></OPTION>"},
  };
  for (const Case& c : cases) {
    TCVDropDownlist drop;
    drop.SetOptions(TStrings{c.line});
    EXPECT_EQ(Put(drop), "<SELECT NAME=\"\">" + c.option + "</SELECT>") << c.line;
  }

  // A line without "=" counts for Selected and leaves nothing behind for the next line.
  TCVListBox list;
  list.SetOptions(TStrings{"a=A", "Pear", "c=C"});
  list.SetSelected(1);
  EXPECT_EQ(Put(list), "<SELECT NAME=\"\"  SIZE=3><OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED VALUE=\"Pear\">"
                       "Pear</OPTION><OPTION  VALUE=\"c\">C</OPTION></SELECT>");
}

TEST(SelectControls, SelectedOutsideTheOptionsMarksNone) {
  TCVDropDownlist drop;
  drop.SetOptions(TStrings{"a=A", "b=B"});
  drop.SetSelected(-4); // stored as 0: the first option
  EXPECT_EQ(drop.Selected(), 0);
  EXPECT_EQ(Put(drop), "<SELECT NAME=\"\"><OPTION SELECTED VALUE=\"a\">A</OPTION><OPTION  VALUE=\"b\">B</OPTION>"
                       "</SELECT>");
  drop.SetSelected(2);
  EXPECT_EQ(Put(drop), "<SELECT NAME=\"\"><OPTION  VALUE=\"a\">A</OPTION><OPTION  VALUE=\"b\">B</OPTION></SELECT>");

  TCVListBox list;
  list.SetOptions(TStrings{"a=A"});
  list.SetlistSize(0); // at least one visible row
  for (std::int32_t selected : {-1, 1, INT32_MIN, INT32_MAX}) {
    list.SetSelected(selected); // kept as given
    EXPECT_EQ(list.Selected(), selected);
    EXPECT_EQ(Put(list), "<SELECT NAME=\"\"  SIZE=1><OPTION  VALUE=\"a\">A</OPTION></SELECT>");
  }
}

// Options are written from their lines at the first put after a change and from their
// formatted text at the puts after it: both ways, every change of the lines or of the
// selection between two puts shows in the next.
TEST(SelectControls, EveryPutShowsTheLinesAndTheSelectionAsTheyAreThen) {
  TCVListBox list;
  const auto putTwice = [&list](const std::string& options, const std::string& what) {
    for (int put = 1; put <= 2; ++put)
      EXPECT_EQ(Put(list), "<SELECT NAME=\"\"  SIZE=3>" + options + "</SELECT>") << what << ", put " << put;
  };
  putTwice("", "no lines");
  list.SetOptions(TStrings{"a=A", "b=B"});
  putTwice("<OPTION SELECTED VALUE=\"a\">A</OPTION><OPTION  VALUE=\"b\">B</OPTION>", "set");
  list.SetSelected(1);
  putTwice("<OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED VALUE=\"b\">B</OPTION>", "selected 1");
  list.SetSelected(2);
  putTwice("<OPTION  VALUE=\"a\">A</OPTION><OPTION  VALUE=\"b\">B</OPTION>", "selected 2");
  list.SetSelected(1);

  struct Change {
    const char* what;
    std::function<void(TStrings&)> change;
    std::string options; // with option 1 selected
  };
  const Change changes[] = {
      {"Put", [](TStrings& l) { l.Put(1, "c=C"); },
       "<OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED VALUE=\"c\">C</OPTION>"},
      {"Add", [](TStrings& l) { l.Add("d"); },
       "<OPTION  VALUE=\"a\">A</OPTION><OPTION SELECTED VALUE=\"c\">C</OPTION><OPTION  VALUE=\"d\">d</OPTION>"},
      {"Insert", [](TStrings& l) { l.Insert(0, "=0"); },
       "<OPTION  VALUE=\"\">0</OPTION><OPTION SELECTED VALUE=\"a\">A</OPTION><OPTION  VALUE=\"c\">C</OPTION>"
       "<OPTION  VALUE=\"d\">d</OPTION>"},
      {"Delete", [](TStrings& l) { l.Delete(1); },
       "<OPTION  VALUE=\"\">0</OPTION><OPTION SELECTED VALUE=\"c\">C</OPTION><OPTION  VALUE=\"d\">d</OPTION>"},
      {"SetText", [](TStrings& l) { l.SetText("x=X\r\ny"); },
       "<OPTION  VALUE=\"x\">X</OPTION><OPTION SELECTED VALUE=\"y\">y</OPTION>"},
      {"Assign", [](TStrings& l) { l.Assign(TStrings{"p=P"}); }, "<OPTION  VALUE=\"p\">P</OPTION>"},
      {"Clear", [](TStrings& l) { l.Clear(); }, ""},
  };
  for (const Change& c : changes) {
    c.change(list.GetOptions());
    putTwice(c.options, c.what);
  }

  // Options longer than the output's buffer, the selected one inside or past them.
  TStringList many;
  std::string unselected;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    many.Add(n + "=label " + n);
    unselected += "<OPTION  VALUE=\"" + n + "\">label " + n + "</OPTION>";
  }
  list.SetOptions(many);
  list.SetSelected(-1);
  putTwice(unselected, "200 lines, none selected");
  std::string marked = unselected;
  marked.insert(marked.find("<OPTION  VALUE=\"150\"") + 8, "SELECTED");
  list.SetSelected(150);
  putTwice(marked, "200 lines, selected 150");
}

TEST(SubmitButton, WritesTheCaptionOrThePictureForm) {
  TCVSubmitButton b;
  EXPECT_EQ(Put(b), "<INPUT TYPE=SUBMIT VALUE=\"\" BORDER=0 >");
  b.Setvalue("v");
  EXPECT_EQ(Put(b), "<INPUT TYPE=SUBMIT VALUE=\"v\" BORDER=0 >");
  b.Setimagepath("p"); // the caption is dropped
  EXPECT_EQ(Put(b), "<INPUT TYPE=IMAGE SRC=\"p\" BORDER=0 >");
  b.Setimagepath("  "); // spaces alone are not empty
  b.SetHTMLInside({"X"});
  EXPECT_EQ(Put(b), "<INPUT TYPE=IMAGE SRC=\"  \" BORDER=0  X>");
}

// Every control follows one put sequence: the events around everything, snippets around the
// element, the caller's text replaced before the after event.
TEST(InputPutSequence, EveryControlWrapsItsElementTheSameWay) {
  struct Case {
    std::unique_ptr<TCVVisibleComponent> control;
    std::string element; // with HTMLInside holding 'I'
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<TCVTextInputField>(),
                   "<INPUT TYPE=\"text\" NAME=\"\" VALUE=\"\" SIZE=15 MAXLENGTH=15  I>"});
  cases.push_back({std::make_unique<TCVTextArea>(), "<TEXTAREA NAME=\"\" ROWS=8 COLS=50 I></TEXTAREA>"});
  cases.push_back({std::make_unique<TCVCheckBox>(), "<INPUT TYPE=CHECKBOX NAME= value=\"\"   I>"});
  cases.push_back({std::make_unique<TCVRadioButton>(), "<INPUT TYPE=RADIO NAME= value=\"\"   I>"});
  cases.push_back({std::make_unique<TCVDropDownlist>(), "<SELECT NAME=\"\"> I</SELECT>"});
  cases.push_back({std::make_unique<TCVListBox>(), "<SELECT NAME=\"\"  SIZE=3> I</SELECT>"});
  cases.push_back({std::make_unique<TCVSubmitButton>(), "<INPUT TYPE=SUBMIT VALUE=\"\" BORDER=0  I>"});

  for (Case& c : cases) {
    TCVVisibleComponent& control = *c.control;
    std::string html = "previous";
    std::vector<std::string> log;
    // The before handler sets the snippets, so nothing may be read before it runs.
    control.SetOnBeforePut([&](TPersistent* sender) {
      EXPECT_EQ(sender, &control);
      log.push_back("before");
      control.SetHTMLBefore({"B1", "B2"});
      control.SetHTMLInside({"I"});
      control.SetHTMLAfter({"A"});
    });
    control.SetOnAfterPut([&](TPersistent*) { log.push_back("after:" + html); });
    control.put(html);
    const std::string expected = " B1 B2" + c.element + " A";
    EXPECT_EQ(html, expected);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after:" + expected}));

    // Without snippets the element stands alone.
    control.SetOnBeforePut(nullptr);
    control.SetOnAfterPut(nullptr);
    control.SetHTMLBefore({});
    control.SetHTMLAfter({});
    control.put(html);
    EXPECT_EQ(html, c.element);
  }
}

TEST(InputPutSequence, TheBaseClassWritesNothingButFiresBothEvents) {
  TCVCustomInputComponent base;
  base.SetFieldName("n");
  std::vector<std::string> log;
  base.SetOnBeforePut([&](TPersistent*) { log.push_back("before"); });
  base.SetOnAfterPut([&](TPersistent*) { log.push_back("after"); });
  std::string html = "x";
  base.put(html);
  EXPECT_EQ(html, "x");
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST(InputPutSequence, AHandlerChangingAPropertyShowsInThatPut) {
  TCVCheckBox box;
  box.SetOnBeforePut([&](TPersistent*) {
    box.SetFieldName("late");
    box.SetChecked(true);
  });
  EXPECT_EQ(Put(box), "<INPUT TYPE=CHECKBOX NAME=late value=\"\" checked >");
}

} // namespace
} // namespace corvane

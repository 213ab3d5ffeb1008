// The tool end to end: the real executable, its exit codes, its standard output bytes, its
// messages and the files it leaves.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ToolIO.h"
#include "cli_fixture.h"
#include <corvane/content/CVTable.h>
#include <corvane/platform/OutputFile.h>

namespace corvane {
namespace {

using testing::CliTest;
using testing::Result;
namespace fs = std::filesystem;

// The form itself is no web component, so `html` without --component writes Raw, the first one
// inside it. #233 is the single byte E9. Other is there to be picked by name.
const char kRawForm[] =
    "object Main: TForm\n"
    "  object Raw: TCVStandardComponent\n"
    "    Width = 200\n"
    "    Height = 60\n"
    "    HTMLBefore.Strings = (\n"
    "      '<P>Caf'#233'</P>')\n"
    "  end\n"
    "  object Other: TCVStandardComponent\n"
    "    HTMLInside.Strings = ('x')\n"
    "  end\n"
    "end\n";

TEST_F(CliTest, HtmlWritesTheBytesOfPutWithoutANewline) {
  Write("page.dfm", kRawForm);
  Result r = Run({"html", "page.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, " <P>Caf\xE9</P>"); // Latin-1 bytes, unconverted
  EXPECT_EQ(r.err, "");

  // The file name "-" stands for standard input, and the bytes must be the same as those from the
  // file.
  r = Run({"html", "-"}, kRawForm);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, " <P>Caf\xE9</P>");

  // OTHER finds the component named Other, so names match without regard to case. With -o the HTML
  // goes to the file and standard output stays empty.
  r = Run({"html", "page.dfm", "--component", "OTHER", "-o", "out.html"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Read("out.html"), " x");
}

// out.html exists before the runs start and is not written again between them, so "old" has to
// survive every failing case in turn.
TEST_F(CliTest, HtmlFailsWithoutTouchingTheOutput) {
  Write("out.html", "old");
  struct Case {
    std::string form;
    std::vector<std::string> extra;
    std::string message;
  };
  const Case cases[] = {
      {"object Main: TForm\n  object R: TCVStandardComponent\n    object S: TCVStandardComponent\n    end\n"
       "  end\nend\n",
       {},
       "bad.dfm:3:5: error: Cannot place component in a non-container\n"},
      {"object Main: TCVStandardComponent\n  object F: TForm\n  end\nend\n",
       {},
       "bad.dfm:2:3: error: It\xC2\xB4s only possible to place Web-Components here\n"}, // shown in UTF-8
      {"object Main: TForm\n  Colour = 1\nend\n", {}, "bad.dfm:2:3: error: unknown property 'Colour' of TForm\n"},
      {"object Main: TForm\nend\n", {}, "bad.dfm: error: the form holds no web component\n"},
      {kRawForm, {"--component", "Nobody"}, "bad.dfm: error: no component named 'Nobody'\n"},
      {kRawForm, {"--component", "Main"}, "bad.dfm: error: 'Main' is a TForm, which writes no HTML of its own\n"},
      {kRawForm, {"--rows", "Raw=rows.csv"}, "bad.dfm: error: 'Raw' is a TCVStandardComponent, not a TCVTable\n"},
  };
  // The exit code is 1 because the command line is well formed and its contents fail; bad usage
  // gives 2.
  for (const Case& c : cases) {
    Write("bad.dfm", c.form);
    std::vector<std::string> args{"html", "bad.dfm", "-o", "out.html"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    Result r = Run(args);
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Read("out.html"), "old");
  }
  // Here the output does not exist beforehand, and a failed read must not create it.
  Result r = Run({"html", "missing.dfm", "-o", "new.html"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "missing.dfm: error: cannot read: No such file or directory\n");
  EXPECT_FALSE(Exists("new.html"));
  // Nothing is left beside the output either.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 5); // bad.dfm, out.html, .std*
}

// The form exists and is valid, so these runs can fail only through their arguments. "Prices"
// lacks the equals sign and "=x.csv" lacks the table name; both are refused although the option
// itself is known.
TEST_F(CliTest, BadUsageExitsWith2) {
  Write("page.dfm", kRawForm);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"paint-everything"},
      {"html"},
      {"html", "page.dfm", "--no-such-option"},
      {"html", "page.dfm", "--rows", "Prices"},
      {"html", "page.dfm", "--rows", "=x.csv"},
      {"props"},
  };
  for (const auto& args : cases) {
    Result r = Run(args);
    // The first case has no arguments, so args[0] may not be read without this check.
    EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
  }
  // A usage error is reported under the program's name, since no input file is to blame.
  EXPECT_EQ(Run({"html", "page.dfm", "--rows", "Prices"}).err,
            "corvane: error: --rows expects TABLE=FILE.csv, not 'Prices'\n");
}

TEST_F(CliTest, HelpAndVersionSucceed) {
  Result r = Run({"--version"});
  EXPECT_EQ(r.code, 0);
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // version number open.
  EXPECT_EQ(r.out.rfind("corvane ", 0), 0u);
  for (const char* command : {"html", "check", "format", "palette", "props"}) {
    r = Run({command, "--help"});
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_NE(r.out.find("Usage: corvane " + std::string(command)), std::string::npos) << r.out;
  }
}

TEST_F(CliTest, RowsFillADataTableFromCsvEscapedUnlessRaw) {
  Write("table.dfm",
        "object Main: TForm\n"
        "  object Prices: TCVTable\n"
        "    DisplayHeader = False\n"
        "  end\n"
        "end\n");
  // The first record holds a quoted field with doubled quotes, which reads as Tea & "cake", and a
  // field of markup. In the second the comma inside the quotes belongs to the field, and the one
  // at the end opens an empty second field.
  Write("rows.csv", "\"Tea & \"\"cake\"\"\",<i>2</i>\r\n\"a,b\",\r\n");
  Write("more.csv", "it's last\n");

  // Builds the expected HTML with the library's own table, so the test fixes which cells arrive
  // and not how a table is written. The cells are passed just as they should appear, already
  // escaped where that is expected. The lists are kept until put has run, so the rows they fill
  // stay valid whether or not the table copies them.
  auto expected = [](const std::vector<std::vector<std::string>>& rows) {
    TCVTable table;
    table.SetDisplayHeader(false);
    std::vector<std::unique_ptr<TStringList>> lists;
    for (const auto& row : rows) {
      lists.push_back(std::make_unique<TStringList>());
      for (const std::string& cell : row) lists.back()->Add(cell);
      table.AddRow(*lists.back());
    }
    std::string html;
    table.put(html);
    return html;
  };

  // Two --rows for one table add their rows in the order given, and "prices" finds Prices. The
  // apostrophe of the second file becomes &#39;.
  Result r = Run({"html", "table.dfm", "--rows", "prices=rows.csv", "--rows", "Prices=more.csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, expected({{"Tea &amp; &quot;cake&quot;", "&lt;i&gt;2&lt;/i&gt;"}, {"a,b", ""}, {"it&#39;s last"}}));
  // With --raw-rows the fields reach the table unescaped, so <i>2</i> stays markup. The option
  // works before --rows and, as the run below shows, after the form too.
  r = Run({"html", "table.dfm", "--raw-rows", "--rows", "Prices=rows.csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, expected({{"Tea & \"cake\"", "<i>2</i>"}, {"a,b", ""}}));
  // Each --rows takes one argument: a form may follow it.
  r = Run({"html", "--rows", "Prices=rows.csv", "table.dfm", "--raw-rows"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, expected({{"Tea & \"cake\"", "<i>2</i>"}, {"a,b", ""}}));

  Write("broken.csv", "a,b\nc,\"d\ne");
  r = Run({"html", "table.dfm", "--rows", "Prices=broken.csv"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "broken.csv:2:3: error: unterminated quoted field\n");
  // A wrong table name is reported against the form, which lacks the component, and not against
  // the CSV.
  r = Run({"html", "table.dfm", "--rows", "Nobody=rows.csv"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "table.dfm: error: no component named 'Nobody'\n");
}

TEST_F(CliTest, CheckReportsErrorsAndWarnings) {
  Write("good.dfm", kRawForm);
  Result r = Run({"check", "good.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");

  // A warning leaves the exit code at 0. The column is that of the handler's name: two spaces,
  // "OnAfterPut" and " = " take 15 columns, so it starts at 16.
  Write("events.dfm", "object Main: TCVStandardComponent\n  OnAfterPut = MainAfterPut\nend\n");
  r = Run({"check", "events.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err,
            "events.dfm:2:16: warning: handler 'MainAfterPut' of 'OnAfterPut' of TCVStandardComponent is not bound; "
            "the event stays unassigned [unbound-handler]\n");

  // Form text from standard input is called <stdin> in messages. The column is again that of the
  // value, not of the property.
  r = Run({"check", "-"}, "object Main: TForm\n  Width = 'wide'\nend\n");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "<stdin>:2:11: error: expected a number for 'Width' of TForm but found a string\n");
}

// Text saved as UTF-8 reads as other characters: check says so, with the text as it reads
// and as it was meant (the terminal sees both in UTF-8), whether its bytes are in the file or
// written as character codes. Latin-1 and ASCII text give no warning.
TEST_F(CliTest, CheckWarnsAboutTextThatLooksLikeUtf8) {
  // The title's bytes C3 A9 are two characters in Windows-1252, each of which takes two bytes when
  // shown in UTF-8: C3 83 and C2 A9. The hint mixes a lone E9 with the pair 195 169, so as a whole
  // it is not valid UTF-8, and no second warning is expected.
  Write("utf8.dfm", "object Main: TCVPage\n  PageTitle = 'Caf\xC3\xA9'\n  Hint = 'Caf\xE9'#195#169\nend\n");
  Result r = Run({"check", "utf8.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err,
            "utf8.dfm:2:15: warning: quoted text looks like UTF-8 and reads as 'Caf\xC3\x83\xC2\xA9' instead of "
            "'Caf\xC3\xA9'; stored forms are single-byte text (Windows-1252) [utf8-text]\n");
  // E9 and E8 would each open a sequence of several bytes in UTF-8, but a space and an "m" follow
  // them, so the text can only be single-byte.
  Write("latin1.dfm", "object Main: TCVPage\n  PageTitle = 'Caf\xE9 cr\xE8me'\nend\n");
  EXPECT_EQ(Run({"check", "latin1.dfm"}).err, "");
  // The form writer stores bytes from 128 up as character codes: a file of ASCII alone.
  Write("written.dfm", "object Main: TCVPage\n  PageTitle = 'Caf'#195#169\nend\n");
  // Character codes give the same warning at the same place as the raw bytes above; the column is
  // where the value begins.
  EXPECT_EQ(Run({"check", "written.dfm"}).err,
            "written.dfm:2:15: warning: quoted text looks like UTF-8 and reads as 'Caf\xC3\x83\xC2\xA9' instead of "
            "'Caf\xC3\xA9'; stored forms are single-byte text (Windows-1252) [utf8-text]\n");
  // The #200 stands inside quotes and is four plain characters, not a code. The real codes are 13,
  // 10 and 127, so no byte reaches 128.
  Write("ascii.dfm", "object Main: TCVPage\n  PageTitle = 'Caf'#13#10'#200'#0127\nend\n");
  EXPECT_EQ(Run({"check", "ascii.dfm"}).err, "");
}

// Inputs that would make the tool read without end, or take one thing for another.
TEST_F(CliTest, HostileInputsAreRefusedWithAReason) {
  Write("page.dfm", kRawForm);
  // An empty name is bad usage and does not count as if the option had been left out.
  Result r = Run({"html", "page.dfm", "--component", ""});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("--component"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("needs a name"), std::string::npos) << r.err;

  // Both the form and the rows ask for standard input. The form has no component Specs either, but
  // the clash is found first, hence code 2 and not 1.
  r = Run({"html", "-", "--rows", "Specs=-"}, kRawForm);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "corvane: error: standard input (-) can be read only once\n");
  EXPECT_EQ(r.out, "");

  // An endless input stops at the limit, which an option raises.
  r = Run({"check", "/dev/zero"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "/dev/zero: error: larger than 64 MB, the limit for an input; raise it with --max-input MB\n");
  // 1,500,000 spaces lie between 1 MB and 2 MB whether a megabyte is counted as 1,000,000 or
  // 1,048,576 bytes, so the two limits below fall on either side of the size.
  Write("big.dfm", "object Main: TForm\n" + std::string(1500000, ' ') + "end\n");
  r = Run({"format", "big.dfm", "--max-input", "1"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "big.dfm: error: larger than 1 MB, the limit for an input; raise it with --max-input MB\n");
  r = Run({"format", "big.dfm", "--max-input", "2"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The spaces only separate tokens and are dropped; what remains is an empty form with its
  // default position and size.
  EXPECT_EQ(r.out, "object Main: TForm\n  Left = 0\n  Top = 0\n  Width = 640\n  Height = 480\nend\n");
}

// A table writes at most MaxRows rows of one field per column; the tool keeps no more of a
// CSV than that, however long it is, and still checks all of it.
TEST_F(CliTest, RowsKeepOnlyWhatTheTableWrites) {
  // One column and MaxRows = 2 leave room for two cells in total.
  Write("table.dfm",
        "object Main: TForm\n"
        "  object T: TCVTable\n"
        "    MaxRows = 2\n"
        "    ColumnList = <\n"
        "      item\n"
        "      end>\n"
        "  end\n"
        "end\n");
  Write("one.csv", "a,x\n");
  Write("two.csv", "b,y\nc,z\n");
  Write("three.csv", "a\nb\n");
  // The limit counts across files: one.csv fills one of the two rows, so two.csv adds "b" and its
  // "c" is dropped. The second fields x and y have no column. What is left equals three.csv.
  EXPECT_EQ(Run({"html", "table.dfm", "--component", "T", "--rows", "T=one.csv", "--rows", "T=two.csv"}).out,
            Run({"html", "table.dfm", "--component", "T", "--rows", "T=three.csv"}).out);
  // The fault is in the fourth record, after the two that are kept, and must still be reported.
  Write("late-error.csv", "a\nb\nc\n\"open\n");
  Result r = Run({"html", "table.dfm", "--rows", "T=late-error.csv"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "late-error.csv:4:1: error: unterminated quoted field\n");

  // 10,000 records of 1,000 empty fields: 10 MB of commas.
  std::string csv;
  for (int i = 0; i < 10000; ++i) csv += std::string(999, ',') + "\n";
  Write("wide.csv", csv);
  // Two blank lines make the same two empty rows as the start of the wide file, so the pages must
  // be equal.
  Write("empty.csv", "\n\n");
  // Against the same command with a two-line CSV, in this run: a copy of the file would be
  // 10 MB more, its fields 300 MB more.
  const long base = PeakKilobytes({"html", "table.dfm", "--rows", "T=empty.csv", "-o", "wide.html"});
  // The margin is 4 MB, as the figures are in kilobytes. That is less than half of the CSV, so
  // holding the whole file would exceed it.
  EXPECT_LT(PeakKilobytes({"html", "table.dfm", "--rows", "T=wide.csv", "-o", "wide.html"}), base + 4 * 1024);
  EXPECT_EQ(Run({"html", "table.dfm", "--rows", "T=wide.csv"}).out, Run({"html", "table.dfm", "--rows", "T=empty.csv"}).out);
}

TEST_F(CliTest, FormatWritesTheCanonicalFormAndCanRewriteItsInput) {
  // Everything is on one line, with names in lower case and the strings without line breaks, so
  // the writer has to restore all of the layout.
  Write("loose.dfm", "object Main: TCVStandardComponent width=60 OnBeforePut=Go htmlinside.strings=('a' 'b') end");
  // Properties come out in the order of the class, not of the input: OnBeforePut goes before
  // BackGroundColor, as in the `props` listing further down. Left, Top and Height are written
  // though the input lacks them, while Tag, Cursor, Hint and HelpContext are left out at their
  // defaults.
  const std::string canonical =
      "object Main: TCVStandardComponent\n"
      "  Left = 1\n"
      "  Top = 1\n"
      "  Width = 60\n"
      "  Height = 25\n"
      "  OnBeforePut = Go\n"
      "  BackGroundColor = clNone\n"
      "  HTMLBefore.Strings = ()\n"
      "  HTMLAfter.Strings = ()\n"
      "  HTMLInside.Strings = (\n"
      "    'a'\n"
      "    'b')\n"
      "end\n";
  Result r = Run({"format", "loose.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, canonical);
  // format may write over its own input, which html and paint refuse. This works only if the form
  // has been read in full before the file is replaced.
  r = Run({"format", "loose.dfm", "-o", "loose.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(Read("loose.dfm"), canonical);
}

// -o replaces only what it should: through links, onto devices, never over an input.
TEST_F(CliTest, OutputGoesWhereItsNameLeadsAndNeverOverAnInput) {
  Write("page.dfm", kRawForm);
  Write("real.html", "old");
  fs::create_symlink("real.html", dir_ / "link.html");
  Result r = Run({"html", "page.dfm", "-o", "link.html"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Replacing the name link.html itself would turn the link into a plain file and leave "old" in
  // real.html; both checks together rule that out.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.html"));
  EXPECT_EQ(Read("real.html"), " <P>Caf\xE9</P>");

  r = Run({"html", "page.dfm", "-o", "/dev/null"});
  EXPECT_EQ(r.code, 0) << r.err;
  // The output must be written to the device, not put in its place under the same name.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // Writes to /dev/full fail for lack of space. Not every system has it, so the check depends on
  // its being there.
  if (fs::exists("/dev/full")) {
    r = Run({"format", "page.dfm", "-o", "/dev/full"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "/dev/full: error: cannot write: No space left on device\n");
  }

  // The input under another name: a link, a hard link, standard input.
  fs::create_symlink("page.dfm", dir_ / "alias.dfm");
  // A hard link has a path of its own that leads to no other name, so comparing resolved paths
  // would not reveal that it is the same file.
  fs::create_hard_link(dir_ / "page.dfm", dir_ / "same.dfm");
  Write("rows.csv", "a\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The messages repeat the names as typed, such as ./page.dfm. A CSV given to --rows counts as an
  // input too, and X is not a component of the form, so the refusal comes before the table is
  // looked up.
  const Case cases[] = {
      {{"html", "page.dfm", "-o", "alias.dfm"}, "corvane: error: -o alias.dfm would overwrite the input 'page.dfm'\n"},
      {{"html", "./page.dfm", "-o", "same.dfm"}, "corvane: error: -o same.dfm would overwrite the input './page.dfm'\n"},
      {{"html", "page.dfm", "--rows", "X=rows.csv", "-o", "rows.csv"},
       "corvane: error: -o rows.csv would overwrite the input 'rows.csv'\n"},
      {{"paint", "page.dfm", "-o", "page.dfm"}, "corvane: error: -o page.dfm would overwrite the input 'page.dfm'\n"},
  };
  for (const Case& c : cases) {
    r = Run(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(Read("page.dfm"), kRawForm);
    EXPECT_EQ(Read("rows.csv"), "a\n");
  }
  // Run feeds standard input from its own .stdin file, so this command is built by hand. The shell
  // opens page.dfm and the tool gets only an open descriptor without a name, which is why the
  // message says "(standard input)".
  const std::string command =
      "cd '" + dir_.string() + "' && '" CORVANE_TOOL_PATH "' html - -o page.dfm < page.dfm 2> .stderr";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
  EXPECT_EQ(Read(".stderr"), "corvane: error: -o page.dfm would overwrite the input (standard input)\n");
  EXPECT_EQ(Read("page.dfm"), kRawForm);
}

// Several forms into a folder: outputs there from a last run are no inputs, but the first
// output that is one (here a hard link to the first form) is refused before anything is
// written, naming the first input that names the file.
TEST_F(CliTest, OutputsOfSeveralFormsAreCheckedAgainstEveryInput) {
  namespace fs = std::filesystem;
  Write("a.dfm", kRawForm);
  Write("b.dfm", kRawForm);
  fs::create_directory(dir_ / "site");
  Result r = Run({"html", "a.dfm", "b.dfm", "-o", "site/"});
  // The rest needs the outputs of this run in place, so a failure here ends the test.
  ASSERT_EQ(r.code, 0) << r.err;
  r = Run({"html", "a.dfm", "b.dfm", "-o", "site/"});
  EXPECT_EQ(r.code, 0) << r.err;
  // A hard link cannot be made over an existing name, so the output of the last run goes first.
  fs::remove(dir_ / "site" / "b.html");
  fs::create_hard_link(dir_ / "a.dfm", dir_ / "site" / "b.html");
  // a.dfm, c.dfm and site/b.html are now one file. The message has to name a.dfm, the earlier of
  // the two inputs that match.
  fs::create_hard_link(dir_ / "a.dfm", dir_ / "c.dfm");
  r = Run({"html", "a.dfm", "b.dfm", "c.dfm", "-o", "site/"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "corvane: error: -o site/b.html would overwrite the input 'a.dfm'\n");
  EXPECT_EQ(Read("a.dfm"), kRawForm);
}

// The tool's handling of SIGINT, SIGTERM and SIGHUP removes the temporary of a write in
// progress, and the program still ends as killed by the signal.
TEST_F(CliTest, ASignalWhileWritingLeavesNoTemporary) {
  Write("out.html", "old");
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // The write runs in a child of its own, because the signal has to end that process and not the
    // test program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      cli::StopCleanlyOnSignals();
      OutputFileOptions options;
      // The hook runs before the steps of the write, and raising the signal at Sync stops it
      // before "new" has taken the name out.html. Returning 0 lets the other steps go on.
      options.beforeStep = [signal](OutputFileStep step) {
        if (step == OutputFileStep::Sync) ::raise(signal);
        return 0;
      };
      WriteOutputFile((dir_ / "out.html").string(), "new", options);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the child outlived the signal, it would have left through _exit(0) and WIFSIGNALED would
    // be false.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(Read("out.html"), "old");
    // Only out.html may remain. Run is not used in this test, so there are no .std files to count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
  }
}

TEST_F(CliTest, PaletteAndPropsDescribeTheClasses) {
  Result r = Run({"palette"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("Corvane\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n  TCVStandardComponent\n"), std::string::npos);

  // The class is found without regard to case but printed in its own spelling, followed by its
  // ancestors from the nearest to the farthest. The columns are name, type with its range, and
  // default.
  r = Run({"props", "tcvstandardcomponent"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "TCVStandardComponent: TCVVisibleComponent, TCVComponent, TCustomControl, TWinControl, TControl, "
            "TComponent, TPersistent\n"
            "  Tag              integer -2147483648 to 2147483647  0\n"
            "  Left             integer -2147483648 to 2147483647  1\n"
            "  Top              integer -2147483648 to 2147483647  1\n"
            "  Width            integer -2147483648 to 2147483647  50\n"
            "  Height           integer -2147483648 to 2147483647  25\n"
            "  Cursor           integer -32768 to 32767            0\n"
            "  Hint             string                             ''\n"
            "  HelpContext      integer -2147483648 to 2147483647  0\n"
            "  OnBeforePut      event                              (none)\n"
            "  OnAfterPut       event                              (none)\n"
            "  BackGroundColor  colour                             clNone\n"
            "  HTMLBefore       string list                        ()\n"
            "  HTMLAfter        string list                        ()\n"
            "  HTMLInside       string list                        ()\n");

  // A class that does not exist gives 1, whereas `props` without a class is bad usage and gives 2.
  r = Run({"props", "TCVNothing"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "corvane: error: unknown class 'TCVNothing'\n");
}

// The examples are what a new user runs first: each reads without a message, its canonical
// form is stable and gives the same HTML.
TEST_F(CliTest, ExamplesReadCleanlyAndKeepTheirHtmlInCanonicalForm) {
  const std::string examples = CORVANE_EXAMPLES_DIR;
  for (const char* name : {"guestbook", "product", "accents"}) {
    const std::string form = examples + "/" + name + ".dfm";
    Result check = Run({"check", form});
    EXPECT_EQ(check.code, 0) << name;
    // Warnings leave the exit code at 0, so only the empty message text shows that there were
    // none.
    EXPECT_EQ(check.err, "") << name;

    Result html = Run({"html", form});
    EXPECT_EQ(html.code, 0) << name;
    EXPECT_EQ(html.out.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u) << name;
    Result canonical = Run({"format", form, "-o", "canonical.dfm"});
    EXPECT_EQ(canonical.code, 0) << name;
    // Formatting the canonical text once more must give back the same bytes.
    EXPECT_EQ(Run({"format", "canonical.dfm"}).out, Read("canonical.dfm")) << name;
    Result again = Run({"html", "canonical.dfm"});
    // Image maps take their names from a counter that each run starts again.
    EXPECT_EQ(again.out, html.out) << name;
  }
  Result product = Run({"html", examples + "/product.dfm", "--rows", "Specs=" + examples + "/product-specs.csv"});
  EXPECT_EQ(product.code, 0) << product.err;
  // The quotes around C come from the CSV and appear escaped, which shows that its rows reached
  // the page.
  EXPECT_NE(product.out.find("Alkaline &quot;C&quot; cell"), std::string::npos);
}

} // namespace
} // namespace corvane

// The tool's one voice: usage errors, input errors and warnings in one shape each, the JSON
// form, colour on a terminal, several forms in one run, and the CSV encodings.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include <corvane/fidelity/LayoutWarnings.h>

namespace corvane {
namespace {

using testing::CliTest;
using testing::Result;

// Warnings of three kinds, written out of line order by the three checks that find them: an
// unbound handler (the reader, line 9), text that looks like UTF-8 (line 5) and two
// components in the same place (the layout, lines 3 and 7).
const char kWarned[] =
    "object Main: TCVPage\n"
    "  Width = 300\n"
    "  object A: TCVStandardComponent\n"
    "    Left = 10\n"
    "    Hint = 'Caf\xC3\xA9'\n"
    "  end\n"
    "  object B: TCVStandardComponent\n"
    "    Left = 10\n"
    "    OnBeforePut = BBefore\n"
    "  end\n"
    "end\n";

TEST_F(CliTest, UsageErrorsSpeakInOneVoice) {
  Write("page.dfm", kWarned);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The commands in the order the help lists them.
  std::string commands;
  const std::string help = Run({"--help"}).out;
  for (std::size_t line = help.find("Subcommands:\n"); (line = help.find("\n  ", line)) != std::string::npos;) {
    line += 3;
    commands += (commands.empty() ? "" : ", ") + help.substr(line, help.find(' ', line) - line);
  }
  ASSERT_EQ(commands.rfind("html, check, format, palette, props, paint", 0), 0u) << commands;
  const Case cases[] = {
      {{}, "corvane: error: no command given; the commands are " + commands + " (see 'corvane --help')\n"},
      {{"bogus"}, "corvane: error: unknown command 'bogus'; the commands are " + commands + "\n"},
      {{"html"}, "corvane: error: FILE is required (see 'corvane html --help')\n"},
      {{"check", "page.dfm", "--nope"}, "corvane: error: unexpected argument --nope (see 'corvane check --help')\n"},
      {{"html", "page.dfm", "--rows", "T"}, "corvane: error: --rows expects TABLE=FILE.csv, not 'T'\n"},
      {{"html", "page.dfm", "page.dfm"}, "corvane: error: several forms need -o FOLDER for their outputs\n"},
      {{"html", "page.dfm", "--encoding", "latin-9"},
       "corvane: error: --encoding: latin-9 not in {windows-1252,utf-8} (see 'corvane html --help')\n"},
  };
  for (const Case& c : cases) {
    Result r = Run(c.args);
    EXPECT_EQ(r.code, 2) << c.message;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

TEST_F(CliTest, InputMessagesComeInLineOrderAndEveryWarningHasItsCode) {
  Write("page.dfm", kWarned);
  Result r = Run({"check", "page.dfm"});
  EXPECT_EQ(r.code, 0);
  // The layout's own words are its business; the shape, the place and the code are the tool's.
  const std::string layout = "page.dfm:3:3: warning: A (TCVStandardComponent): ";
  ASSERT_EQ(r.err.rfind(layout, 0), 0u) << r.err;
  const std::size_t second = r.err.find('\n') + 1;
  EXPECT_EQ(r.err.substr(second - 11, 11), " [overlap]\n");
  EXPECT_EQ(r.err.substr(second),
            "page.dfm:5:12: warning: quoted text looks like UTF-8 and reads as 'Caf\xC3\x83\xC2\xA9' instead of "
            "'Caf\xC3\xA9'; stored forms are single-byte text (Windows-1252) [utf8-text]\n"
            "page.dfm:9:19: warning: handler 'BBefore' of 'OnBeforePut' of TCVStandardComponent is not bound; the "
            "event stays unassigned [unbound-handler]\n");
  EXPECT_EQ(Run({"check", "--quiet", "page.dfm"}).err, "");
  EXPECT_EQ(Run({"check", "--strict", "--quiet", "page.dfm"}).code, 1);
}

TEST_F(CliTest, JsonHasOneObjectPerDiagnostic) {
  Write("page.dfm", kWarned);
  Write("bad.dfm", "object Main: TForm\n  Colour = 1\nend\n");
  Result r = Run({"check", "--format", "json", "page.dfm", "bad.dfm", "missing.dfm"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "");
  const nlohmann::json all = nlohmann::json::parse(r.out);
  ASSERT_EQ(all.size(), 5u) << r.out;
  EXPECT_EQ(all[0], (nlohmann::json{{"file", "page.dfm"},
                                    {"line", 3},
                                    {"column", 3},
                                    {"severity", "warning"},
                                    {"code", "overlap"},
                                    {"component", "A"},
                                    {"message", all[0]["message"]}}));
  EXPECT_EQ(all[1]["code"], "utf8-text");
  EXPECT_EQ(all[1]["component"], "A");
  EXPECT_NE(all[1]["message"].get<std::string>().find("'Caf\xC3\x83\xC2\xA9'"), std::string::npos);
  EXPECT_EQ(all[2]["component"], "B");
  EXPECT_EQ(all[3], (nlohmann::json{{"file", "bad.dfm"},
                                    {"line", 2},
                                    {"column", 3},
                                    {"severity", "error"},
                                    {"code", nullptr},
                                    {"component", nullptr},
                                    {"message", "unknown property 'Colour' of TForm"}}));
  EXPECT_EQ(all[4]["line"], nullptr);
  EXPECT_EQ(all[4]["message"], "cannot read: No such file or directory");

  // html keeps its standard output for the HTML.
  r = Run({"html", "--format", "json", "page.dfm"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("<!DOCTYPE", 0), 0u);
  EXPECT_EQ(nlohmann::json::parse(r.err).size(), 1u) << r.err; // the unbound handler
}

// Paths come from the system, not from a form: they are shown as they are, never taken for
// Latin-1, and JSON stays valid for a name that is no UTF-8.
TEST_F(CliTest, PathsAreShownAsTheSystemGivesThem) {
  const std::string cafe = "caf\xC3\xA9.dfm";
  Write(cafe, "object Main: TForm\n  Colour = 1\nend\n");
  EXPECT_EQ(Run({"check", cafe}).err, cafe + ":2:3: error: unknown property 'Colour' of TForm\n");
  EXPECT_EQ(nlohmann::json::parse(Run({"check", "--format", "json", cafe}).out)[0]["file"], cafe);
  EXPECT_EQ(Run({"html", cafe, "-o", cafe}).err, "corvane: error: -o " + cafe + " would overwrite the input '" + cafe + "'\n");

  // Nothing in a name acts on the terminal: no control byte, no C1 control in UTF-8 (CSI).
  Write("a\x1B[2J\xC2\x9B" "2J.dfm", "object Main: TForm\n  Colour = 1\nend\n");
  EXPECT_EQ(Run({"check", "a\x1B[2J\xC2\x9B" "2J.dfm"}).err, "a?[2J?2J.dfm:2:3: error: unknown property 'Colour' of TForm\n");

  Write("\xFF.dfm", "object Main: TForm\n  Colour = 1\nend\n");
  const Result r = Run({"check", "--format", "json", "\xFF.dfm"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(nlohmann::json::parse(r.out)[0]["file"], "\xEF\xBF\xBD.dfm") << r.out << r.err;
}

TEST_F(CliTest, MessagesAreColouredOnATerminalUnlessNoColor) {
  Write("page.dfm", kWarned);
  const std::string warning = "\033[1;35mwarning:\033[0m";
  const std::string coloured = MessagesOnATerminal({"check", "page.dfm"}, false);
  EXPECT_NE(coloured.find("\033[1mpage.dfm:9:19:\033[0m " + warning + " handler 'BBefore'"), std::string::npos)
      << coloured;
  EXPECT_EQ(MessagesOnATerminal({"check", "page.dfm"}, true).find('\033'), std::string::npos);
  EXPECT_EQ(MessagesOnATerminal({"check", "--color", "never", "page.dfm"}, false).find('\033'), std::string::npos);
  // Not on a terminal, only --color always colours.
  EXPECT_EQ(Run({"check", "page.dfm"}).err.find('\033'), std::string::npos);
  EXPECT_NE(Run({"check", "--color", "always", "page.dfm"}, "", "NO_COLOR=1").err.find(warning), std::string::npos);
}

// Every form is tried; one that fails makes the exit code 1 and stops none of the others.
TEST_F(CliTest, SeveralFormsAreEachTried) {
  Write("a.dfm", "object A: TCVStandardComponent\n  HTMLInside.Strings = ('a')\nend\n");
  Write("b.dfm", "object B: TCVStandardComponent\n  Width = 'wide'\nend\n");
  Write("c.dfm", "object C: TCVStandardComponent\n  HTMLInside.Strings = ('c')\nend\n");
  Result r = Run({"html", "a.dfm", "b.dfm", "c.dfm", "-o", "out/"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "b.dfm:2:11: error: expected a number for 'Width' of TCVStandardComponent but found a string\n");
  EXPECT_EQ(Read("out/a.html"), " a");
  EXPECT_EQ(Read("out/c.html"), " c");
  EXPECT_FALSE(Exists("out/b.html"));

  r = Run({"format", "a.dfm", "c.dfm", "-o", "out"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Read("out/a.dfm").rfind("object A: TCVStandardComponent\n  Left = 1\n", 0), 0u);
  EXPECT_TRUE(Exists("out/c.dfm"));
  r = Run({"check", "a.dfm", "b.dfm", "c.dfm"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(Run({"check", "a.dfm", "c.dfm"}).code, 0);

  Write("x.dfm", "object X: TCVStandardComponent\nend\n");
  EXPECT_EQ(Run({"html", "a.dfm", "sub/../a.dfm", "-o", "out/"}).err, "corvane: error: two forms would both write out/a.html\n");
  EXPECT_EQ(Run({"html", "a.dfm", "c.dfm", "-o", "x.dfm"}).err,
            "corvane: error: several forms need -o FOLDER, and x.dfm is no folder\n");
  EXPECT_EQ(Run({"html", "a.dfm", "-", "-o", "out/"}).err,
            "corvane: error: standard input has no name to write under in out/; give -o FILE\n");
}

TEST_F(CliTest, CsvInUtf8IsConvertedAndItsByteOrderMarkSaid) {
  Write("table.dfm",
        "object T: TCVTable\n"
        "  DisplayHeader = False\n"
        "  ColumnList = <\n"
        "    item\n"
        "    end\n"
        "    item\n"
        "    end>\n"
        "end\n");
  Write("latin1.csv", "Caf\xE9 & co,&#8377; 5\n");
  Write("utf8.csv", "Caf\xC3\xA9 & co,\xE2\x82\xB9 5\n");
  Write("marked.csv", "\xEF\xBB\xBF" "Caf\xC3\xA9 & co,\xE2\x82\xB9 5\n");
  const std::string expected = Run({"html", "table.dfm", "--raw-rows", "--rows", "T=latin1.csv"}).out;
  // Escaped, then each character outside the code page as a reference.
  Write("escaped.csv", "Caf\xE9 &amp; co,&#8377; 5\n");
  const std::string escaped = Run({"html", "table.dfm", "--raw-rows", "--rows", "T=escaped.csv"}).out;

  Result r = Run({"html", "table.dfm", "--encoding", "utf-8", "--rows", "T=utf8.csv"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, escaped);
  EXPECT_EQ(Run({"html", "table.dfm", "--encoding", "UTF-8", "--raw-rows", "--rows", "T=utf8.csv"}).out, expected);

  // A byte-order mark is never text: it makes the file UTF-8, and says so when nothing else did.
  r = Run({"html", "table.dfm", "--rows", "T=marked.csv"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, escaped);
  EXPECT_EQ(r.err, "marked.csv:1:1: warning: the file starts with a UTF-8 byte-order mark and is read as UTF-8 [utf8-csv]\n");
  r = Run({"html", "table.dfm", "--encoding", "utf-8", "--rows", "T=marked.csv"});
  EXPECT_EQ(r.out, escaped);
  EXPECT_EQ(r.err, "");
  r = Run({"html", "table.dfm", "--encoding", "windows-1252", "--rows", "T=marked.csv"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "marked.csv:1:1: error: the file starts with a UTF-8 byte-order mark, but --encoding says windows-1252\n");
}

TEST_F(CliTest, HelpListsEachCommandsExitCodesAndWhereTheDocsAre) {
  for (const char* command : {"html", "check", "format", "palette", "props", "paint", "fidelity"}) {
    Result r = Run({command, "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("Exit codes: 0 success (warnings may have been shown), 1 bad input, 2 bad usage"),
              std::string::npos)
        << command;
  }
  EXPECT_NE(Run({"fidelity", "--help"}).out.find("3 a component drifts more than the tolerance."), std::string::npos);
  const std::string help = Run({"--help"}).out;
  EXPECT_NE(help.find("docs/CLI.md"), std::string::npos);
  EXPECT_TRUE(help.ends_with("format docs/FORMAT.md, in the source tree.\n")) << help;
}

// The manual lists every code a layout warning can end in, as the tool writes it.
TEST(Manual, NamesEveryLayoutWarningCode) {
  std::ifstream in(CORVANE_SOURCE_DIR "/docs/CLI.md", std::ios::binary);
  const std::string manual{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(manual.empty());
  for (int kind = 0; kind <= static_cast<int>(LayoutWarningKind::TextSize); ++kind) {
    const std::string code(LayoutWarningCode(static_cast<LayoutWarningKind>(kind)));
    EXPECT_NE(manual.find("`" + code + "`"), std::string::npos) << code;
  }
}

} // namespace
} // namespace corvane

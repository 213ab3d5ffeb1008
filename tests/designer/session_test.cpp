/*
 * Runs DesignSession through the work of a form designer and checks what each command leaves
 * behind. Most tests open a form in a temporary folder, issue commands on component ids, and
 * compare the form text, the ids in tree order, the revision and the painted surface before and
 * after, and again after undo and redo. Others follow the file side: saving, changes on disk, the
 * recovery file, modes and links. The rest check property rows, the change log a browser polls,
 * and the HTML. Ids are looked up by name before commands rename or delete their components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <cerrno>

#include <sys/stat.h>

#include <corvane/containers/CVPage.h>
#include <corvane/designer/DesignSession.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include "designer_support.h"

namespace corvane {
namespace {

using testing::FileExists;
using testing::ReadFile;
using testing::TempFolder;
using testing::WriteFile;

// Two forms compared without printing them whole: the first line that differs.
::testing::AssertionResult SameForm(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  int line = 1;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
    if (actual[at++] == '\n') ++line;
  // The search backwards starts one before the difference, so a newline that is itself the
  // differing character does not count as the start of its own line. Offset 0 has nothing before
  // it and is handled apart.
  auto lineAt = [&](const std::string& text) {
    const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = start == std::string::npos || at == 0 ? 0 : start + 1;
    // On a last line without a newline, find gives npos and the count becomes huge, which substr
    // cuts to the end of the text. The start is at most the text's size, so substr does not throw.
    return text.substr(from, text.find('\n', from) - from);
  };
  return ::testing::AssertionFailure() << "line " << line << " is '" << lineAt(actual) << "', expected '"
                                       << lineAt(expected) << "'";
}

// Fixture that gives each test its own folder, together with the lookups by which tests turn names
// into ids and a tree into comparable text.
class SessionTest : public ::testing::Test {
protected:
  // Writes the guest book form afresh before opening it, so a second call in one test would put
  // the starting bytes back on disk. Callers own the returned session.
  std::unique_ptr<DesignSession> OpenGuestBook(DesignSessionOptions options = {}) {
    WriteFile(folder.File("guestbook.dfm"), testing::GuestBookForm());
    return DesignSession::Open(folder.File("guestbook.dfm"), std::move(options));
  }

  // Tries the ids from 1 upwards and gives the lowest one whose component has the name, or 0 if
  // there is none. Ids without a component are skipped, so gaps left by deletes do no harm. After
  // a rename only the new name finds the component.
  static ComponentId Named(const DesignSession& session, const std::string& name) {
    for (ComponentId id = 1; id < 100000; ++id)
      if (const TComponent* c = session.Find(id); c != nullptr && SameText(c->Name(), name)) return id;
    return 0;
  }

  // Every component as "id:name" in tree order.
  static std::string Ids(DesignSession& session) {
    // Holds ids as well as names, so a component recreated under the same name but with another id
    // makes two of these texts differ. The form text alone would not show that.
    std::string text;
    for (ComponentId id : session.Order()) text += std::to_string(id) + ":" + session.Find(id)->Name() + " ";
    return text;
  }

  // A fixture member outlives the test body, so the sessions the tests hold as locals are gone
  // before the folder is.
  TempFolder folder;
};

TEST_F(SessionTest, ANewFormHoldsOnePageAndIsWrittenOnlyOnSave) {
  const std::string path = folder.File("new.dfm");
  auto session = DesignSession::Open(path);
  // Opening a path that has no file must not create one; the first write comes from the Save
  // further down.
  EXPECT_FALSE(FileExists(path));
  EXPECT_FALSE(session->Modified());
  // Without a revision to start from, the answer describes the whole form: the host window first,
  // then the page inside it.
  const DesignChanges state = session->ChangesSince(std::nullopt);
  ASSERT_EQ(state.nodes.size(), 2u);
  EXPECT_EQ(state.nodes[0].className, "TForm");
  EXPECT_EQ(state.nodes[1].className, "TCVPage");
  EXPECT_EQ(state.nodes[1].parent, state.nodes[0].id);

  // Placed into the deepest control under the point that accepts controls, named by class.
  const ComponentId first = session->Place("TCVString", {40, 30});
  const ComponentId second = session->Place("TCVString", {40, 60}, TSize{90, 22});
  EXPECT_EQ(session->Node(first)->name, "CVString1");
  EXPECT_EQ(session->Node(second)->name, "CVString2");
  EXPECT_EQ(session->Node(first)->parent, state.nodes[1].id);
  EXPECT_EQ(session->Node(second)->width, 90);
  EXPECT_EQ(session->Node(first)->width, 70); // the class's own size
  // On a text block, which holds nothing: into the page under it.
  const ComponentId third = session->Place("TCVString", {45, 35});
  EXPECT_EQ(session->Node(third)->parent, state.nodes[1].id);
  EXPECT_EQ(session->Node(third)->name, "CVString3");
  session->Save();
  EXPECT_TRUE(SameForm(ReadFile(path), session->FormText()));
  EXPECT_TRUE(testing::SurfaceEqualsFreshPaint(*session));
}

// A new name takes the first number not taken without regard to case, by the host window
// too; a number written otherwise ("04") takes none. Pasted copies whose names are taken
// take the free numbers in order.
TEST_F(SessionTest, NewComponentsTakeTheFirstFreeNumberOfTheirClass) {
  auto session = DesignSession::Open(folder.File("names.dfm"));
  DesignSession& s = *session;
  // The first id in tree order is the host window, which has a name too and so can take a number
  // away from new components.
  const ComponentId window = s.Order().front();
  auto place = [&] { return s.Node(s.Place("TCVString", {40, 30}))->name; };
  EXPECT_EQ(place(), "CVString1");
  EXPECT_EQ(place(), "CVString2");
  // This frees number 2 and takes number 3 in other letters, so the next names are 2 and then 4.
  s.Rename(Named(s, "CVString2"), "CVSTRING3");
  EXPECT_EQ(place(), "CVString2");
  s.Rename(window, "cvString5");
  EXPECT_EQ(place(), "CVString4");
  // Numbers 1 to 4 belong to text blocks and 5 to the window, which leaves 6. The id is kept so
  // that the block can be deleted below.
  const ComponentId sixth = s.Place("TCVString", {40, 30});
  EXPECT_EQ(s.Node(sixth)->name, "CVString6");
  s.Rename(Named(s, "CVString4"), "CVString04");
  EXPECT_EQ(place(), "CVString4");
  // Deleting it frees 6 while 1 to 5 stay taken. The copies of CVString1 and CVString2 therefore
  // become 6 and 7, in the order of the copy.
  s.Delete({sixth});
  const std::vector<ComponentId> pasted = s.Paste(s.Copy({Named(s, "CVString1"), Named(s, "CVString2")}));
  ASSERT_EQ(pasted.size(), 2u);
  EXPECT_EQ(s.Node(pasted[0])->name, "CVString6");
  EXPECT_EQ(s.Node(pasted[1])->name, "CVString7");
}

TEST_F(SessionTest, EachCommandAndItsUndo) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const ComponentId page = Named(s, "GuestBook");
  const ComponentId entry = Named(s, "Entry");
  const ComponentId title = Named(s, "Title");
  ASSERT_NE(entry, 0u);
  // The guest book gets a table before the cases run, because the collection cases need one with a
  // ColumnList. It is part of the starting form and is not undone by the loop.
  const ComponentId table = s.Place("TCVTable", {30, 520 - 40});
  s.SetProperty({table}, "Height", std::int64_t{30});

  struct Case {
    const char* what;
    std::function<void()> run;
  };
  // Captured by reference and filled only after the list of cases is built; the paste case reads
  // it when it runs.
  std::string copied;
  // Each case starts from the same form, since the loop undoes it at the end. That is why "edit a
  // column" adds its own column before setting ColumnList[0]: the one from the case before it is
  // gone again. Its run is thus two commands and needs two undos.
  const std::vector<Case> cases = {
      {"place", [&] { s.Place("TCVSubmitButton", {300, 300}); }},
      {"move two", [&] { s.Move({{title, 30, 12, 500, 40}, {entry, 22, 70, 560, 430}}); }},
      {"move into the form", [&] { s.Move({{title, 5, 5, 100, 20}}, entry); }},
      {"delete what it holds", [&] { s.Delete({entry}); }},
      {"order", [&] { s.Order(title, 1); }},
      {"rename", [&] { s.Rename(title, "Heading"); }},
      {"set a nested property of two", [&] { s.SetProperty({title, Named(s, "NameLabel")}, "Font.Size", std::int64_t{2}); }},
      {"set a string list", [&] { s.SetProperty({title}, "Text", std::vector<std::string>{"one", "caf\xE9"}); }},
      {"set an enumeration", [&] { s.SetProperty({entry}, "Method", std::string("Get")); }},
      {"set a colour", [&] { s.SetProperty({entry}, "BackGroundColor", std::string("#FF8000")); }},
      {"set a handler name", [&] { s.SetProperty({title}, "OnBeforePut", std::string("TitleBeforePut")); }},
      {"reset", [&] { s.ResetProperty({title}, "Font.Color"); }},
      {"add a column", [&] { s.EditCollection(table, "ColumnList", CollectionEdit::Add); }},
      {"edit a column", [&] {
         s.EditCollection(table, "ColumnList", CollectionEdit::Add);
         s.SetProperty({table}, "ColumnList[0].Header", std::string("Name"));
       }},
      {"paste", [&] { s.Paste(copied, page, TPoint{200, 200}); }},
      {"duplicate", [&] { s.Duplicate({title, entry}); }},
  };
  copied = s.Copy({title, Named(s, "NameLabel")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Text, ids and revision are taken before the command; the first two are what undo must bring
    // back, while the revision must have grown.
    const std::string before = s.FormText();
    const std::string ids = Ids(s);
    const std::uint64_t revision = s.Revision();
    c.run();
    const std::string after = s.FormText();
    const std::string idsAfter = Ids(s);
    EXPECT_FALSE(after == before);
    EXPECT_GT(s.Revision(), revision);
    // Undoes until the text is the old one rather than a fixed number of times, as a case may hold
    // more than one command. If the history runs out first, the comparison below fails.
    while (s.Revision() > revision && s.Undo()) {
      if (s.FormText() == before) break;
    }
    EXPECT_TRUE(SameForm(s.FormText(), before));
    EXPECT_EQ(Ids(s), ids); // an undone delete brings back the same ids
    // The redo mirrors this and stops at the text after the case or when there is nothing left to
    // redo.
    while (s.FormText() != after && s.Redo()) {
    }
    EXPECT_TRUE(SameForm(s.FormText(), after));
    EXPECT_EQ(Ids(s), idsAfter);
    // The surface was repainted through the run, the undos and the redos, and must still match a
    // full paint of the form as it now stands.
    std::string why;
    EXPECT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
    while (s.FormText() != before) ASSERT_TRUE(s.Undo());
  }
}

// A page with three panels, 30 text blocks on the page and 8 in each of the first two panels.
std::string ManyComponentsForm() {
  // The form is built as live components and returned as text. The window owns the components,
  // whatever their visual parent is, so they go with it when the function returns.
  TForm window;
  window.SetName("Window");
  window.SetBounds(0, 0, 620, 420);
  // The rectangle is used as left, top, width and height: its Right and Bottom go to SetBounds as
  // sizes, not as edges.
  auto add = [&](const char* kind, TWinControl& parent, const std::string& name, TRect r) {
    auto* control = static_cast<TControl*>(window.InsertComponent(CreateComponentByName(kind)));
    control->SetName(name);
    control->SetParent(&parent);
    control->SetBounds(r.Left, r.Top, r.Right, r.Bottom);
    return control;
  };
  auto* page = static_cast<TWinControl*>(add("TCVPage", window, "Page", {0, 0, 620, 420}));
  std::vector<TWinControl*> panels;
  for (int p = 0; p < 3; ++p)
    panels.push_back(static_cast<TWinControl*>(add("TCVPanel", *page, "P" + std::to_string(p + 1), {10 + p * 200, 200, 180, 150})));
  // Ten blocks to a row, 55 pixels apart and 50 wide: S29 lies at 505, 90 and ends at 120, above
  // the panels that start at 200. In a panel four fit a row, so the eighth lies at 131, 45, inside
  // the 180 by 150 panel.
  for (int i = 0; i < 30; ++i) add("TCVString", *page, "S" + std::to_string(i), {10 + (i % 10) * 55, 10 + (i / 10) * 40, 50, 30});
  for (int p = 0; p < 2; ++p)
    for (int i = 0; i < 8; ++i)
      add("TCVString", *panels[static_cast<std::size_t>(p)], "P" + std::to_string(p + 1) + "S" + std::to_string(i),
          {5 + (i % 4) * 42, 5 + (i / 4) * 40, 38, 30});
  return WriteForm(window);
}

// A command over many components in several parents gives the tree and ids that the same
// command one component at a time gives; undone and redone it gives back exactly the tree and
// ids before and after it.
TEST_F(SessionTest, CommandsOverManyComponentsMatchThemOneAtATime) {
  WriteFile(folder.File("many.dfm"), ManyComponentsForm());
  // Two sessions on the same file: one runs each command over the whole list, the other one
  // component at a time. Ids looked up in the first are used in both, so the two must number the
  // components alike.
  auto batch = DesignSession::Open(folder.File("many.dfm"));
  auto single = DesignSession::Open(folder.File("many.dfm"));
  DesignSession& s = *batch;
  auto ids = [&](std::initializer_list<const char*> names, std::string prefix = "") {
    std::vector<ComponentId> list;
    for (const char* name : names) list.push_back(Named(s, prefix + name));
    return list;
  };
  // A component's place depends only on its index in the list, so both ways of moving give the
  // same bounds. Index 5 gives left 47 and top 45; from index 12 on the places repeat.
  auto items = [&](const std::vector<ComponentId>& list) {
    std::vector<MoveItem> moves;
    for (std::size_t i = 0; i < list.size(); ++i)
      moves.push_back({list[i], 5 + static_cast<int>(i % 4) * 42, 5 + static_cast<int>(i / 4 % 3) * 40, 38, 30});
    return moves;
  };
  struct Case {
    const char* what;
    std::function<void(DesignSession&)> all;
    std::function<void(DesignSession&)> oneByOne;
  };
  // Mixes blocks of the page and of two panels out of tree order, so a wrong order among the new
  // siblings shows in the text. S0 comes at index 2 and again at index 9, so it ends at 47, 85
  // rather than at 89, 5.
  std::vector<ComponentId> intoP3 = ids({"S27", "P1S1", "S0", "S3", "P2S0", "S12", "P1S6", "S29", "S15"});
  intoP3.push_back(Named(s, "S0")); // given twice: the second time it only moves within the panel
  // By the time this is used, S3, S29 and P2S0 lie in P3 after the first case, while P1S5 and P1S0
  // are still in P1. The move thus gathers children from two parents.
  const std::vector<ComponentId> back = ids({"P1S5", "S3", "P1S0", "S29", "P2S0"});
  // Holds both the panel P2 and its child P2S3, so the delete meets a component that already goes
  // with its parent. S27 lies in P3 by then.
  const std::vector<ComponentId> doomed = ids({"S28", "S2", "P1S2", "P2", "P2S3", "S5", "P1S7", "S8", "S27"});
  // None of these is moved or deleted by the earlier cases, so they still exist when the duplicate
  // and paste cases need them.
  const std::vector<ComponentId> copied = ids({"S1", "P1S3", "S4", "S26", "P1S4", "S6"});
  const ComponentId page = Named(s, "Page");
  const ComponentId p3 = Named(s, "P3");
  // The cases build on each other in this order. Where one goes component by component it walks a
  // copy of the tree order, because the command changes the tree under the loop; the copies a
  // duplicate adds are therefore not visited. The paste case is the same command on both sides and
  // mainly checks undo and redo.
  const std::vector<Case> cases = {
      {"into a panel", [&](DesignSession& d) { d.Move(items(intoP3), p3); },
       [&](DesignSession& d) { for (const MoveItem& item : items(intoP3)) d.Move({item}, p3); }},
      {"back onto the page", [&](DesignSession& d) { d.Move(items(back), page); },
       [&](DesignSession& d) { for (const MoveItem& item : items(back)) d.Move({item}, page); }},
      {"delete", [&](DesignSession& d) { d.Delete(doomed); },
       [&](DesignSession& d) {
         // In tree order; what lies inside a deleted component is gone with it.
         for (ComponentId id : std::vector<ComponentId>(d.Order()))
           if (std::find(doomed.begin(), doomed.end(), id) != doomed.end() && d.Find(id) != nullptr) d.Delete({id});
       }},
      {"duplicate", [&](DesignSession& d) { d.Duplicate(copied); },
       [&](DesignSession& d) {
         for (ComponentId id : std::vector<ComponentId>(d.Order()))
           if (std::find(copied.begin(), copied.end(), id) != copied.end()) d.Duplicate({id});
       }},
      {"paste", [&](DesignSession& d) { d.Paste(d.Copy(copied), page); }, [&](DesignSession& d) { d.Paste(d.Copy(copied), page); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = s.FormText();
    const std::string idsBefore = Ids(s);
    // The second session only goes forward. The first is undone and redone below, and has to end
    // at the same tree for the next case to start equal.
    c.all(s);
    c.oneByOne(*single);
    const std::string after = s.FormText();
    EXPECT_FALSE(after == before);
    EXPECT_TRUE(SameForm(after, single->FormText()));
    EXPECT_EQ(Ids(s), Ids(*single));
    // A single undo must take back the whole list, however many components and parents it touched.
    ASSERT_TRUE(s.Undo());
    EXPECT_TRUE(SameForm(s.FormText(), before));
    EXPECT_EQ(Ids(s), idsBefore);
    std::string why;
    EXPECT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
    ASSERT_TRUE(s.Redo());
    EXPECT_TRUE(SameForm(s.FormText(), after));
    EXPECT_EQ(Ids(s), Ids(*single));
    EXPECT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
  }
}

// A delete whose components' parents take turns: its undo puts children back into one parent
// in several runs, and each must count the ones the runs before it put back.
TEST_F(SessionTest, AnUndoneDeleteAcrossPanelsTakingTurnsRestoresTheBytes) {
  WriteFile(folder.File("many.dfm"), ManyComponentsForm());
  auto session = DesignSession::Open(folder.File("many.dfm"));
  DesignSession& s = *session;
  // Takes four blocks from the page and three from each of two panels, leaving siblings between
  // them. P1S3, for example, belongs at index 3 of its panel, but at index 2 as long as P1S1 is
  // not back, so a miscounted run changes the order and with it the text.
  std::vector<ComponentId> doomed;
  for (const char* name : {"P1S1", "P2S0", "S3", "P1S3", "P2S2", "S9", "P1S5", "S11", "P2S4", "S0"})
    doomed.push_back(Named(s, name));
  const std::string before = s.FormText();
  const std::string ids = Ids(s);
  s.Delete(doomed);
  const std::string after = s.FormText();
  ASSERT_TRUE(s.Undo());
  EXPECT_TRUE(SameForm(s.FormText(), before));
  EXPECT_EQ(Ids(s), ids);
  ASSERT_TRUE(s.Redo());
  EXPECT_TRUE(SameForm(s.FormText(), after));
  std::string why;
  EXPECT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
}

TEST_F(SessionTest, ARefusalChangesNothing) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const ComponentId title = Named(s, "Title");
  const ComponentId entry = Named(s, "Entry");
  // The image is placed before the text and revision are taken, so it belongs to the state the
  // refusals must leave alone. Placing at 310, 110 later hits it.
  const ComponentId image = s.Place("TCVImage", {300, 100});
  const std::string before = s.FormText();
  const std::uint64_t revision = s.Revision();
  struct Case {
    std::function<void()> run;
    std::string message;
  };
  // Some cases pair a component that could be changed with one that cannot, such as moving Entry
  // and Title together into Entry; the first must not be changed either. In the last, 20000 x 560
  // is 11200000 pixels, under the limit for the whole, so it is the side above 16384 that refuses
  // it.
  const std::vector<Case> cases = {
      {[&] { s.Place("TCVString", {310, 110}); }, "Only imagemaps can be put on images"},
      {[&] { s.Move({{title, 1, 1, 10, 10}}, image); }, "Only imagemaps can be put on images"},
      {[&] { s.Move({{title, 1, 1, 10, 10}}, Named(s, "NameField")); }, "Cannot place component in a non-container"},
      {[&] { s.Move({{entry, 1, 1, 10, 10}, {title, 2, 2, 5, 5}}, entry); }, "A control cannot be placed inside itself"},
      {[&] { s.Rename(title, "entry"); }, "a component named 'entry' already exists"},
      {[&] { s.Rename(title, "2nd"); }, "'2nd' is no valid component name"},
      {[&] { s.SetProperty({title}, "Cursor", std::int64_t{40000}); }, "40000 is out of range for 'Cursor' (-32768 to 32767)"},
      {[&] { s.SetProperty({title, entry}, "Width", std::string("wide")); }, "'Width' takes a whole number"},
      {[&] { s.SetProperty({entry}, "Method", std::string("Put")); }, "'Method' takes one of Post, Get"},
      {[&] { s.SetProperty({title}, "OnBeforePut", std::string("not a name")); },
       "'not a name' is no valid handler name for 'OnBeforePut'"},
      {[&] { s.Delete({s.IdOf(s.Root())}); }, "the host window cannot be deleted"},
      {[&] { s.Paste("object X: TCVString\n  Nope = 1\nend\n", entry); },
       "clipboard:2:3: error: unknown property 'Nope' of TCVString"},
      {[&] { s.Order(title, 99); }, "index 99 is outside 0 to 1"},
      {[&] { s.SetProperty({s.IdOf(s.Root())}, "Width", std::int64_t{20000}); },
       "A picture of 20000 x 560 pixels cannot be made; it must be 1 to 16384 pixels on a side and 67108864 in all"},
  };
  // Reaching the line after run means the command was accepted, which is a failure. The message is
  // compared whole, and both text and revision must be as before, so a command that changed
  // something and took it back with new revisions fails too.
  for (const Case& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.message;
    } catch (const EDesignRefused& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    EXPECT_TRUE(SameForm(s.FormText(), before)) << c.message;
    EXPECT_EQ(s.Revision(), revision) << c.message;
  }
  // An unknown property, id or class raises another exception than a refused command does, so
  // callers can tell the two apart.
  EXPECT_THROW(s.SetProperty({title}, "Colour", std::string("clRed")), EDesignNotFound);
  EXPECT_THROW(s.Move({{12345, 1, 1, 1, 1}}), EDesignNotFound);
  EXPECT_THROW(s.Place("TNothing", {1, 1}), EDesignNotFound);
  EXPECT_TRUE(SameForm(s.FormText(), before));
}

TEST_F(SessionTest, MovesOfOneGestureAreOneStep) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const ComponentId title = Named(s, "Title");
  const std::string before = s.FormText();
  // Nine moves, left 21 to 29, share one key and become one step; the next key starts another. The
  // first undo therefore gives 29, not 40 or 28, and the second the original form.
  for (int x = 21; x < 30; ++x) s.Move({{title, x, 10, 560, 40}}, 0, "drag-1");
  s.Move({{title, 40, 10, 560, 40}}, 0, "drag-2");
  EXPECT_EQ(s.Node(title)->left, 40);
  ASSERT_TRUE(s.Undo());
  EXPECT_EQ(s.Node(title)->left, 29);
  ASSERT_TRUE(s.Undo());
  EXPECT_TRUE(SameForm(s.FormText(), before));
  EXPECT_FALSE(s.CanUndo());
}

TEST_F(SessionTest, PropertyRowsWithDefaultsAndShares) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const ComponentId title = Named(s, "Title");
  const ComponentId intro = Named(s, "NameLabel");
  // The pointer it returns points into the vector it was given. Once rows is assigned again an
  // earlier result is no longer valid, so the tests below look the row up anew.
  auto find = [](const std::vector<PropertyRow>& rows, const std::string& path) -> const PropertyRow* {
    for (const PropertyRow& row : rows)
      if (row.path == path) return &row;
    return nullptr;
  };
  std::vector<PropertyRow> rows = s.Properties({title});
  ASSERT_NE(find(rows, "Font"), nullptr);
  const PropertyRow* size = find(rows, "Font.Size");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(std::get<std::int64_t>(size->value), 5);
  EXPECT_FALSE(size->isDefault);
  s.ResetProperty({title}, "Font.Size");
  rows = s.Properties({title});
  EXPECT_TRUE(find(rows, "Font.Size")->isDefault);

  rows = s.Properties({title, intro});
  ASSERT_NE(find(rows, "Font.Color"), nullptr);
  // With two components chosen a row stands for both, and it is marked mixed where their values
  // differ.
  EXPECT_TRUE(find(rows, "Left")->mixed);
  // A form and a text block share only what both classes publish.
  rows = s.Properties({title, Named(s, "Entry")});
  EXPECT_EQ(find(rows, "Text"), nullptr);
  EXPECT_NE(find(rows, "Left"), nullptr);
}

TEST_F(SessionTest, SaveIsAtomicAndNoticesAChangeOnDisk) {
  // The hook refers to this local, so changing it later steers the session that is already open.
  // It is declared before the session and so outlives it. A value other than 0 makes the rename
  // step fail with that error number; 0 lets the step go on.
  int failWith = 0;
  DesignSessionOptions options;
  options.output.beforeStep = [&](OutputFileStep step) { return step == OutputFileStep::Rename ? failWith : 0; };
  auto session = OpenGuestBook(options);
  DesignSession& s = *session;
  const std::string path = folder.File("guestbook.dfm");
  const std::string original = ReadFile(path);
  s.Rename(Named(s, "Title"), "Heading");
  failWith = ENOSPC;
  try {
    s.Save();
    ADD_FAILURE();
  } catch (const EDesignWriteFailed& e) {
    EXPECT_NE(e.Message().find("No space left on device"), std::string::npos) << e.Message();
  }
  // The failure comes at the rename, so the old file must still be there byte for byte, and the
  // session must still count as modified so that the save can be tried again.
  EXPECT_TRUE(SameForm(ReadFile(path), original));
  EXPECT_TRUE(s.Modified());
  failWith = 0;
  s.Save();
  EXPECT_TRUE(SameForm(ReadFile(path), s.FormText()));
  EXPECT_FALSE(s.Modified());

  // The original bytes differ from what the session last saved, which had the title renamed, so
  // this counts as a change from outside. A plain save must refuse and leave the file alone;
  // Save(true) writes over it.
  WriteFile(path, original); // someone else writes the file
  s.Rename(Named(s, "Heading"), "Title2");
  EXPECT_THROW(s.Save(), EChangedOnDisk);
  EXPECT_TRUE(SameForm(ReadFile(path), original));
  s.Save(true);
  EXPECT_TRUE(SameForm(ReadFile(path), s.FormText()));
}

TEST_F(SessionTest, SavesKeepTheModeAndLinksAndTheRecoveryFileTakesTheFormsMode) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const std::string path = folder.File("guestbook.dfm");
  ::chmod(path.c_str(), 0640);
  s.Rename(Named(s, "Title"), "Heading");
  s.Save();
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the bits for the file type and keeps the permission bits together with
  // set-user-ID, set-group-ID and sticky. A save puts a new file in place by a rename, so the mode
  // has to be carried over.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  s.Rename(Named(s, "Heading"), "Heading1");
  s.WriteRecovery();
  ASSERT_EQ(::stat(s.RecoveryPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Puts the name Heading1 on disk, which the session opened through the link looks for.
  s.Save();

  // Through a link: the link stays, its target gets the bytes.
  const std::string link = folder.File("linked.dfm");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  auto linked = DesignSession::Open(link);
  linked->Rename(Named(*linked, "Heading1"), "Heading2");
  linked->Save();
  // lstat looks at the link itself, where stat would follow it to the form. A save that renamed
  // over the link would leave a plain file here.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(SameForm(ReadFile(path), linked->FormText()));
}

TEST_F(SessionTest, TheRecoveryFileKeepsUnsavedWorkAndIsOfferedNextTime) {
  const std::string path = folder.File("guestbook.dfm");
  const std::string recovery = folder.File(".guestbook.dfm.recovery");
  std::string changed;
  {
    // The inner block ends this session with its change unsaved, as when the designer is closed
    // without saving; only the recovery file carries the rename on to the next session.
    auto session = OpenGuestBook();
    EXPECT_EQ(session->RecoveryPath(), recovery);
    session->WriteRecovery();
    EXPECT_FALSE(FileExists(recovery)); // nothing unsaved
    session->Rename(Named(*session, "Title"), "Heading");
    session->WriteRecovery();
    changed = session->FormText();
    EXPECT_TRUE(SameForm(ReadFile(recovery), changed));
    // Undoing to the saved form leaves nothing to recover, so the next WriteRecovery removes the
    // file instead of writing it.
    session->Undo();
    session->WriteRecovery();
    EXPECT_FALSE(FileExists(recovery)); // back to the saved form
    session->Redo();
    session->WriteRecovery();
    EXPECT_TRUE(FileExists(recovery));
  }
  auto next = DesignSession::Open(path);
  ASSERT_TRUE(next->Recovery().has_value());
  EXPECT_FALSE(next->Recovery()->savedAt.empty());
  // While the offer waits, the offered file is never overwritten.
  next->Rename(Named(*next, "NameLabel"), "Lead");
  next->WriteRecovery();
  EXPECT_TRUE(SameForm(ReadFile(recovery), changed));
  // Restoring replaces the form, including the rename to Lead made while the offer waited, and is
  // itself a step that can be undone and redone.
  next->RestoreRecovery();
  EXPECT_TRUE(SameForm(next->FormText(), changed));
  EXPECT_FALSE(next->Recovery().has_value());
  next->Undo();
  EXPECT_FALSE(next->FormText() == changed);
  next->Redo();
  // Once the restored form is saved, the recovery file has nothing more to keep and goes away.
  next->Save();
  EXPECT_FALSE(FileExists(recovery));
  EXPECT_TRUE(SameForm(ReadFile(path), changed));

  // A recovery file that cannot be read does not stop the form from being opened. Restoring it is
  // refused, but it can still be discarded.
  WriteFile(recovery, "not a form");
  auto third = DesignSession::Open(path);
  EXPECT_THROW(third->RestoreRecovery(), EDesignRefused);
  third->DiscardRecovery();
  EXPECT_FALSE(FileExists(recovery));
}

TEST_F(SessionTest, TheChangeLogGivesWhatChangedAfterARevision) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const DesignChanges first = s.ChangesSince(std::nullopt);
  EXPECT_TRUE(first.full);
  EXPECT_EQ(first.tiles.size(), static_cast<std::size_t>(first.columns * first.rows));
  // Taken before the move and used for several polls below, so each answer covers what happened
  // since then, not just the last command.
  const std::uint64_t r = s.Revision();
  const ComponentId title = Named(s, "Title");
  s.Move({{title, 30, 10, 560, 40}});
  DesignChanges moved = s.ChangesSince(r);
  EXPECT_FALSE(moved.full);
  ASSERT_EQ(moved.nodes.size(), 1u);
  EXPECT_EQ(moved.nodes[0].id, title);
  EXPECT_FALSE(moved.tiles.empty());
  EXPECT_LT(moved.tiles.size(), first.tiles.size());
  s.Delete({title});
  // The title was moved and then deleted since that revision; it is reported as removed. After the
  // undo it exists again under the same id, so the same question no longer names it.
  DesignChanges deleted = s.ChangesSince(r);
  EXPECT_EQ(deleted.removed, std::vector<ComponentId>{title});
  s.Undo();
  EXPECT_TRUE(s.ChangesSince(r).removed.empty());
  // A revision the session has not reached yet cannot be answered with differences, so everything
  // is sent.
  EXPECT_TRUE(s.ChangesSince(s.Revision() + 5).full);
  // A change that paints the same pixels sends no tile.
  const std::uint64_t now = s.Revision();
  s.SetProperty({title}, "Tag", std::int64_t{7});
  EXPECT_TRUE(s.ChangesSince(now).tiles.empty());
}

// Pasting 100 blocks and undoing it, again and again: every round takes away 100 components
// the browser was told of, never to come back.
TEST_F(SessionTest, TheChangeLogStaysWithinTheTreeOverALongSession) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  // A hundred squares of 20 pixels on a grid of 22, ten to a row: B57 lies at left 154 and top
  // 110.
  std::string blocks;
  for (int i = 0; i < 100; ++i)
    blocks += "object B" + std::to_string(i) + ": TCVStandardComponent\n  Left = " + std::to_string(i % 10 * 22) +
              "\n  Top = " + std::to_string(i / 10 * 22) + "\n  Width = 20\n  Height = 20\nend\n";
  const std::uint64_t start = s.Revision();
  // Measured on the tree without the pasted blocks, to which each undo returns. The 30 rounds take
  // away 3000 ids, and the log must not grow with that number.
  const std::size_t bound = 2 * (s.Order().size() + DesignSession::kRemovalsBeyondTree);
  std::uint64_t beforeLast = 0;
  std::vector<ComponentId> last;
  for (int round = 0; round < 30; ++round) {
    beforeLast = s.Revision();
    last = s.Paste(blocks);
    ASSERT_EQ(last.size(), 100u);
    ASSERT_TRUE(s.Undo());
    EXPECT_LE(s.Removals().Size(), bound);
  }
  // A poll older than what the log keeps gets everything; a recent one exactly what went.
  EXPECT_TRUE(s.ChangesSince(start).full);
  const DesignChanges recent = s.ChangesSince(beforeLast);
  EXPECT_FALSE(recent.full);
  // The removed ids are compared in ascending order, while Paste gives them in its own order.
  std::sort(last.begin(), last.end());
  EXPECT_EQ(recent.removed, last);
  // The paste is one command and one revision, so adding 1 gives the state in which the blocks
  // were shown.
  const DesignChanges undone = s.ChangesSince(beforeLast + 1); // after the paste, before its undo
  EXPECT_FALSE(undone.full);
  EXPECT_EQ(undone.removed, last);
  // Brought back by a redo, they are components again and no longer removed.
  ASSERT_TRUE(s.Redo());
  const DesignChanges redone = s.ChangesSince(beforeLast + 1);
  EXPECT_TRUE(redone.removed.empty());
  // A redo brings the blocks back under their old ids, so each id from the last paste must be
  // among the nodes sent.
  std::set<ComponentId> shown;
  for (const DesignNode& node : redone.nodes) shown.insert(node.id);
  for (ComponentId id : last) EXPECT_EQ(shown.count(id), 1u) << id;
}

TEST_F(SessionTest, TheHtmlIsWhatTheToolWritesInBothProfiles) {
  // An image map names its map by a counter of the process: each answer starts it afresh.
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  // The image comes first because the map is then dropped onto it, at 310, 110, and gives the page
  // output that uses the counter.
  s.Place("TCVImage", {300, 100});
  s.Place("TCVImageMap", {310, 110});
  const ComponentId page = Named(s, "GuestBook");
  for (const char* profile : {"default", "fidelity"}) {
    SCOPED_TRACE(profile);
    // What `corvane html --profile P` does: a tree read afresh, the profile on its page.
    std::unique_ptr<TComponent> fresh = ReadForm(s.FormText()).root;
    auto* freshPage = dynamic_cast<TCVPage*>(fresh->FindComponent("GuestBook"));
    ASSERT_NE(freshPage, nullptr);
    freshPage->SetOutputProfile(std::string_view(profile) == "fidelity" ? TCVOutputProfile::opFidelity
                                                                        : TCVOutputProfile::opDefault);
    // The counter has to start afresh before the expected text is written, or the map's name would
    // depend on the HTML written earlier in the process.
    ResetUniqueIDs();
    std::string expected;
    freshPage->put(expected);
    EXPECT_EQ(s.Html(page, profile), expected);
    EXPECT_EQ(s.Html(0, profile), expected); // the page is what the tool writes by default
  }
  // Makes sure the two profiles differ on this form; otherwise the loop above would also pass if
  // the profile were ignored.
  EXPECT_NE(s.Html(page, "fidelity"), s.Html(page, "default"));
  EXPECT_THROW(s.Html(page, "pretty"), EDesignRefused);
  EXPECT_THROW(s.Html(s.IdOf(s.Root()), "default"), EDesignRefused);
}

// A random sequence of commands: undone to the start it gives the original bytes, redone the
// same bytes again, and the picture repainted region by region is a fresh paint's.
TEST_F(SessionTest, RandomCommandsUndoToTheOriginalBytes) {
  auto session = OpenGuestBook();
  DesignSession& s = *session;
  const std::string original = s.FormText();
  // The fixed seed repeats the sequence from run to run of the same build, so the command number
  // in a failure can be reached again.
  std::mt19937 random(20251222);
  // Gives 0 to n - 1 and needs n above 0. The callers keep to that: the tree holds at least the
  // host window, which cannot be deleted, and a parent has at least the child being ordered.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto anyId = [&] {
    const std::vector<ComponentId> order = s.Order();
    return order[static_cast<std::size_t>(pick(static_cast<int>(order.size())))];
  };
  const char* classes[] = {"TCVString", "TCVPanel", "TCVImage", "TCVImageMap", "TCVTemplate", "TCVTable",
                           "TCVTextInputField", "TCVCheckBox", "TCVSubmitButton", "TCVStandardComponent"};
  const char* colours[] = {"clRed", "clNone", "#123456", "clBtnFace"};
  int done = 0;
  int commands = 0;
  std::string clipboard;
  for (int i = 0; i < 10000; ++i) {
    // Places, pastes and duplicates only while the form is small, so it cannot grow without
    // end (a duplicated page doubles it).
    const bool small = s.Order().size() < 80;
    int command = pick(12);
    // From 80 components on, the commands that add some are turned into deletes, which bring the
    // count down again.
    if (!small && (command == 0 || command == 9 || command == 10)) command = 4;
    try {
      switch (command) {
        case 0: s.Place(classes[pick(10)], {pick(640), pick(560)}); break;
        case 1:
        case 2: {
          const ComponentId id = anyId();
          // The bounds are copied before the move, which shifts them by -20 to 20 and the size by
          // -10 to 10. Sizes stay at 1 or more. About half the moves carry a key that changes
          // every third command, so commands 6, 7 and 8 share g2 and neighbouring moves may join
          // into one step.
          const auto node = *s.Node(id);
          s.Move({{id, node.left + pick(41) - 20, node.top + pick(41) - 20, std::max(1, node.width + pick(21) - 10),
                   std::max(1, node.height + pick(21) - 10)}},
                 0, pick(2) ? "g" + std::to_string(i / 3) : "");
          break;
        }
        // The target is any component, so many of these moves are refused, such as one into itself
        // or into a control that holds nothing. Refusals are part of the test: they must leave no
        // trace in the history.
        case 3: s.Move({{anyId(), pick(100), pick(100), 20 + pick(100), 20 + pick(60)}}, anyId()); break;
        case 4: s.Delete({anyId()}); break;
        case 5: {
          const ComponentId id = anyId();
          const TComponent* c = s.Find(id);
          const auto* control = dynamic_cast<const TControl*>(c);
          // The host window has no parent and so no place among siblings; it is passed over.
          if (control && control->Parent()) s.Order(id, pick(control->Parent()->ControlCount()));
          break;
        }
        // Only 50 names for up to about 80 components, so clashes with a taken name come up often.
        case 6: s.Rename(anyId(), "N" + std::to_string(pick(50))); break;
        case 7: s.SetProperty({anyId()}, "BackGroundColor", std::string(colours[pick(4)])); break;
        case 8: s.SetProperty({anyId(), anyId()}, "Font.Size", std::int64_t{1 + pick(7)}); break;
        case 9: {
          if (pick(2) == 0 || clipboard.empty())
            clipboard = s.Copy({anyId()});
          else
            s.Paste(clipboard, 0, TPoint{pick(600), pick(500)});
          break;
        }
        case 10: s.Duplicate({anyId()}); break;
        case 11:
          if (pick(3) == 0) s.Undo();
          else s.Redo();
          break;
      }
      ++done;
    } catch (const EDesignRefused&) {
    } catch (const EDesignNotFound&) {
    }
    ++commands;
    // A fresh paint is compared only at commands 0, 2500, 5000 and 7500, and once more after the
    // loop.
    if (i % 2500 == 0) {
      std::string why;
      ASSERT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << "after command " << i << ": " << why;
    }
  }
  // More than half the commands must have gone through without an exception, or the undo below
  // would prove little.
  EXPECT_GT(done, 5000);
  std::string why;
  ASSERT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
  const std::string end = s.FormText();
  int steps = 0;
  while (s.Undo()) ++steps;
  EXPECT_TRUE(SameForm(s.FormText(), original));
  // Nothing was saved on the way, so being back at the opened form means being unmodified.
  EXPECT_FALSE(s.Modified());
  ASSERT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
  while (s.Redo()) --steps;
  // Back at 0 only if there were as many redos as undos. The sequence must therefore end with
  // nothing left to redo, or the count goes below 0.
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(SameForm(s.FormText(), end));
  ASSERT_TRUE(testing::SurfaceEqualsFreshPaint(s, &why)) << why;
}

} // namespace
} // namespace corvane

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/RecordingSurface.h>

namespace corvane {
namespace {

struct EventLog {
  std::vector<std::string> entries;
  void Watch(TCVComponent& c) {
    c.SetOnBeforePut([this](TPersistent* s) { entries.push_back("before:" + static_cast<TCVComponent*>(s)->Name()); });
    c.SetOnAfterPut([this](TPersistent* s) { entries.push_back("after:" + static_cast<TCVComponent*>(s)->Name()); });
  }
};

std::string Put(TCVVisibleComponent& c, std::string html = "previous") {
  c.put(html);
  return html;
}

TEST(RawHtml, WritesItsSnippetsJoined) {
  TCVStandardComponent raw;
  EXPECT_EQ(raw.Width(), 50);
  EXPECT_EQ(raw.Height(), 25);
  EXPECT_FALSE(raw.GetContainer());

  EventLog log;
  raw.SetName("Raw");
  log.Watch(raw);
  EXPECT_EQ(Put(raw), ""); // empty snippets: empty text, the caller's text replaced
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:Raw", "after:Raw"}));

  raw.SetHTMLBefore({"<HR>"});
  raw.SetHTMLAfter({"<P>", "x"});
  EXPECT_EQ(Put(raw), " <HR> <P> x");
  raw.SetHTMLInside({"<B>", "in"});
  EXPECT_EQ(Put(raw), " <HR> <B> in <P> x");
}

TEST(RawHtml, EventsFireAroundTheReplacedText) {
  TCVStandardComponent raw;
  std::string html = "previous";
  std::string seenAfter;
  raw.SetOnBeforePut([&](TPersistent*) {
    EXPECT_EQ(html, "previous");
    raw.SetHTMLInside({"late"}); // read after the before event, so it shows
  });
  raw.SetOnAfterPut([&](TPersistent*) { seenAfter = html; });
  raw.put(html);
  EXPECT_EQ(html, " late");
  EXPECT_EQ(seenAfter, " late");
}

TEST(RawHtml, AHandlersExceptionLeavesTheCallersText) {
  TCVStandardComponent raw;
  raw.SetHTMLInside({"x"});
  raw.SetOnAfterPut([](TPersistent*) { throw Exception("after"); });
  std::string html = "previous";
  EXPECT_THROW(raw.put(html), Exception);
  EXPECT_EQ(html, " x"); // replaced before the after event
  raw.SetOnAfterPut(nullptr);
  raw.SetOnBeforePut([](TPersistent*) { throw Exception("before"); });
  html = "previous";
  EXPECT_THROW(raw.put(html), Exception);
  EXPECT_EQ(html, "previous");
}

TEST(Template, WritesTheDisplayedComponentBetweenItsSnippets) {
  TCVTemplate tpl;
  EXPECT_EQ(tpl.Width(), 300);
  EXPECT_EQ(tpl.Height(), 300);
  EXPECT_FALSE(tpl.GetContainer());
  tpl.SetName("Tpl");
  tpl.SetHTMLBefore({"<CENTER>"});
  tpl.SetHTMLAfter({"</CENTER>"});
  tpl.SetHTMLInside({"never written"});
  EXPECT_EQ(Put(tpl), " <CENTER> </CENTER>");

  TCVStandardComponent raw;
  raw.SetName("Raw");
  raw.SetHTMLInside({"abc"});
  tpl.SetHTMLBefore({"<B>"});
  tpl.SetHTMLAfter({"</B>"});
  tpl.SetDisplayedComponent(&raw);
  EventLog log;
  log.Watch(tpl);
  log.Watch(raw);
  EXPECT_EQ(Put(tpl), " <B> abc </B>");
  EXPECT_EQ(log.entries, (std::vector<std::string>{"before:Tpl", "before:Raw", "after:Raw", "after:Tpl"}));
}

TEST(Template, RefusesAChainBackToItself) {
  TCVTemplate a;
  TCVTemplate b;
  TCVTemplate c;
  TCVStandardComponent raw;
  b.SetDisplayedComponent(&c);
  c.SetDisplayedComponent(&raw);
  a.SetDisplayedComponent(&b);
  const std::string message = "A template cannot display itself, directly or through other templates";
  struct Case {
    TCVTemplate* target;
    TCVVisibleComponent* shown;
  };
  for (const Case& k : {Case{&a, &a}, Case{&c, &a}, Case{&c, &b}}) {
    TCVVisibleComponent* before = k.target->DisplayedComponent();
    try {
      k.target->SetDisplayedComponent(k.shown);
      ADD_FAILURE() << "a looping chain was accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
    EXPECT_EQ(k.target->DisplayedComponent(), before); // nothing changed
  }
  EXPECT_EQ(Put(a), "");
  a.SetDisplayedComponent(nullptr);
  EXPECT_EQ(a.DisplayedComponent(), nullptr);
}

TEST(Template, RefusesToDisplayWhatHoldsIt) {
  TForm owner;
  auto* page = owner.New<TCVPage>();
  auto* panel = owner.New<TCVPanel>();
  panel->SetParent(page);
  auto* inner = owner.New<TCVTemplate>();
  inner->SetParent(panel);
  auto* outside = owner.New<TCVTemplate>();
  const std::string message = "A template cannot display itself, directly or through other templates";

  // Its parent, its grandparent, and a template outside that leads to one of them.
  outside->SetDisplayedComponent(page);
  for (TCVVisibleComponent* shown : std::initializer_list<TCVVisibleComponent*>{panel, page, outside}) {
    try {
      inner->SetDisplayedComponent(shown);
      ADD_FAILURE() << "displaying " << shown << " was accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), message);
    }
    EXPECT_EQ(inner->DisplayedComponent(), nullptr);
  }
  // A sibling branch is no cycle.
  auto* side = owner.New<TCVPanel>();
  side->SetParent(page);
  side->SetBounds(1, 400, 50, 50);
  EXPECT_NO_THROW(inner->SetDisplayedComponent(side));

  // A cycle made afterwards, by placing the template inside what it displays, stops the put
  // with the same message instead of recursing, and leaves the caller's text.
  inner->SetDisplayedComponent(nullptr);
  auto* loose = owner.New<TCVTemplate>();
  loose->SetDisplayedComponent(panel);
  loose->SetParent(panel);
  std::string html = "previous";
  try {
    page->put(html);
    ADD_FAILURE() << "the put of a cycle ended";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), message);
  }
  EXPECT_EQ(html, "previous");
  // Taken out again, everything puts as before.
  loose->SetParent(nullptr);
  EXPECT_NO_THROW(page->put(html));
}

// `target` refused `shown` with the cycle message and still displays what it did.
::testing::AssertionResult Refuses(TCVTemplate& target, TCVVisibleComponent* shown) {
  TCVVisibleComponent* before = target.DisplayedComponent();
  try {
    target.SetDisplayedComponent(shown);
  } catch (const Exception& e) {
    if (e.Message() != "A template cannot display itself, directly or through other templates")
      return ::testing::AssertionFailure() << "refused with " << e.Message();
    if (target.DisplayedComponent() != before) return ::testing::AssertionFailure() << "refused but changed";
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "accepted";
}

TEST(Template, RefusesLoopsThroughPanelsAndTheTemplatesDisplayingThem) {
  TForm owner;
  auto* page = owner.New<TCVPage>();
  auto place = [&](auto* control, TWinControl* parent, int top) {
    control->SetParent(parent);
    control->SetBounds(1, top, 40, 40);
    return control;
  };
  // x displays the panel outer, which holds inner, which holds y; z displays x.
  auto* outer = place(owner.New<TCVPanel>(), page, 1);
  auto* inner = place(owner.New<TCVPanel>(), outer, 1);
  auto* y = place(owner.New<TCVTemplate>(), inner, 1);
  auto* x = place(owner.New<TCVTemplate>(), page, 100);
  auto* z = place(owner.New<TCVTemplate>(), page, 200);
  auto* side = place(owner.New<TCVPanel>(), page, 300);
  x->SetDisplayedComponent(outer);
  z->SetDisplayedComponent(x);
  EXPECT_TRUE(Refuses(*y, x)); // x puts outer, which holds inner, which holds y
  EXPECT_TRUE(Refuses(*y, z)); // one template further
  EXPECT_TRUE(Refuses(*y, outer));
  EXPECT_NO_THROW(y->SetDisplayedComponent(side));
  // Now y displays side: a template in side displaying z would close the loop.
  auto* w = place(owner.New<TCVTemplate>(), side, 1);
  EXPECT_TRUE(Refuses(*w, z));
  EXPECT_NO_THROW(w->SetDisplayedComponent(owner.New<TCVStandardComponent>()));

  // Linked by free notification without displaying: a and c both display b, so b is linked
  // with each, and a displaying c makes no loop.
  auto* a = owner.New<TCVTemplate>();
  auto* b = owner.New<TCVTemplate>();
  auto* c = owner.New<TCVTemplate>();
  a->SetDisplayedComponent(b);
  c->SetDisplayedComponent(b);
  EXPECT_NO_THROW(a->SetDisplayedComponent(c));
  EXPECT_TRUE(Refuses(*b, a));
  EXPECT_TRUE(Refuses(*b, c));
}

TEST(Template, LongChainsAreMadeFromEitherEndAndRefuseToCloseIntoALoop) {
  constexpr int n = 2000;
  struct Way {
    const char* name;
    std::vector<std::pair<int, int>> links; // template i displays template j
  };
  std::vector<Way> ways{{"along the chain", {}}, {"from its end", {}}, {"pieces joined two by two", {}}};
  for (int i = 0; i + 1 < n; ++i) ways[0].links.emplace_back(i, i + 1);
  for (int i = n - 2; i >= 0; --i) ways[1].links.emplace_back(i, i + 1);
  for (int length = 1; length < n; length *= 2)
    for (int i = length - 1; i + 1 < n; i += 2 * length) ways[2].links.emplace_back(i, i + 1);
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TForm owner;
    auto* page = owner.New<TCVPage>();
    std::vector<TCVTemplate*> chain;
    for (int i = 0; i < n; ++i) {
      chain.push_back(owner.New<TCVTemplate>());
      chain.back()->SetParent(page);
      chain.back()->SetBounds(1 + i % 50 * 30, 1 + i / 50 * 30, 20, 20);
    }
    ASSERT_EQ(way.links.size(), static_cast<std::size_t>(n - 1));
    for (const auto& [from, to] : way.links) ASSERT_NO_THROW(chain[from]->SetDisplayedComponent(chain[to]));
    EXPECT_TRUE(Refuses(*chain[n - 1], chain[0]));
    EXPECT_TRUE(Refuses(*chain[n / 2], chain[n / 4]));
    EXPECT_TRUE(Refuses(*chain[n - 1], page));
    EXPECT_NO_THROW(chain[n - 1]->SetDisplayedComponent(owner.New<TCVStandardComponent>()));
  }
}

// What putting `c` raises, or "" when it puts; a put that raises leaves the caller's text.
std::string PutError(TCVVisibleComponent& c) {
  std::string html = "previous";
  try {
    c.put(html);
    return "";
  } catch (const std::exception& e) {
    EXPECT_EQ(html, "previous");
    return e.what();
  }
}

// Templates displaying one another nest the put, as containers inside containers do: each
// goes as deep as containers may nest, and a put past that is refused, so that no chain of
// templates and containers can exhaust the stack.
TEST(Template, ThePutNestsThroughTemplatesAsDeepAsContainersMayNest) {
  TForm owner;
  auto* page = owner.New<TCVPage>(); // the top of its tree: each template on it is one level down
  auto* shown = owner.New<TCVStandardComponent>();
  shown->SetHTMLInside({"x"});
  shown->SetParent(page);
  std::vector<TCVTemplate*> chain; // chain[i] displays chain[i - 1], chain[0] the raw block
  for (int i = 0; i < 300; ++i) {
    chain.push_back(owner.New<TCVTemplate>());
    chain.back()->SetParent(page);
    chain.back()->SetBounds(1 + i % 50 * 30, 100 + i / 50 * 30, 20, 20);
    chain.back()->SetDisplayedComponent(i == 0 ? static_cast<TCVVisibleComponent*>(shown) : chain[i - 1]);
  }
  // chain[i] puts i + 1 templates, each inside the one before.
  EXPECT_EQ(PutError(*chain[255]), "");
  EXPECT_EQ(PutError(*chain[256]), messages::kTemplatesTooDeep);
  EXPECT_EQ(PutError(*page), messages::kTemplatesTooDeep);
  // The put after a refused one starts from the top again.
  EXPECT_EQ(PutError(*chain[255]), "");

  // Three chains of 99 panels, each with a template at its bottom that displays the next
  // chain: the containers are counted through the templates, two chains within the limit,
  // three past it.
  TForm panels;
  auto* top = panels.New<TCVPage>();
  top->SetBounds(0, 0, 1000, 1000);
  std::vector<TCVPanel*> heads;
  std::vector<TCVTemplate*> bottoms;
  for (int c = 0; c < 3; ++c) {
    TWinControl* parent = top;
    for (int level = 0; level < 99; ++level) {
      auto* panel = panels.New<TCVPanel>();
      panel->SetParent(parent);
      panel->SetBounds(level == 0 ? 1 + c * 300 : 1, 1, 250 - level, 250 - level);
      if (level == 0) heads.push_back(panel);
      parent = panel;
    }
    bottoms.push_back(panels.New<TCVTemplate>());
    bottoms.back()->SetParent(parent);
    bottoms.back()->SetBounds(1, 1, 10, 10);
  }
  bottoms[0]->SetDisplayedComponent(heads[1]);
  EXPECT_EQ(PutError(*top), "");
  bottoms[1]->SetDisplayedComponent(heads[2]);
  EXPECT_EQ(PutError(*top), "Containers are nested more than 256 deep");
  EXPECT_EQ(PutError(*heads[1]), "");
}

// Its natural size is that of what the last template of a chain displays, however long the
// chain.
TEST(Template, TheNaturalSizeOfALongChainIsThatOfWhatItEndsIn) {
  TForm owner;
  auto* shown = owner.New<TCVTemplate>();
  shown->SetBounds(0, 0, 40, 30);
  shown->SetHTMLBefore({"<B>a few words</B>"});
  const BrowserSize expected = shown->NaturalBrowserSize();
  TCVTemplate* last = shown;
  for (int i = 0; i < 100000; ++i) {
    auto* next = owner.New<TCVTemplate>();
    next->SetDisplayedComponent(last);
    last = next;
  }
  const BrowserSize size = last->NaturalBrowserSize();
  EXPECT_EQ(size.basis, expected.basis);
  EXPECT_EQ(size.width, expected.width);
  EXPECT_EQ(size.height, expected.height);
}

TEST(Template, ForgetsADestroyedDisplayedComponent) {
  TForm owner;
  auto* tpl = owner.New<TCVTemplate>();
  auto* raw = owner.New<TCVStandardComponent>();
  raw->SetHTMLInside({"abc"});
  tpl->SetDisplayedComponent(raw);
  EXPECT_EQ(Put(*tpl), " abc");
  owner.DeleteComponent(raw);
  EXPECT_EQ(tpl->DisplayedComponent(), nullptr);
  EXPECT_EQ(Put(*tpl), "");

  // Destroyed the other way round: the displayed component outlives the template.
  auto shown = std::make_unique<TCVStandardComponent>();
  {
    TCVTemplate shortLived;
    shortLived.SetDisplayedComponent(shown.get());
  }
  shown.reset(); // would touch the dead template if it were still registered
}

TEST(Template, LikenessIsACrossedBox) {
  TCVTemplate tpl;
  tpl.SetName("T");
  tpl.SetBounds(1, 1, 30, 20);
  RecordingSurface surface;
  tpl.PaintOn(surface);
  const std::vector<std::string> first = {
      "FillRect 0,0,30,20 brush=$1FFFFFFF",
      "Rectangle 0,0,30,20 pen=$000000/1/solid/copy brush=$1FFFFFFF",
      "TextOut 5,5 'T' font=ARIAL/12/$AAAAAA brush=$1FFFFFFF",
      "MoveTo 0,0",
      "LineTo 0,19 pen=$000000/1/dash/copy",
      "LineTo 29,19 pen=$000000/1/dash/copy",
      "LineTo 29,0 pen=$000000/1/dash/copy",
      "LineTo 0,0 pen=$000000/1/dash/copy",
      "LineTo 29,19 pen=$000000/1/dash/copy",
      "MoveTo 0,19",
      "LineTo 29,0 pen=$000000/1/dash/copy",
  };
  EXPECT_EQ(surface.Lines(), first);
  // The frame of every later paint uses the dashed pen the first one left.
  surface.Clear();
  tpl.PaintOn(surface);
  EXPECT_EQ(surface.Lines()[1], "Rectangle 0,0,30,20 pen=$000000/1/dash/copy brush=$1FFFFFFF");
}

TEST(RawHtml, KeepsTheDefaultLikeness) {
  TCVStandardComponent raw;
  raw.SetName("R");
  RecordingSurface surface;
  raw.PaintOn(surface);
  ASSERT_EQ(surface.Lines().size(), 8u);
  EXPECT_EQ(surface.Lines()[2], "TextOut 5,5 'R' font=ARIAL/12/$AAAAAA brush=$1FFFFFFF");
}

} // namespace
} // namespace corvane

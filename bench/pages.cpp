/*
 * Builds synthetic pages of a chosen size n, each stressing a different arrangement of components,
 * and measures the cheapest way to produce the HTML they yield. A builder starts from an empty
 * page, hangs components below it through one shared helper and hands the finished page to the
 * caller. Coordinates are computed from the index alone, so the same n gives the same geometry.
 * The finished HTML is then cut into pieces, and appending those to a reserved string gives the
 * baseline time.
 */
#include "pages.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include "timing.h"

namespace corvane::bench {

namespace {

// The smallest side whose square holds n: 10 items give 4 columns, and the callers' rounded-up
// division then gives (10 + 3) / 4 = 3 rows.
int SquareSide(int n) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))); }

// The name is the class name without its first three characters plus the page's component count,
// so TCVPanel gives "Panel" and a number. The number keeps names distinct as long as components
// are only added.
template <class T>
T* Add(TCVPage& page, TWinControl& parent, int left, int top, int width, int height) {
  auto* c = page.New<T>();
  c->SetName(std::string(T::StaticClassInfo().name).substr(3) + std::to_string(page.ComponentCount()));
  c->SetParent(&parent);
  c->SetBounds(left, top, width, height);
  return c;
}

TCVString* AddText(TCVPage& page, TWinControl& parent, int left, int top, int index) {
  auto* text = Add<TCVString>(page, parent, left, top, 90, 20);
  text->WriteText(TStrings{"Item " + std::to_string(index)});
  return text;
}

// A raw-HTML block of one short line: a child whose own put costs little, so the page's time
// is the layout's.
TCVStandardComponent* AddBlock(TCVPage& page, TWinControl& parent, int left, int top, int width, int height,
                               int index) {
  auto* block = Add<TCVStandardComponent>(page, parent, left, top, width, height);
  block->SetHTMLInside(TStrings{"B" + std::to_string(index)});
  return block;
}

std::unique_ptr<TCVPage> NewPage() {
  auto page = std::make_unique<TCVPage>();
  page->SetName("Page");
  return page;
}

} // namespace

// Cells are 100 x 24 px around texts of 90 x 20, so neighbours never touch. For n = 10 the page is
// 410 x 82.
std::unique_ptr<TCVPage> GridPage(int n) {
  auto page = NewPage();
  const int perRow = SquareSide(n);
  const int rows = (n + perRow - 1) / perRow;
  page->SetBounds(0, 0, perRow * 100 + 10, rows * 24 + 10);
  for (int i = 0; i < n; ++i) AddText(*page, *page, 1 + (i % perRow) * 100, 1 + (i / perRow) * 24, i);
  return page;
}

// Builds the tree from the leaves up: the texts start on the page, then groups of ten move into
// new panels until at most ten items remain. For n = 1,000 that makes 100 panels of 955 x 30, then
// 10 of 965 x 355, on a page of 975 x 3605.
std::unique_ptr<TCVPage> NestedPage(int n) {
  struct Item {
    TCVVisibleComponent* component;
    int width, height;
  };
  auto page = NewPage();
  std::vector<Item> items;
  for (int i = 0; i < n; ++i) items.push_back({AddText(*page, *page, 1, 1, i), 90, 20});
  // Levels alternate between a row and a column of items.
  for (bool across = true; items.size() > 10; across = !across) {
    std::vector<Item> groups;
    for (std::size_t first = 0; first < items.size(); first += 10) {
      // The bounds are provisional: the panel's size is known only after its items are laid out,
      // and its position is set when the next level, or the page, takes it in.
      auto* panel = Add<TCVPanel>(*page, *page, 1, 1, 10, 10);
      int w = 5, h = 5;
      for (std::size_t i = first; i < std::min(first + 10, items.size()); ++i) {
        Item& item = items[i];
        item.component->SetParent(panel);
        if (across) {
          item.component->SetBounds(w, 5, item.width, item.height);
          w += item.width + 5;
          h = std::max(h, item.height + 10);
        } else {
          item.component->SetBounds(5, h, item.width, item.height);
          h += item.height + 5;
          w = std::max(w, item.width + 10);
        }
      }
      panel->SetBounds(1, 1, w, h);
      groups.push_back({panel, w, h});
    }
    items = std::move(groups);
  }
  int h = 5;
  int w = 10;
  for (Item& item : items) {
    item.component->SetBounds(5, h, item.width, item.height);
    h += item.height + 5;
    w = std::max(w, item.width + 10);
  }
  page->SetBounds(0, 0, w, h);
  return page;
}

// Holds 100 texts per panel in ten rows of ten; the last panel takes the remainder, so n = 250
// gives three panels with 50 texts in the third.
std::unique_ptr<TCVPage> PanelsOfTextPage(int n) {
  auto page = NewPage();
  const int panels = (n + 99) / 100;
  const int perRow = SquareSide(panels);
  page->SetBounds(0, 0, perRow * 1010 + 10, (panels + perRow - 1) / perRow * 250 + 10);
  for (int p = 0; p < panels; ++p) {
    auto* panel = Add<TCVPanel>(*page, *page, 1 + (p % perRow) * 1010, 1 + (p / perRow) * 250, 1005, 245);
    for (int i = p * 100; i < std::min(n, p * 100 + 100); ++i) AddText(*page, *panel, 1 + (i % 10) * 100, 1 + (i % 100) / 10 * 24, i);
  }
  return page;
}

// No two blocks share a row or a column: block i covers 1 + 20i to 11 + 20i on both axes.
std::unique_ptr<TCVPage> DiagonalPage(int n) {
  auto page = NewPage();
  page->SetBounds(0, 0, 20 * n + 10, 20 * n + 10);
  for (int i = 0; i < n; ++i) AddBlock(*page, *page, 1 + 20 * i, 1 + 20 * i, 10, 10, i);
  return page;
}

// Tops descend by 10 px while heights shrink by as much, so all blocks end at the same bottom
// edge, 10n + 11, and stand side by side without overlapping.
std::unique_ptr<TCVPage> StaircasePage(int n) {
  auto page = NewPage();
  page->SetBounds(0, 0, 8 * n + 10, 10 * n + 20);
  for (int i = 0; i < n; ++i) AddBlock(*page, *page, 1 + 8 * i, 1 + 10 * i, 8, 10 * (n - i) + 10, i);
  return page;
}

// Twenty overlapping cards per pile, each shifted by 3 px; a pile spans 157 x 137 px and so stays
// clear of its neighbours.
std::unique_ptr<TCVPage> PilesPage(int n) {
  auto page = NewPage();
  const int piles = (n + 19) / 20;
  const int perRow = SquareSide(piles);
  for (int i = 0; i < n; ++i) {
    const int pile = i / 20;
    // Odd piles are added in reverse, from the lower right card to the upper left: i = 20 gets
    // card 19, i = 39 card 0.
    const int card = (pile % 2 == 0) ? i % 20 : 19 - i % 20;
    AddBlock(*page, *page, 1 + (pile % perRow) * 170 + 3 * card, 1 + (pile / perRow) * 150 + 3 * card, 100, 80, i);
  }
  page->SetBounds(0, 0, perRow * 170 + 10, (piles + perRow - 1) / perRow * 150 + 10);
  return page;
}

// The page and n - 1 panels form the chain, with one block innermost. Each panel is 1 px smaller
// than the one around it, to fit at offset 1: for n = 16 they run from 25 px down to 11.
std::unique_ptr<TCVPage> ChainPage(int n) {
  auto page = NewPage();
  page->SetBounds(0, 0, n + 20, n + 20);
  TWinControl* parent = page.get();
  for (int level = 1; level < n; ++level) parent = Add<TCVPanel>(*page, *parent, 1, 1, n - level + 10, n - level + 10);
  AddBlock(*page, *parent, 1, 1, 5, 5, 0);
  return page;
}

// One form holds all n controls, cycling through seven kinds; all but the submit buttons get a
// field name of their own.
std::unique_ptr<TCVPage> FormControlsPage(int n) {
  auto page = NewPage();
  const int perRow = SquareSide(n);
  const int rows = (n + perRow - 1) / perRow;
  page->SetBounds(0, 0, perRow * 130 + 20, rows * 30 + 20);
  auto* form = Add<TCVForm>(*page, *page, 1, 1, perRow * 130 + 10, rows * 30 + 10);
  form->SetFormName("order");
  form->SetAction("/order");
  form->SetHiddenField(TStrings{"session=1"});
  const TStrings options{"a=Apple", "b=Banana", "c=Cherry"};
  for (int i = 0; i < n; ++i) {
    const int left = 1 + (i % perRow) * 130;
    const int top = 1 + (i / perRow) * 30;
    const std::string name = "f" + std::to_string(i);
    switch (i % 7) {
    case 0: Add<TCVTextInputField>(*page, *form, left, top, 120, 25)->SetFieldName(name); break;
    case 1: {
      auto* area = Add<TCVTextArea>(*page, *form, left, top, 120, 25);
      area->SetFieldName(name);
      area->SetValue(TStrings{"line"});
      break;
    }
    case 2: Add<TCVCheckBox>(*page, *form, left, top, 25, 25)->SetFieldName(name); break;
    case 3: Add<TCVRadioButton>(*page, *form, left, top, 25, 25)->SetFieldName(name); break;
    case 4: {
      auto* list = Add<TCVDropDownlist>(*page, *form, left, top, 120, 25);
      list->SetFieldName(name);
      list->SetOptions(options);
      break;
    }
    case 5: {
      auto* list = Add<TCVListBox>(*page, *form, left, top, 120, 25);
      list->SetFieldName(name);
      list->SetOptions(options);
      break;
    }
    default: Add<TCVSubmitButton>(*page, *form, left, top, 70, 25)->Setvalue("Send"); break;
    }
  }
  return page;
}

std::unique_ptr<TCVPage> TablePage(int n) {
  auto page = NewPage();
  page->SetBounds(0, 0, 500, 100);
  auto* table = Add<TCVTable>(*page, *page, 1, 1, 450, 90);
  table->SetMaxRows(n);
  table->ColumnList().AddColumn()->SetHeader("Price");
  FillTable(*page, n);
  return page;
}

// The table must be the page's first control, as the cast is unchecked. Rows are appended without
// clearing earlier ones; RunPage calls this again before each timed put, with the timer paused.
void FillTable(TCVPage& page, int n) {
  auto* table = static_cast<TCVTable*>(page.Controls(0));
  for (int j = 0; j < n; ++j) table->AddRow({"Item " + std::to_string(j), "Tea", "2.50", "<B>new</B>"});
}

// Cuts before each '<', so "<B>new</B>" gives "<B>new" and "</B>". Starting at 1 avoids an empty
// first piece, and the step at html.size() adds the last one. The views point into html, which
// must outlive them unchanged.
std::vector<std::string_view> Pieces(const std::string& html) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= html.size(); ++i)
    if (i == html.size() || html[i] == '<') {
      pieces.push_back(std::string_view(html).substr(start, i - start));
      start = i;
    }
  return pieces;
}

double ReservedAppendSeconds(const std::vector<std::string_view>& pieces) {
  std::size_t total = 0;
  for (std::string_view p : pieces) total += p.size();
  std::string out;
  // Reserved outside the timed work, so the rounds measure copying rather than growth of the
  // string.
  out.reserve(total);
  return FastestSeconds([&] {
    out.clear();
    for (std::string_view p : pieces) out.append(p);
    benchmark::DoNotOptimize(out.data());
  });
}

} // namespace corvane::bench

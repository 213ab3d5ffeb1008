/*
 * Builds a random form from a seed: a host form, a page in it, and components dropped at free
 * spots, with panels and forms filled in turn. Each try draws a kind, then a size, then a place,
 * and makes the component only if the place is free. The size step leaves what it chose (columns,
 * rows, label length, texts) in members that the making step reads, so the two must run as a pair
 * with the same kind. All draws come from one stream, so adding, removing or reordering a draw
 * changes what is generated after it.
 */
#include <corvane/fidelity/GeneratedForms.h>

#include <algorithm>
#include <string>
#include <vector>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTableColumn.h>
#include <corvane/core/WrittenHtml.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>

namespace corvane {

namespace {

// SplitMix64: small, fast and the same everywhere, unlike the standard distributions.
class Random {
public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    // The step is odd, so the state passes through all 2^64 values before it repeats. The sum and
    // the products below wrap, which is well defined for unsigned numbers.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // A whole number from lo to hi, both included.
  int Between(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // True for draws from 1 to percent, so 40 holds for 40 of the 100 values. One draw is used
  // whatever the percentage.
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  // `value` scaled by a factor from 0.75 to 1.25: the author's guess of a size.
  int Guess(int value) { return std::max(1, value * Between(75, 125) / 100); }

private:
  std::uint64_t state_;
};

const char* const kWords[] = {"menu", "price", "order", "today", "fresh", "coffee", "news", "contact",
                              "about", "shop", "garden", "winter", "Welcome", "to", "our", "page"};

std::string Words(Random& r, int count) {
  std::string out;
  // The 15 is the last index of kWords and must follow that list's length; Pick, in contrast,
  // takes the length from the array's type.
  for (int i = 0; i < count; ++i) out += (i ? " " : "") + std::string(kWords[r.Between(0, 15)]);
  return out;
}

// A child's place in its container's coordinates. The right and bottom edges, left + width and top
// + height, lie just outside it.
struct Box {
  int left, top, width, height;
};

struct Extent {
  int width, height;
};

// Texts of real pages.
const char* const kLabels[] = {"Name", "E-mail address", "Password", "Street", "Town", "Phone", "Your message",
                               "Quantity", "Date of birth", "Search", "Comments", "Company"};
const char* const kChoices[] = {"I agree to the terms", "Send me the newsletter", "Remember me", "Express delivery",
                                "Gift wrap", "Yes", "No", "Maybe"};
const char* const kCaptions[] = {"Send", "Sign up now", "Search", "Add to basket", "Order", "Log in", "OK"};
const char* const kFruits[] = {"Apple", "Bread", "Cheese", "Dates", "Eggs", "Flour", "Grapes"};
// Options written as value=label. Only the part after the equals sign counts towards the width in
// RealisticSizeOf.
const char* const kCountries[] = {"de=Germany", "fr=France", "it=Italy", "nl=The Netherlands", "at=Austria",
                                  "ch=Switzerland", "gb=United Kingdom"};
const char* const kHeaders[] = {"Product", "Price", "In stock", "Colour", "Size", "Delivery"};
const char* const kRawHtml[] = {
    "<H1>Welcome</H1>",
    "<H2>Opening hours</H2><P>Monday to Friday, 9 to 5</P>",
    "<H3>Contact</H3><P>Write to us at any time.</P>",
    "<P>Fresh coffee every morning.</P><P>Cakes on Sundays.</P>",
    "<B>Note:</B> all prices include tax.<BR>Delivery is free.",
    "<H2>Our menu</H2>",
    "<P>Read our <A HREF=\"terms.html\">terms</A> before you order.</P>",
    "<UL><LI>Tea</LI><LI>Coffee</LI></UL>",
    "<H4>Small print</H4><P>Offers while stocks last.</P>",
};
// A text block's snippets around its lines: a heading or a paragraph, as authors write them.
const char* const kTextSnippets[][2] = {{"<P>", ""}, {"<H3>", "</H3>"}, {"<H2>", "</H2>"}, {"<P>", "</P>"},
                                        {"", ""},    {"<B>", "</B>"}};

template <class T, std::size_t N>
const T& Pick(Random& r, const T (&items)[N]) {
  return items[r.Between(0, static_cast<int>(N) - 1)];
}

class Generator {
public:
  Generator(std::uint32_t seed, GeneratedContent content) : r_(seed), content_(content) {}

  GeneratedForm Make() {
    GeneratedForm form;
    form.host = std::make_unique<TForm>();
    form.host->SetName("Host");
    TCVPage* page = Own<TCVPage>(*form.host, "Page");
    page->SetParent(form.host.get());
    page->SetBounds(0, 0, r_.Between(500, 900), r_.Between(400, 800));
    // Depth 2 lets the page hold panels and forms, and depth 1 lets those hold further ones. At
    // depth 0 Fill draws no container kind, which ends the recursion.
    Fill(*form.host, *page, 2, r_.Between(6, 14));
    form.page = page;
    return form;
  }

private:
  template <class T>
  T* Own(TForm& host, const std::string& prefix) {
    T* c = host.New<T>();
    // One counter serves all prefixes, as in Page1, Text2, Field3, so no two generated components
    // share a name. The making functions read count_ after this call to number their field names.
    c->SetName(prefix + std::to_string(++count_));
    return c;
  }

  // Places up to `wanted` children in `container`, each at a free spot.
  void Fill(TForm& host, TCVCustomContainer& container, int depth, int wanted) {
    std::vector<Box> taken;
    // The limit on tries ends the loop when the container is too full or too small for the wanted
    // number: for 6 children it stops after 240 tries and keeps those already placed.
    for (int tries = 0; tries < 40 * wanted && static_cast<int>(taken.size()) < wanted; ++tries) {
      // Kinds 12 and 13 are the containers, drawn only while depth remains. A kind number must
      // mean the same in a size function and in the making function paired with it.
      const int kind = r_.Between(0, depth > 0 ? 13 : 11);
      const Extent size = content_ == GeneratedContent::Realistic ? RealisticSizeOf(kind) : SizeOf(kind);
      // Keeps the ranges drawn below from being empty. In a container 500 wide, a child 498 wide
      // still passes and gets left 1 or 2, so it ends at 499 or 500, never past the edge.
      if (size.width + 2 > container.Width() || size.height + 2 > container.Height()) continue;
      Box b{r_.Between(1, container.Width() - size.width), r_.Between(1, container.Height() - size.height), size.width,
            size.height};
      const bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const Box& o) {
        // The comparisons are strict, so boxes may touch: one at left 10 with width 20 and another
        // at left 30 do not overlap.
        return b.left < o.left + o.width && o.left < b.left + b.width && b.top < o.top + o.height &&
               o.top < b.top + b.height;
      });
      if (overlaps) continue;
      taken.push_back(b);
      // Uses the members filled by the size call of this same try; another size call in between
      // would give the component contents that do not match its box.
      TCVVisibleComponent* child = content_ == GeneratedContent::Realistic ? MakeRealistic(host, kind) : Make(host, kind);
      child->SetParent(&container);
      child->SetBounds(b.left, b.top, b.width, b.height);
      // Filling comes last because Fill reads the container's width and height, and because its
      // own size calls overwrite the members this child was made from.
      if (auto* nested = dynamic_cast<TCVCustomContainer*>(child)) Fill(host, *nested, depth - 1, r_.Between(2, 6));
    }
  }

  // The size an author might give a component of that kind, from what it will show.
  Extent SizeOf(int kind) {
    switch (kind) {
    case 0: return {r_.Between(60, 300), r_.Between(16, 60)};                 // text
    // A field of 20 characters comes to 8 * 20 + 25 = 185 pixels, which Guess turns into something
    // from 138 to 231.
    case 1: size_ = r_.Between(5, 30); return {r_.Guess(8 * size_ + 25), r_.Between(20, 30)};
    case 2:
      // The comma operator fixes the order of the draws, rows before columns. With 3 rows and 20
      // columns the sizes before guessing are 182 by 51.
      rows_ = r_.Between(2, 8), cols_ = r_.Between(10, 50);
      return {r_.Guess(8 * cols_ + 22), r_.Guess(15 * rows_ + 6)};
    case 3:
    case 4: return {r_.Between(15, 30), r_.Between(15, 30)};                  // check box, radio
    case 5: label_ = r_.Between(3, 20); return {r_.Guess(22 + 7 * label_), r_.Between(20, 30)};
    case 6:
      label_ = r_.Between(3, 20), rows_ = r_.Between(2, 6);
      return {r_.Guess(17 + 7 * label_), r_.Guess(17 * rows_ + 2)};
    case 7: label_ = r_.Between(2, 15); return {r_.Guess(16 + 7 * label_), r_.Between(18, 30)};
    case 8: return {r_.Between(20, 200), r_.Between(20, 150)};                // image
    case 9: return {r_.Between(50, 200), r_.Between(20, 60)};                 // raw HTML
    case 10:
    // Plain content has two numbers for a data table, 10 and 11; realistic content uses 10 for a
    // text block instead.
    case 11: cols_ = r_.Between(1, 3); return {r_.Guess(100 * cols_), r_.Between(20, 100)}; // data table
    default: return {r_.Between(150, 400), r_.Between(100, 300)};             // panel, form
    }
  }

  TCVVisibleComponent* Make(TForm& host, int kind) {
    switch (kind) {
    case 0: {
      auto* c = Own<TCVString>(host, "Text");
      c->readText().Add(Words(r_, r_.Between(1, 6)));
      if (r_.Chance(40)) c->readText().Add(Words(r_, r_.Between(1, 4)));
      c->SetAutoLineBreak(r_.Chance(50));
      c->GetFont().SetFontSize(r_.Between(1, 4));
      return c;
    }
    case 1: {
      auto* c = Own<TCVTextInputField>(host, "Field");
      c->SetFieldName("f" + std::to_string(count_));
      c->SetSize(static_cast<std::uint16_t>(size_));
      if (r_.Chance(50)) c->SetValue(Words(r_, 1));
      return c;
    }
    case 2: {
      auto* c = Own<TCVTextArea>(host, "Area");
      c->SetFieldName("a" + std::to_string(count_));
      c->SetRows(rows_);
      c->SetColumns(cols_);
      return c;
    }
    case 3: {
      auto* c = Own<TCVCheckBox>(host, "Check");
      c->SetFieldName("c" + std::to_string(count_));
      return c;
    }
    case 4: {
      auto* c = Own<TCVRadioButton>(host, "Radio");
      // The remainder leaves three field names, r0 to r2, so radio buttons share names and form
      // groups: Radio7 gets r1.
      c->SetFieldName("r" + std::to_string(count_ % 3));
      return c;
    }
    case 5:
    case 6: {
      TStringList options;
      const int n = r_.Between(2, 5);
      // The first option has exactly label_ characters and the others at most that many, so the
      // width SizeOf worked out from label_ is the one for the longest option.
      for (int i = 0; i < n; ++i) options.Add("v" + std::to_string(i) + "=" + std::string(static_cast<std::size_t>(i == 0 ? label_ : r_.Between(1, label_)), 'x'));
      if (kind == 5) {
        auto* c = Own<TCVDropDownlist>(host, "Drop");
        c->SetFieldName("d" + std::to_string(count_));
        c->SetOptions(options);
        return c;
      }
      auto* c = Own<TCVListBox>(host, "List");
      c->SetFieldName("l" + std::to_string(count_));
      c->SetOptions(options);
      c->SetlistSize(rows_);
      return c;
    }
    case 7: {
      auto* c = Own<TCVSubmitButton>(host, "Send");
      // The caption has the number of characters its width was worked out from.
      c->Setvalue(std::string(static_cast<std::size_t>(label_), 'S'));
      return c;
    }
    case 8: {
      auto* c = Own<TCVImage>(host, "Pic");
      c->SetImagePath("missing-picture.gif");
      c->SetStretch(r_.Chance(50));
      return c;
    }
    case 9: {
      auto* c = Own<TCVStandardComponent>(host, "Raw");
      c->GetHTMLInside().Add("<B>" + Words(r_, r_.Between(1, 3)) + "</B>");
      if (r_.Chance(30)) c->GetHTMLInside().Add("<BR>" + Words(r_, 2));
      return c;
    }
    case 10:
    case 11: {
      // A new table brings its own columns; those beyond cols_ are removed from the end, and none
      // are added.
      auto* c = Own<TCVTable>(host, "Table");
      while (c->ColumnList().Count() > cols_) c->ColumnList().Delete(c->ColumnList().Count() - 1);
      return c;
    }
    case 12: return Own<TCVPanel>(host, "Panel");
    default: {
      auto* c = Own<TCVForm>(host, "Form");
      c->SetFormName("form" + std::to_string(count_));
      return c;
    }
    }
  }

  // ---- realistic content ------------------------------------------------------------------

  // What the next realistic component holds, chosen with its size.
  struct Content {
    std::string text, before, after;
    std::vector<std::string> lines;
    std::vector<int> widths;
    int fontSize = 2;
  };

  static std::int64_t Height(const std::string& html, const BaseFont& font, int width) {
    return EstimateHtmlExtent(html, font, width).height;
  }

  Extent RealisticSizeOf(int kind) {
    // Clears what the last try left. Without this, lines and widths would pile up from one
    // component to the next, and a label could take over the snippets of an earlier text block,
    // even one that was never placed.
    next_ = {};
    switch (kind) {
    case 0: { // a label
      next_.text = Pick(r_, kLabels);
      next_.fontSize = r_.Between(2, 3);
      // The width starts from the widest word, not the whole text, while the height below allows
      // for one line. A label of several words can therefore wrap and need more height than its
      // box has.
      const int width = static_cast<int>(EstimateHtmlExtent(next_.text, TextBlockFont(next_.fontSize), 1000).widestWord);
      return {r_.Guess(width + 20), r_.Guess(static_cast<int>(LineHeightOfFontSize(next_.fontSize)) + 6)};
    }
    case 1: size_ = r_.Between(10, 40); return {r_.Guess(8 * size_ + 25), r_.Between(20, 30)};
    case 2:
      rows_ = r_.Between(2, 8), cols_ = r_.Between(20, 60);
      return {r_.Guess(8 * cols_ + 22), r_.Guess(15 * rows_ + 6)};
    case 3:
    case 4: return {r_.Between(15, 28), r_.Between(15, 28)}; // check box, radio button
    case 5:
    case 6: {
      const bool countries = r_.Chance(50);
      const int n = r_.Between(2, 6);
      std::size_t longest = 0;
      for (int i = 0; i < n; ++i) {
        next_.lines.push_back(countries ? Pick(r_, kCountries) : Pick(r_, kFruits));
        const std::string& line = next_.lines.back();
        // Counts the label alone: "de=Germany" has 10 characters, less 3 up to and including the
        // equals sign, so 7. A line without the sign counts whole, as "Apple" does with 5.
        longest = std::max(longest, line.size() - (line.find('=') == std::string::npos ? 0 : line.find('=') + 1));
      }
      const int label = static_cast<int>(longest);
      if (kind == 5) return {r_.Guess(22 + 7 * label), r_.Between(20, 30)};
      rows_ = r_.Between(2, 6);
      return {r_.Guess(17 + 7 * label), r_.Guess(17 * rows_ + 2)};
    }
    case 7:
      next_.text = Pick(r_, kCaptions);
      // "Sign up now" has 11 characters, so 16 + 7 * 11 = 93 pixels, and from 69 to 116 after the
      // guess.
      return {r_.Guess(16 + 7 * static_cast<int>(next_.text.size())), r_.Between(20, 30)};
    case 8: return {r_.Between(40, 200), r_.Between(30, 150)}; // image
    case 9: { // raw HTML: headings and paragraphs
      next_.text = Pick(r_, kRawHtml);
      const int width = r_.Between(150, 400);
      // The height is estimated at the exact width the block gets and only then varied, so the box
      // can turn out up to about a quarter too low or too high for its content.
      return {width, r_.Guess(static_cast<int>(Height(next_.text, kPageFont, width)))};
    }
    case 10: { // a text block inside a heading or a paragraph of its snippets
      const auto& snippet = Pick(r_, kTextSnippets);
      next_.before = snippet[0];
      next_.after = snippet[1];
      next_.text = Words(r_, r_.Between(2, 8));
      next_.fontSize = r_.Between(2, 4);
      const int width = r_.Between(120, 400);
      // The estimate has to see the snippets as well as the text, because MakeRealistic puts them
      // around it.
      const std::string html = next_.before + next_.text + next_.after;
      return {width, r_.Guess(static_cast<int>(Height(html, TextBlockFont(next_.fontSize), width)))};
    }
    case 11: { // a data table with headers
      cols_ = r_.Between(1, 3);
      int width = 0;
      for (int i = 0; i < cols_; ++i) {
        // Each column makes its own draw, so headers can repeat. For column 2 and a draw of 5, 7 %
        // 6 = 1 picks "Price".
        next_.lines.push_back(kHeaders[(i + r_.Between(0, 5)) % 6]);
        // Widths run from 60 to 150 in steps of ten. Lines and widths get one entry per column, in
        // the same order.
        next_.widths.push_back(60 + 10 * r_.Between(0, 9));
        width += next_.widths.back();
      }
      // The guess is applied to the sum, so the table's box can be narrower or wider than its
      // columns together.
      return {r_.Guess(width), r_.Between(25, 100)};
    }
    default: return {r_.Between(150, 400), r_.Between(100, 300)}; // panel, form
    }
  }

  TCVVisibleComponent* MakeRealistic(TForm& host, int kind) {
    switch (kind) {
    // Labels and text blocks differ only in what RealisticSizeOf stored: a label has no snippets,
    // so the two checks below skip them.
    case 0:
    case 10: {
      auto* c = Own<TCVString>(host, "Text");
      c->readText().Add(next_.text);
      c->GetFont().SetFontSize(next_.fontSize);
      if (!next_.before.empty()) c->GetHTMLBefore().Add(next_.before);
      if (!next_.after.empty()) c->GetHTMLAfter().Add(next_.after);
      return c;
    }
    case 1: {
      auto* c = Own<TCVTextInputField>(host, "Field");
      c->SetFieldName("f" + std::to_string(count_));
      c->SetSize(static_cast<std::uint16_t>(size_));
      if (r_.Chance(40)) c->SetValue(Words(r_, r_.Between(1, 3)));
      c->SetPassWord(r_.Chance(15));
      return c;
    }
    case 2: {
      auto* c = Own<TCVTextArea>(host, "Area");
      c->SetFieldName("a" + std::to_string(count_));
      c->SetRows(rows_);
      c->SetColumns(cols_);
      // The number of lines is drawn once, at the start of the loop; a draw of 0 leaves the area
      // empty.
      for (int i = r_.Between(0, 3); i > 0; --i) c->GetValue().Add(Words(r_, r_.Between(2, 6)));
      return c;
    }
    case 3: {
      auto* c = Own<TCVCheckBox>(host, "Check");
      c->SetFieldName("c" + std::to_string(count_));
      c->SetValue("on");
      c->SetChecked(r_.Chance(30));
      return c;
    }
    case 4: {
      auto* c = Own<TCVRadioButton>(host, "Radio");
      c->SetFieldName("group" + std::to_string(count_ % 3)); // a few groups
      c->SetValue(Pick(r_, kChoices));
      c->SetChecked(r_.Chance(30));
      return c;
    }
    case 5:
    case 6: {
      TStringList options;
      for (const std::string& line : next_.lines) options.Add(line);
      if (kind == 5) {
        auto* c = Own<TCVDropDownlist>(host, "Drop");
        c->SetFieldName("d" + std::to_string(count_));
        c->SetOptions(options);
        // There are at least two options here, so the range of indexes is never empty.
        c->SetSelected(r_.Between(0, options.Count() - 1));
        return c;
      }
      auto* c = Own<TCVListBox>(host, "List");
      c->SetFieldName("l" + std::to_string(count_));
      c->SetOptions(options);
      c->SetlistSize(rows_);
      c->SetSelectMultiple(r_.Chance(30));
      return c;
    }
    case 7: {
      auto* c = Own<TCVSubmitButton>(host, "Send");
      c->Setvalue(next_.text);
      return c;
    }
    case 8: {
      auto* c = Own<TCVImage>(host, "Pic");
      c->SetImagePath("missing-picture.gif");
      c->SetStretch(r_.Chance(80));
      return c;
    }
    case 9: {
      auto* c = Own<TCVStandardComponent>(host, "Raw");
      c->GetHTMLInside().Add(next_.text);
      return c;
    }
    case 11: {
      auto* c = Own<TCVTable>(host, "Table");
      // The loop below only removes columns. Setting headers and widths for indexes 0 to cols_ - 1
      // therefore counts on a new table having at least that many, which can be three.
      TCVColumnList& columns = c->ColumnList();
      while (columns.Count() > cols_) columns.Delete(columns.Count() - 1);
      for (int i = 0; i < cols_; ++i) {
        columns.Columns(i)->SetHeader(next_.lines[static_cast<std::size_t>(i)]);
        columns.Columns(i)->SetWidth(next_.widths[static_cast<std::size_t>(i)]);
      }
      return c;
    }
    case 12: return Own<TCVPanel>(host, "Panel");
    default: {
      auto* c = Own<TCVForm>(host, "Form");
      c->SetFormName("form" + std::to_string(count_));
      c->SetAction("/submit");
      TStringList hidden;
      hidden.Add("action=subscribe");
      hidden.Add("lang=en");
      c->SetHiddenField(hidden);
      return c;
    }
    }
  }

  Random r_;
  GeneratedContent content_;
  int count_ = 0;
  // These starting values do not reach a component: each kind that reads one of them has it set by
  // its size function first.
  int size_ = 15, rows_ = 3, cols_ = 20, label_ = 10;
  Content next_;
};

} // namespace

// Each call has a generator of its own, so forms do not affect one another and numbering starts
// again at Page1.
GeneratedForm GenerateForm(std::uint32_t seed, GeneratedContent content) { return Generator(seed, content).Make(); }

} // namespace corvane

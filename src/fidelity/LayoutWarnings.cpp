/*
 * Walks a tree of controls and reports where a browser would show the written HTML differently
 * from the placed layout. Visit handles one control at a time, parents first: its written values,
 * snippets and size are checked, then the rectangles of its direct children against its edges and
 * each other, and then it descends. Findings leave through Warn, which calls the caller's function
 * at once, so nothing is stored here; the overload that returns a vector is a collector on top of
 * that. Warnings point at components without owning them, so the tree must outlive any use of that
 * pointer.
 */
#include <corvane/fidelity/LayoutWarnings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <corvane/fidelity/LayoutCollisions.h>
#include <corvane/layout/CVContainer.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

namespace {

std::string Num(std::int64_t value) { return std::to_string(value); }

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// Latin-1 letters above 127 are where char is signed. The length stays the same, so an offset
// found in the lowered copy also holds in the original.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Joined(const TStrings& lines) {
  std::string out;
  CollapseStringList(lines, out);
  return out;
}

// The name of the tag that starts at `at` (just after "<"), in lower case; empty for an end
// tag or anything that is not a tag.
std::string TagNameAt(const std::string& lower, std::size_t at) {
  std::string name;
  while (at < lower.size() && std::isalnum(static_cast<unsigned char>(lower[at]))) name += lower[at++];
  // A name must begin with a letter: "h1" is kept, while "<3" in running text gives "3", which is
  // dropped. An end tag stops at its "/" and so is already empty here.
  if (!name.empty() && !std::isalpha(static_cast<unsigned char>(name[0]))) name.clear();
  return name;
}

// The first element of `html` whose content the browser reads as raw text up to its end tag
// (a script, a style sheet, a title, ...) or the first comment, when that end never comes:
// "<SCRIPT>", "<!--", and where it starts. Nothing when everything opened is closed.
struct Unclosed {
  std::string opener;
  // Offset into the joined HTML that was searched; CheckUnclosed compares it with the ends of its
  // pieces to find whose text opened the element.
  std::size_t at = 0;
};
std::optional<Unclosed> FirstUnclosed(const std::string& html) {
  static constexpr std::string_view kRawText[] = {"script", "style", "textarea", "title", "xmp"};
  const std::string lower = Lower(html);
  std::size_t pos = 0;
  while ((pos = lower.find('<', pos)) != std::string::npos) {
    if (lower.compare(pos, 4, "<!--") == 0) {
      const std::size_t end = lower.find("-->", pos + 4);
      if (end == std::string::npos) return Unclosed{"<!--", pos};
      // Continuing after the comment keeps tags inside it from counting. In "<!-- <script> -->"
      // the end is found at 14 and the search resumes at 17, so the script is not reported.
      pos = end + 3;
      continue;
    }
    const std::string name = TagNameAt(lower, pos + 1);
    if (std::find(std::begin(kRawText), std::end(kRawText), name) == std::end(kRawText)) {
      // Steps over this "<" alone; without it the next find would return the same position
      // forever.
      ++pos;
      continue;
    }
    const std::size_t startEnd = lower.find('>', pos);
    // A start tag that has no ">" passes npos on to `close`, so it is reported like an element
    // whose end tag is absent.
    const std::size_t close = startEnd == std::string::npos ? startEnd : lower.find("</" + name, startEnd);
    if (close == std::string::npos) return Unclosed{"<" + Upper(name) + ">", pos};
    // Resumes just past the "</" of the end tag, so content between the two tags is not searched
    // for openers.
    pos = close + 2;
  }
  return std::nullopt;
}

// Whether the HTML written inside a table before its first row shows anything: text or
// elements other than hidden inputs, scripts, style sheets and comments, which the browser
// keeps out of sight; anything else it moves in front of the table.
std::string VisibleInTable(const std::string& html) {
  // The result goes straight into the warning text: "text", a tag such as "<B>", or empty when
  // nothing shows. The scan stops at the first thing that shows, so "<input type=hidden><b>x"
  // gives "<B>".
  const std::string lower = Lower(html);
  std::size_t pos = 0;
  while (pos < lower.size()) {
    const char c = lower[pos];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++pos;
      continue;
    }
    if (c != '<') return "text";
    if (lower.compare(pos, 4, "<!--") == 0) {
      const std::size_t end = lower.find("-->", pos + 4);
      // An unclosed comment hides all that follows, so the scan ends with nothing visible;
      // CheckUnclosed reports the comment itself.
      pos = end == std::string::npos ? lower.size() : end + 3;
      continue;
    }
    const std::size_t end = lower.find('>', pos);
    const std::string tag = lower.substr(pos, end == std::string::npos ? std::string::npos : end - pos + 1);
    const std::string name = TagNameAt(lower, pos + 1);
    if (name == "script" || name == "style") {
      // The content of a script or style sheet must be skipped along with its tags, or its code
      // would be taken for visible text.
      const std::size_t close = lower.find("</" + name, pos);
      const std::size_t closeEnd = close == std::string::npos ? std::string::npos : lower.find('>', close);
      pos = closeEnd == std::string::npos ? lower.size() : closeEnd + 1;
      continue;
    }
    if (name == "input" && tag.find("hidden") != std::string::npos) {
      pos = end == std::string::npos ? lower.size() : end + 1;
      continue;
    }
    if (name.empty() && lower.compare(pos, 2, "</") == 0) { // a stray end tag shows nothing
      pos = end == std::string::npos ? lower.size() : end + 1;
      continue;
    }
    // Markup without a readable name, such as "<!DOCTYPE html>", is named "<?>".
    return "<" + Upper(name.empty() ? "?" : name) + ">";
  }
  return {};
}

// Keeps references to the options and the callback, so both must outlive it; CheckLayout uses it
// as a temporary within a single statement.
class Checker {
public:
  Checker(const LayoutCheckOptions& options, const std::function<void(const LayoutWarning&)>& found)
      : options_(options), found_(found) {}

  void Visit(const TControl& control) {
    // An image map is written by its image, which answers for it.
    if (auto* component = DescribedCast<const TCVVisibleComponent>(&control)) CheckComponent(*component);
    // The three casts are independent: a container gets its own checks and those of its children,
    // and a window that is no container is still descended into. Warnings about a child's
    // placement therefore come before the child's own.
    if (auto* container = DescribedCast<const TCVCustomContainer>(&control)) CheckChildren(*container);
    if (auto* parent = DescribedCast<const TWinControl>(&control))
      for (int i = 0; i < parent->ControlCount(); ++i) Visit(*parent->Controls(i));
  }

private:
  // The warning is a local handed over by reference, so a receiver that keeps it must copy it. The
  // position stays empty when no locate function was given.
  void Warn(const TCVComponent& c, LayoutWarningKind kind, std::string message) {
    LayoutWarning w;
    w.kind = kind;
    w.component = &c;
    w.name = c.Name();
    w.className = std::string(c.GetClassInfo().name);
    w.message = std::move(message);
    if (options_.locate) w.position = options_.locate(c);
    found_(w);
  }

  // The values and the natural size are asked for once and shared by the checks. A value's owner
  // may be another component than `c`, so CheckValue and CheckUnclosed address their warnings to
  // the owner.
  void CheckComponent(const TCVVisibleComponent& c) {
    std::vector<WrittenValue> values;
    c.AppendWrittenValues(values);
    const BrowserSize size = c.NaturalBrowserSize();
    CheckUnclosed(c, values);
    for (const WrittenValue& value : values) CheckValue(value);
    CheckSnippets(c, size);
    CheckSize(c, size);
  }

  // The snippets and every value written as HTML, in the order the browser reads them.
  void CheckUnclosed(const TCVVisibleComponent& c, const std::vector<WrittenValue>& values) {
    struct Piece {
      const WrittenValue* value; // null for the snippets
      // Offset just past this piece in the joined text; a piece starts where the one before it
      // ends.
      std::size_t end;
    };
    std::string html = Joined(c.GetHTMLBefore());
    std::vector<Piece> pieces{{nullptr, html.size()}};
    for (const WrittenValue& value : values) {
      if (value.place != ValuePlace::Markup) continue;
      html += value.value;
      pieces.push_back({&value, html.size()});
    }
    // These two get no piece of their own: an opener found here matches no value and is reported
    // as "its HTML", just like one in HTMLBefore.
    html += Joined(c.GetHTMLInside()) + Joined(c.GetHTMLAfter());
    if (html.find('<') == std::string::npos) return; // most components: plain text, nothing opened
    // The search runs over the joined text, not piece by piece, so an element opened in HTMLBefore
    // and closed in HTMLAfter is accepted.
    const std::optional<Unclosed> open = FirstUnclosed(html);
    if (!open) return;
    // With 10 characters of HTMLBefore and a value of 5, the ends are 10 and 15: an opener at 12
    // belongs to the value, one at 3 or 15 to the component. An empty value has an empty range and
    // never matches.
    const WrittenValue* where = nullptr;
    for (std::size_t i = 1; i < pieces.size() && where == nullptr; ++i)
      if (open->at >= pieces[i - 1].end && open->at < pieces[i].end) where = pieces[i].value;
    Warn(where != nullptr ? *where->owner : c, LayoutWarningKind::UnclosedElement,
         (where != nullptr ? where->what : std::string("its HTML")) + " opens " + open->opener +
             " and never closes it: the browser reads the rest of the page into it");
  }

  // Gives at most one warning per value, since what ends a value early depends on how it is
  // written. For unquoted values the tests go from white space to ">" to empty, and the first that
  // holds is named.
  void CheckValue(const WrittenValue& v) {
    const TCVComponent& c = *v.owner;
    switch (v.place) {
    case ValuePlace::Quoted:
      if (v.value.find('"') != std::string::npos)
        Warn(c, LayoutWarningKind::AttributeEndsTag,
             v.what + " holds a quotation mark, which ends the quoted value early");
      return;
    case ValuePlace::Unquoted:
    // An empty value is accepted in the last place, because no attribute follows that the browser
    // could take as its value.
    case ValuePlace::UnquotedLast:
      if (v.value.find_first_of(" \t\r\n") != std::string::npos)
        Warn(c, LayoutWarningKind::AttributeEndsTag,
             v.what + " holds a space and is written without quotation marks: the value ends there");
      else if (v.value.find('>') != std::string::npos)
        Warn(c, LayoutWarningKind::AttributeEndsTag,
             v.what + " holds \">\" and is written without quotation marks: the tag ends there");
      else if (v.value.empty() && v.place == ValuePlace::Unquoted)
        Warn(c, LayoutWarningKind::AttributeEndsTag,
             v.what + " is empty and written without quotation marks: the next attribute becomes its value");
      return;
    case ValuePlace::RawText:
      // Both sides are lowered because HTML end tags match in either case: "</STYLE>" ends an
      // element that was opened as "<style>".
      if (Lower(v.value).find(Lower(v.endTag)) != std::string::npos)
        Warn(c, LayoutWarningKind::AttributeEndsTag,
             v.what + " holds " + std::string(v.endTag) + ", which ends the element early");
      return;
    case ValuePlace::Markup: return; // what it opens is checked with the snippets
    }
  }

  void CheckSnippets(const TCVVisibleComponent& c, const BrowserSize& size) {
    // Only containers are tested this way, since their HTMLInside lands between the table's start
    // tag and its first row.
    if (DescribedCast<const TCVCustomContainer>(&c) != nullptr) {
      if (std::string shown = VisibleInTable(Joined(c.GetHTMLInside())); !shown.empty())
        Warn(c, LayoutWarningKind::SnippetLines,
             "HTMLInside is written inside the table before its first row and shows " + shown +
                 ": the browser moves it above the table, which pushes the table down");
    }
    // Raw HTML is all snippets; its lines are measured with its size.
    if (size.basis == SizeBasis::Lines || c.IsPage()) return; // a page's snippets stand outside every table
    // A paragraph or heading that opens the cell starts no line: the cell drops its margin.
    if (c.GetHTMLBefore().Empty() && c.GetHTMLAfter().Empty()) return; // most components: no snippets
    // Each side has its own test because only HTMLBefore can open the cell. Both are reported when
    // both add a line.
    for (const auto& [what, tag] : {std::pair<const char*, std::string>{"HTMLBefore", FirstAddedLineTag(Joined(c.GetHTMLBefore()))},
                                    {"HTMLAfter", FirstLineTag(Joined(c.GetHTMLAfter()))}})
      if (!tag.empty())
        Warn(c, LayoutWarningKind::SnippetLines,
             std::string(what) + " holds " + tag + ", which adds a line inside the component's cell");
  }

  // The basis tells which fields of `size` count and which warning fits; each component gets one
  // size warning at most.
  void CheckSize(const TCVVisibleComponent& c, const BrowserSize& size) {
    const std::int64_t width = c.Width(), height = c.Height();
    switch (size.basis) {
    case SizeBasis::Unanswered:
    case SizeBasis::Box: return;
    case SizeBasis::Picture:
      Warn(c, LayoutWarningKind::ImageSize,
           size.reason + ": the browser draws the picture at its own size, not at " + Num(width) + " x " + Num(height));
      return;
    // Either dimension is enough: 145 x 21 in a box of 120 x 25 is reported for its width although
    // the height fits.
    case SizeBasis::Control:
      if (size.width > width || size.height > height)
        Warn(c, LayoutWarningKind::ControlSize,
             "about " + Num(size.width) + " x " + Num(size.height) + " px in a browser, larger than its box of " +
                 Num(width) + " x " + Num(height));
      return;
    // Width goes first, and height is only looked at when the longest word fits.
    case SizeBasis::Text:
      if (size.width > width)
        Warn(c, LayoutWarningKind::TextSize,
             "its longest word is about " + Num(size.width) + " px wide, in a box " + Num(width) + " wide");
      else if (size.height > height)
        Warn(c, LayoutWarningKind::TextSize,
             "its text is about " + Num(size.height) + " px high, in a box " + Num(height) + " high");
      return;
    case SizeBasis::Columns:
      if (size.width > width)
        Warn(c, LayoutWarningKind::TextSize,
             "its columns come to about " + Num(size.width) + " px, in a box " + Num(width) + " wide");
      return;
    // One line no higher than kPageFont.lineHeight passes even in a lower box; two lines, or one
    // line higher than that, are reported once they exceed the box.
    case SizeBasis::Lines:
      // A single line of plain text a little higher than its box is left alone.
      if (size.height > height && (size.lines >= 2 || size.height > kPageFont.lineHeight))
        Warn(c, LayoutWarningKind::SnippetLines,
             "its HTML makes about " + Num(size.lines) + " line" + (size.lines == 1 ? "" : "s") + ", about " +
                 Num(size.height) + " px, in a box " + Num(height) + " high");
      return;
    }
  }

  // The children's rectangles as the layout reads them: a page inside a container stands at
  // 1 or more, like every other child; a negative size counts as 0.
  struct Box {
    const TCVVisibleComponent* child;
    // Right and bottom lie outside the box, as in ChildRect.
    std::int64_t left, top, right, bottom;
    // False for a child that the layout leaves out; CheckOverlaps then ignores it, so it is not
    // blamed for a collision as well.
    bool ownsCells;
  };

  void CheckChildren(const TCVCustomContainer& container) {
    // A negative size counts as 0, and since children start at 1 or more, each child with an area
    // then starts beyond the edge.
    const std::int64_t width = std::max(container.Width(), 0);
    const std::int64_t height = std::max(container.Height(), 0);
    const std::string where = container.Name().empty() ? std::string("its container") : container.Name();
    std::vector<Box> boxes;
    for (int i = 0; i < container.ControlCount(); ++i) {
      auto* child = DescribedCast<const TCVVisibleComponent>(container.Controls(i));
      if (child == nullptr) continue;
      // Right and bottom are filled in next, from the corrected corner: a child at 0 that is 100
      // wide runs from 1 to 101. In a container 100 wide it is thus reported as moved and also as
      // 1 px past the edge.
      Box b{child, std::max(child->Left(), 1), std::max(child->Top(), 1), 0, 0, true};
      b.right = b.left + std::max(child->Width(), 0);
      b.bottom = b.top + std::max(child->Height(), 0);
      if (b.left != child->Left() || b.top != child->Top())
        Warn(*child, LayoutWarningKind::Moved,
             "stands at " + Num(child->Left()) + "," + Num(child->Top()) + " but is laid out at " + Num(b.left) + "," +
                 Num(b.top) + ", since the first row and column of " + where + " stay empty");
      if (b.right <= b.left || b.bottom <= b.top) {
        b.ownsCells = false;
        Warn(*child, LayoutWarningKind::NotWritten,
             "has no area (" + Num(child->Width()) + " x " + Num(child->Height()) + ") and is not written");
      } else if (b.left > width || b.top > height) {
        // The comparison is strict: in a container 200 wide, a child at 201 is not written, while
        // one at 200 that is 10 wide counts as reaching 10 px past.
        b.ownsCells = false;
        Warn(*child, LayoutWarningKind::NotWritten,
             "starts beyond the " + std::string(b.left > width ? "right" : "bottom") + " edge of " + where +
                 " and is not written");
      } else if (b.right > width || b.bottom > height) {
        // When both edges are crossed, only the right one is named.
        const bool right = b.right > width;
        Warn(*child, LayoutWarningKind::PastEdge,
             "reaches " + Num(right ? b.right - width : b.bottom - height) + " px past the " +
                 (right ? "right" : "bottom") + " edge of " + where +
                 ": the table grows past its size and the browser narrows or moves the other cells");
      }
      boxes.push_back(b);
    }
    CheckOverlaps(boxes);
  }

  // One warning at most for each child that collides with others: the one that holds its
  // top-left corner, when that is a later child (the layout then leaves it out), or else an
  // earlier written child whose cells its own collide with.
  void CheckOverlaps(const std::vector<Box>& boxes) {
    // The two vectors run in parallel, so an index that FindCollisions returns leads back to its
    // child. Child order must be kept, because the higher index wins a shared cell, and the
    // ownsCells filter supplies the area that ChildRect requires.
    std::vector<ChildRect> rects;
    std::vector<const Box*> owning;
    for (const Box& b : boxes)
      if (b.ownsCells) {
        rects.push_back({b.left, b.top, b.right, b.bottom});
        owning.push_back(&b);
      }
    const std::vector<Collision> collisions = FindCollisions(rects);
    for (std::size_t k = 0; k < collisions.size(); ++k) {
      const Box& a = *owning[k];
      const Collision& c = collisions[k];
      // A holder takes precedence, since a child that is not written has no cells that could
      // collide.
      const int other = c.holder >= 0 ? c.holder : c.partner;
      if (other < 0) continue;
      const Box& b = *owning[static_cast<std::size_t>(other)];
      // Size of the common part: 10,10 to 60,40 and 40,20 to 100,80 share 60 - 40 by 40 - 20, so
      // "20 x 20 px". Both numbers are positive, as a holder contains the corner and a partner
      // shares pixels.
      const std::string shared = Num(std::min(a.right, b.right) - std::max(a.left, b.left)) + " x " +
                                 Num(std::min(a.bottom, b.bottom) - std::max(a.top, b.top)) + " px";
      if (c.holder >= 0)
        Warn(*a.child, LayoutWarningKind::Overlap,
             "lies under " + b.child->Name() + ", which covers " + shared + " of it with its top-left corner: " +
                 a.child->Name() + " is not written");
      else
        Warn(*a.child, LayoutWarningKind::Overlap,
             "overlaps " + b.child->Name() + " by " + shared +
                 ": their cells collide and the browser moves the cells after them");
    }
  }

  const LayoutCheckOptions& options_;
  const std::function<void(const LayoutWarning&)>& found_;
};

} // namespace

std::string_view LayoutWarningCode(LayoutWarningKind kind) {
  switch (kind) {
  case LayoutWarningKind::Overlap: return "overlap";
  case LayoutWarningKind::PastEdge: return "past-edge";
  case LayoutWarningKind::NotWritten: return "not-written";
  case LayoutWarningKind::Moved: return "moved";
  case LayoutWarningKind::UnclosedElement: return "unclosed";
  case LayoutWarningKind::AttributeEndsTag: return "attribute";
  case LayoutWarningKind::SnippetLines: return "snippet-lines";
  case LayoutWarningKind::ImageSize: return "image-size";
  case LayoutWarningKind::ControlSize: return "control-size";
  case LayoutWarningKind::TextSize: return "text-size";
  }
  // Reached only by a value outside the enumeration; a new kind needs its own case above to get a
  // code.
  return "warning";
}

std::string LayoutWarning::Text(std::string_view fileName) const {
  std::string out;
  if (!fileName.empty()) {
    out += fileName;
    // The position is written only after a file name; without one it is dropped even when known.
    if (position) out += ":" + Num(position->line) + ":" + Num(position->column);
    out += ": ";
  }
  out += "warning: ";
  out += name.empty() ? std::string("(unnamed)") : name;
  out += " (" + className + "): " + message + " [" + std::string(LayoutWarningCode(kind)) + "]";
  return out;
}

std::vector<LayoutWarning> CheckLayout(const TControl& root, const LayoutCheckOptions& options) {
  std::vector<LayoutWarning> warnings;
  // Copies each warning, because the reference ends with the call.
  CheckLayout(root, [&](const LayoutWarning& w) { warnings.push_back(w); }, options);
  return warnings;
}

void CheckLayout(const TControl& root, const std::function<void(const LayoutWarning&)>& found,
                 const LayoutCheckOptions& options) {
  // An empty `found` throws std::bad_function_call at the first warning; a tree without findings
  // never calls it.
  Checker(options, found).Visit(root);
}

} // namespace corvane

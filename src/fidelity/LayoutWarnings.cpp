#include <corvane/fidelity/LayoutWarnings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVJavaApplet.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTableColumn.h>
#include <corvane/fidelity/BrowserEstimate.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/layout/CVContainer.h>
#include <corvane/markup/CVMiscTools.h>

namespace corvane {

namespace {

std::string Num(std::int64_t value) { return std::to_string(value); }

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
  if (!name.empty() && !std::isalpha(static_cast<unsigned char>(name[0]))) name.clear();
  return name;
}

// The first element of `html` whose content the browser reads as raw text up to its end tag
// (a script, a style sheet, a title, ...) or the first comment, when that end never comes:
// "<SCRIPT>", "<!--". Empty when everything opened is closed.
std::string FirstUnclosed(const std::string& html) {
  static constexpr std::string_view kRawText[] = {"script", "style", "textarea", "title", "xmp"};
  const std::string lower = Lower(html);
  std::size_t pos = 0;
  while ((pos = lower.find('<', pos)) != std::string::npos) {
    if (lower.compare(pos, 4, "<!--") == 0) {
      const std::size_t end = lower.find("-->", pos + 4);
      if (end == std::string::npos) return "<!--";
      pos = end + 3;
      continue;
    }
    const std::string name = TagNameAt(lower, pos + 1);
    if (std::find(std::begin(kRawText), std::end(kRawText), name) == std::end(kRawText)) {
      ++pos;
      continue;
    }
    const std::size_t startEnd = lower.find('>', pos);
    if (startEnd == std::string::npos) return "<" + Upper(name) + ">";
    const std::size_t close = lower.find("</" + name, startEnd);
    if (close == std::string::npos) return "<" + Upper(name) + ">";
    pos = close + 2;
  }
  return {};
}

// Tags that start a new line wherever they stand.
bool AddsLine(const std::string& tag) {
  static constexpr std::string_view kTags[] = {"br", "p", "hr", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol",
                                               "dl", "li", "pre", "blockquote", "address", "table", "div", "center"};
  return std::find(std::begin(kTags), std::end(kTags), tag) != std::end(kTags);
}

// The first tag of `html` that adds a line, as "<HR>"; empty when there is none.
std::string FirstLineTag(const std::string& html) {
  const std::string lower = Lower(html);
  for (std::size_t pos = lower.find('<'); pos != std::string::npos; pos = lower.find('<', pos + 1)) {
    const std::string name = TagNameAt(lower, pos + 1);
    if (AddsLine(name)) return "<" + Upper(name) + ">";
  }
  return {};
}

// How many lines a piece of raw HTML makes: one, and one more for every tag that adds one.
std::int64_t LinesOf(const std::string& html) {
  std::int64_t lines = 1;
  const std::string lower = Lower(html);
  for (std::size_t pos = lower.find('<'); pos != std::string::npos; pos = lower.find('<', pos + 1))
    if (AddsLine(TagNameAt(lower, pos + 1))) ++lines;
  return lines;
}

// Whether the HTML written inside a table before its first row shows anything: text or
// elements other than hidden inputs, scripts, style sheets and comments, which the browser
// keeps out of sight; anything else it moves in front of the table.
std::string VisibleInTable(const std::string& html) {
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
      pos = end == std::string::npos ? lower.size() : end + 3;
      continue;
    }
    const std::size_t end = lower.find('>', pos);
    const std::string tag = lower.substr(pos, end == std::string::npos ? std::string::npos : end - pos + 1);
    const std::string name = TagNameAt(lower, pos + 1);
    if (name == "script" || name == "style") {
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
    return "<" + Upper(name.empty() ? "?" : name) + ">";
  }
  return {};
}

class Checker {
public:
  explicit Checker(const LayoutCheckOptions& options) : options_(options) {}

  void Visit(const TControl& control) {
    if (auto* component = dynamic_cast<const TCVComponent*>(&control)) CheckComponent(*component);
    if (auto* container = dynamic_cast<const TCVCustomContainer*>(&control)) CheckChildren(*container);
    if (auto* parent = dynamic_cast<const TWinControl*>(&control))
      for (int i = 0; i < parent->ControlCount(); ++i) Visit(*parent->Controls(i));
  }

  std::vector<LayoutWarning> Take() { return std::move(warnings_); }

private:
  void Warn(const TCVComponent& c, LayoutWarningKind kind, std::string message) {
    LayoutWarning w;
    w.kind = kind;
    w.component = &c;
    w.name = c.Name();
    w.className = std::string(c.GetClassInfo().name);
    w.message = std::move(message);
    if (options_.locate) w.position = options_.locate(c);
    warnings_.push_back(std::move(w));
  }

  // A value written between quotation marks ends at its first quotation mark.
  void Quoted(const TCVComponent& c, std::string_view what, const std::string& value) {
    if (value.find('"') != std::string::npos)
      Warn(c, LayoutWarningKind::AttributeEndsTag,
           std::string(what) + " holds a quotation mark, which ends the quoted value early");
  }

  // A value written without quotation marks ends at a space and ends the tag at ">"; an empty
  // one takes the next attribute as its value.
  void Unquoted(const TCVComponent& c, std::string_view what, const std::string& value, bool last) {
    if (value.find_first_of(" \t\r\n") != std::string::npos)
      Warn(c, LayoutWarningKind::AttributeEndsTag,
           std::string(what) + " holds a space and is written without quotation marks: the value ends there");
    else if (value.find('>') != std::string::npos)
      Warn(c, LayoutWarningKind::AttributeEndsTag,
           std::string(what) + " holds \">\" and is written without quotation marks: the tag ends there");
    else if (value.empty() && !last)
      Warn(c, LayoutWarningKind::AttributeEndsTag,
           std::string(what) + " is empty and written without quotation marks: the next attribute becomes its value");
  }

  void CheckAttributes(const TCVComponent& c) {
    if (auto* page = dynamic_cast<const TCVPage*>(&c)) {
      Quoted(c, "BackGroundImage", page->BackGroundImage());
    } else if (auto* form = dynamic_cast<const TCVForm*>(&c)) {
      Quoted(c, "FormName", form->FormName());
      Quoted(c, "Action", form->Action());
      const TStrings& hidden = form->GetHiddenField();
      for (int i = 0; i < hidden.Count(); ++i) {
        if (hidden[i].find('=') == std::string::npos) continue;
        std::string name, value;
        extractHiddenValues(hidden[i], name, value);
        Unquoted(c, "the name of hidden field " + Num(i + 1), name, false);
        Unquoted(c, "the value of hidden field " + Num(i + 1), value, true);
      }
    } else if (auto* field = dynamic_cast<const TCVTextInputField*>(&c)) {
      Quoted(c, "FieldName", field->FieldName());
      Quoted(c, "Value", field->Value());
    } else if (auto* area = dynamic_cast<const TCVTextArea*>(&c)) {
      Quoted(c, "FieldName", area->FieldName());
    } else if (auto* box = dynamic_cast<const TCVCheckBox*>(&c)) {
      Unquoted(c, "FieldName", box->FieldName(), false);
      Quoted(c, "Value", box->Value());
    } else if (auto* radio = dynamic_cast<const TCVRadioButton*>(&c)) {
      Unquoted(c, "FieldName", radio->FieldName(), false);
      Quoted(c, "Value", radio->Value());
    } else if (auto* drop = dynamic_cast<const TCVDropDownlist*>(&c)) {
      Quoted(c, "FieldName", drop->FieldName());
      CheckOptions(c, drop->GetOptions());
    } else if (auto* list = dynamic_cast<const TCVListBox*>(&c)) {
      Quoted(c, "FieldName", list->FieldName());
      CheckOptions(c, list->GetOptions());
    } else if (auto* button = dynamic_cast<const TCVSubmitButton*>(&c)) {
      if (button->imagepath().empty()) Quoted(c, "value", button->value());
      else Quoted(c, "imagepath", button->imagepath());
    } else if (auto* image = dynamic_cast<const TCVImage*>(&c)) {
      Quoted(c, "ImagePath", image->ImagePath());
      if (image->ControlCount() == 0) Quoted(c, "Link", image->Link());
      for (int i = 0; i < image->ControlCount(); ++i)
        if (auto* map = dynamic_cast<const TCVImageMap*>(image->Controls(i))) {
          Quoted(*map, "Link", map->Link());
          Quoted(*map, "AltText", map->AltText());
        }
    } else if (auto* applet = dynamic_cast<const TCVJavaApplet*>(&c)) {
      Quoted(c, "Code", applet->Code());
      Quoted(c, "CodeBase", applet->CodeBase());
      Quoted(c, "InstanceName", applet->InstanceName());
      const TStrings& params = applet->GetParamValues();
      for (int i = 0; i < params.Count(); ++i) {
        std::string name, value;
        extractHiddenValues(params[i], name, value);
        Quoted(c, "the name of parameter " + Num(i + 1), name);
        Quoted(c, "the value of parameter " + Num(i + 1), value);
      }
    } else if (auto* text = dynamic_cast<const TCVString*>(&c)) {
      Quoted(c, "Font.PrimaryFont", text->GetFont().PrimaryFont());
      Quoted(c, "Font.SecondaryFonts", text->GetFont().SecondaryFonts());
    }
  }

  void CheckOptions(const TCVComponent& c, const TStrings& options) {
    for (int i = 0; i < options.Count(); ++i) {
      std::string value, label;
      extractHiddenValues(options[i], value, label);
      Quoted(c, "the value of option " + Num(i + 1), value);
    }
  }

  void CheckUnclosed(const TCVComponent& c) {
    if (auto* page = dynamic_cast<const TCVPage*>(&c)) {
      std::string scripts;
      for (int i = 0; i < page->GetScripts().Count(); ++i) scripts += page->GetScripts()[i] + " ";
      if (std::string open = FirstUnclosed(scripts); !open.empty())
        Warn(c, LayoutWarningKind::UnclosedElement,
             "Scripts opens " + open + " and never closes it: the browser reads the rest of the page into it");
    }
    auto* visible = dynamic_cast<const TCVVisibleComponent*>(&c);
    if (visible == nullptr) return;
    std::string html = Joined(visible->GetHTMLBefore()) + Joined(visible->GetHTMLInside()) + Joined(visible->GetHTMLAfter());
    if (auto* text = dynamic_cast<const TCVString*>(&c))
      for (int i = 0; i < text->readText().Count(); ++i) html += text->readText()[i];
    if (std::string open = FirstUnclosed(html); !open.empty())
      Warn(c, LayoutWarningKind::UnclosedElement,
           "its HTML opens " + open + " and never closes it: the browser reads the rest of the page into it");
  }

  void CheckSnippets(const TCVVisibleComponent& c) {
    if (dynamic_cast<const TCVCustomContainer*>(&c) != nullptr) {
      if (std::string shown = VisibleInTable(Joined(c.GetHTMLInside())); !shown.empty())
        Warn(c, LayoutWarningKind::SnippetLines,
             "HTMLInside is written inside the table before its first row and shows " + shown +
                 ": the browser moves it above the table, which pushes the table down");
    }
    if (dynamic_cast<const TCVStandardComponent*>(&c) != nullptr) {
      const std::string html = Joined(c.GetHTMLBefore()) + Joined(c.GetHTMLInside()) + Joined(c.GetHTMLAfter());
      const std::int64_t height = LinesOf(html) * LineHeightOfFontSize(3);
      if (FirstLineTag(html).empty() || height <= c.Height()) return;
      Warn(c, LayoutWarningKind::SnippetLines,
           "its HTML makes about " + Num(LinesOf(html)) + " lines, about " + Num(height) + " px, in a box " +
               Num(c.Height()) + " high");
      return;
    }
    if (dynamic_cast<const TCVPage*>(&c) != nullptr) return; // its snippets stand outside every table
    for (const auto& [what, lines] : {std::pair<const char*, const TStrings*>{"HTMLBefore", &c.GetHTMLBefore()},
                                      {"HTMLAfter", &c.GetHTMLAfter()}})
      if (std::string tag = FirstLineTag(Joined(*lines)); !tag.empty())
        Warn(c, LayoutWarningKind::SnippetLines,
             std::string(what) + " holds " + tag + ", which adds a line inside the component's cell");
  }

  void CheckSizes(const TCVVisibleComponent& c) {
    if (auto* image = dynamic_cast<const TCVImage*>(&c); image != nullptr && !image->Stretch()) {
      Warn(c, LayoutWarningKind::ImageSize,
           "Stretch is off, so the image is written without WIDTH and HEIGHT: the browser draws the picture at its own "
           "size, not at " + Num(c.Width()) + " x " + Num(c.Height()));
      return;
    }
    if (auto* button = dynamic_cast<const TCVSubmitButton*>(&c); button != nullptr && !button->imagepath().empty()) {
      Warn(c, LayoutWarningKind::ImageSize,
           "a picture button is drawn at the picture's own size, not at " + Num(c.Width()) + " x " + Num(c.Height()));
      return;
    }
    if (dynamic_cast<const TCVImage*>(&c) == nullptr) {
      if (std::optional<BrowserSize> size = EstimateControlSize(c);
          size && (size->width > c.Width() || size->height > c.Height())) {
        Warn(c, LayoutWarningKind::ControlSize,
             "about " + Num(size->width) + " x " + Num(size->height) + " px in a browser, larger than its box of " +
                 Num(c.Width()) + " x " + Num(c.Height()));
        return;
      }
    }
    if (auto* text = dynamic_cast<const TCVString*>(&c)) {
      std::string html;
      const TStrings& lines = text->readText();
      for (int i = 0; i < lines.Count(); ++i) html += lines[i] + (text->AutoLineBreak() ? "<br>" : "");
      const BrowserTextExtent extent = EstimateTextExtent(html, text->GetFont().GetFontSize(), c.Width());
      if (extent.widestWord > c.Width())
        Warn(c, LayoutWarningKind::TextSize,
             "its longest word is about " + Num(extent.widestWord) + " px wide, in a box " + Num(c.Width()) + " wide");
      else if (extent.height > c.Height())
        Warn(c, LayoutWarningKind::TextSize,
             "its text is about " + Num(extent.height) + " px high, in a box " + Num(c.Height()) + " high");
    }
    if (auto* table = dynamic_cast<const TCVTable*>(&c)) {
      const TCVColumnList& columns = table->ColumnList();
      std::int64_t width = 2 * static_cast<std::int64_t>(table->Border()) +
                           static_cast<std::int64_t>(table->Spacing()) * (columns.Count() + 1);
      for (int i = 0; i < columns.Count(); ++i)
        width += columns.Columns(i)->width() + 2 * static_cast<std::int64_t>(table->Padding());
      if (width > c.Width())
        Warn(c, LayoutWarningKind::TextSize,
             "its columns come to about " + Num(width) + " px, in a box " + Num(c.Width()) + " wide");
    }
  }

  void CheckComponent(const TCVComponent& c) {
    CheckUnclosed(c);
    CheckAttributes(c);
    if (auto* visible = dynamic_cast<const TCVVisibleComponent*>(&c)) {
      CheckSnippets(*visible);
      CheckSizes(*visible);
    }
  }

  // The children's rectangles as the layout reads them: a page inside a container stands at
  // 1 or more, like every other child; a negative size counts as 0.
  struct Box {
    const TCVVisibleComponent* child;
    std::int64_t left, top, right, bottom;
    bool ownsCells;
  };

  void CheckChildren(const TCVCustomContainer& container) {
    const std::int64_t width = std::max(container.Width(), 0);
    const std::int64_t height = std::max(container.Height(), 0);
    const std::string where = container.Name().empty() ? std::string("its container") : container.Name();
    std::vector<Box> boxes;
    for (int i = 0; i < container.ControlCount(); ++i) {
      auto* child = dynamic_cast<const TCVVisibleComponent*>(container.Controls(i));
      if (child == nullptr) continue;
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
        b.ownsCells = false;
        Warn(*child, LayoutWarningKind::NotWritten,
             "starts beyond the " + std::string(b.left > width ? "right" : "bottom") + " edge of " + where +
                 " and is not written");
      } else if (b.right > width || b.bottom > height) {
        const bool right = b.right > width;
        Warn(*child, LayoutWarningKind::PastEdge,
             "reaches " + Num(right ? b.right - width : b.bottom - height) + " px past the " +
                 (right ? "right" : "bottom") + " edge of " + where +
                 ": the table grows past its size and the browser narrows or moves the other cells");
      }
      boxes.push_back(b);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      if (!a.ownsCells) continue;
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        if (!b.ownsCells || b.left >= a.right || a.left >= b.right || b.top >= a.bottom || a.top >= b.bottom) continue;
        // The later child takes every cell the two share; a child whose top-left cell is
        // taken has no cell to be written in.
        if (b.left <= a.left && a.left < b.right && b.top <= a.top && a.top < b.bottom)
          Warn(*a.child, LayoutWarningKind::Overlap,
               "lies under " + b.child->Name() + ", which covers its top-left corner: " + a.child->Name() +
                   " is not written");
        else
          Warn(*b.child, LayoutWarningKind::Overlap,
               "overlaps " + a.child->Name() + ": their cells collide and the browser moves the cells after them");
      }
    }
  }

  const LayoutCheckOptions& options_;
  std::vector<LayoutWarning> warnings_;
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
  return "warning";
}

std::string LayoutWarning::Text(std::string_view fileName) const {
  std::string out;
  if (!fileName.empty()) {
    out += fileName;
    if (position) out += ":" + Num(position->line) + ":" + Num(position->column);
    out += ": ";
  }
  out += "warning: ";
  out += name.empty() ? std::string("(unnamed)") : name;
  out += " (" + className + "): " + message + " [" + std::string(LayoutWarningCode(kind)) + "]";
  return out;
}

std::vector<LayoutWarning> CheckLayout(const TControl& root, const LayoutCheckOptions& options) {
  Checker checker(options);
  checker.Visit(root);
  return checker.Take();
}

} // namespace corvane

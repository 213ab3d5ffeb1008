#include <corvane/core/WrittenHtml.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <corvane/markup/CVFont.h>

namespace corvane {

namespace {

int ClampFontSize(std::int32_t size) { return std::clamp(size, 1, 7); }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// A tag as the estimate reads it: its lower-case name, whether it ends an element, and where
// its attributes stand.
struct Tag {
  std::string name;
  bool end = false;
  std::string_view attributes;
};

// Reads the tag starting at `at` (a "<"); gives the position after its ">", or `at` + 1 when
// what follows is no tag.
std::size_t ReadTag(std::string_view html, std::size_t at, Tag& tag) {
  std::size_t pos = at + 1;
  tag = {};
  if (pos < html.size() && html[pos] == '/') {
    tag.end = true;
    ++pos;
  }
  const std::size_t nameStart = pos;
  while (pos < html.size() && std::isalnum(static_cast<unsigned char>(html[pos]))) tag.name += Lower(html[pos++]);
  if (tag.name.empty() || !std::isalpha(static_cast<unsigned char>(tag.name[0]))) {
    tag.name.clear();
    return at + 1;
  }
  const std::size_t close = html.find('>', nameStart);
  const std::size_t end = close == std::string_view::npos ? html.size() : close;
  tag.attributes = html.substr(pos, end - pos);
  return close == std::string_view::npos ? html.size() : close + 1;
}

// The value of attribute `name` (lower case) in `attributes`, without its quotation marks.
std::string AttributeValue(std::string_view attributes, std::string_view name) {
  std::string lower;
  for (char c : attributes) lower += Lower(c);
  for (std::size_t pos = lower.find(name); pos != std::string::npos; pos = lower.find(name, pos + 1)) {
    if (pos > 0 && !IsSpace(lower[pos - 1])) continue;
    std::size_t at = pos + name.size();
    while (at < lower.size() && IsSpace(lower[at])) ++at;
    if (at >= lower.size() || lower[at] != '=') continue;
    ++at;
    while (at < lower.size() && IsSpace(lower[at])) ++at;
    const char quote = at < lower.size() && (lower[at] == '"' || lower[at] == '\'') ? lower[at] : '\0';
    if (quote != '\0') ++at;
    std::size_t end = at;
    while (end < lower.size() && (quote != '\0' ? lower[end] != quote : !IsSpace(lower[end]))) ++end;
    return std::string(attributes.substr(at, end - at));
  }
  return {};
}

// Tags that start a line wherever they stand, and the margin (in ems of their own font) that
// a paragraph, a heading or a list keeps from what is next to it.
struct BlockTag {
  std::string_view name;
  double marginEm;
  double sizeFactor; // headings: their font against the one around them
};
constexpr BlockTag kBlockTags[] = {
    {"br", 0, 1},     {"p", 1, 1},      {"hr", 0.5, 1},       {"h1", 0.67, 2},   {"h2", 0.83, 1.5},
    {"h3", 1, 1.17},  {"h4", 1.33, 1},  {"h5", 1.67, 0.83},   {"h6", 2.33, 0.67}, {"ul", 1, 1},
    {"ol", 1, 1},     {"dl", 1, 1},     {"li", 0, 1},         {"dt", 0, 1},      {"dd", 0, 1},
    {"pre", 1, 1},    {"blockquote", 1, 1}, {"address", 0, 1}, {"table", 0, 1},  {"tr", 0, 1},
    {"div", 0, 1},    {"center", 0, 1},
};

const BlockTag* FindBlockTag(std::string_view name) {
  for (const BlockTag& tag : kBlockTags)
    if (tag.name == name) return &tag;
  return nullptr;
}

bool IsHeading(std::string_view name) { return name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6'; }

// Lines and blocks as a browser stacks them in a table cell.
class Estimate {
public:
  Estimate(const BaseFont& font, std::int64_t boxWidth)
      : available_(static_cast<double>(std::max<std::int64_t>(boxWidth, 1))), charEm_(font.charEm) {
    fonts_.push_back({"", font.pixels, font.lineHeight});
  }

  void Word(std::size_t characters) {
    const double width = static_cast<double>(characters) * charEm_ * fonts_.back().pixels;
    widestWord_ = std::max(widestWord_, static_cast<std::int64_t>(std::ceil(width - 1e-9)));
    const double space = charEm_ * fonts_.back().pixels;
    if (lineUsed_ && lineWidth_ + space + width > available_) EndLine();
    lineWidth_ = lineUsed_ ? lineWidth_ + space + width : width;
    lineUsed_ = true;
    lineHeight_ = std::max(lineHeight_, fonts_.back().lineHeight);
  }

  void Break() {
    // A line break ends its line, also an empty one, which then takes the font's height.
    if (!lineUsed_) lineHeight_ = fonts_.back().lineHeight;
    lineUsed_ = true;
    EndLine();
  }

  void Block(const BlockTag& block, bool end) {
    EndLine();
    if (IsHeading(block.name)) {
      // A heading ends an open one; its font and its margins follow the font around it.
      while (fonts_.size() > 1 && IsHeading(fonts_.back().tag)) fonts_.pop_back();
      const double pixels = fonts_.back().pixels * block.sizeFactor;
      if (!end) fonts_.push_back({std::string(block.name), pixels, std::llround(1.15 * pixels)});
      margin_ = std::max(margin_, block.marginEm * pixels);
      return;
    }
    margin_ = std::max(margin_, block.marginEm * fonts_.back().pixels);
    if (block.name == "hr" && !end) {
      Place(2);
      margin_ = block.marginEm * fonts_.back().pixels;
    }
  }

  void Font(const Tag& tag) {
    if (tag.end) {
      for (std::size_t i = fonts_.size(); i-- > 1;)
        if (IsFont(fonts_[i].tag)) {
          fonts_.erase(fonts_.begin() + static_cast<std::ptrdiff_t>(i), fonts_.end());
          break;
        }
      return;
    }
    const std::string size = AttributeValue(tag.attributes, "size");
    std::int32_t fontSize = 3;
    if (!size.empty()) {
      const long number = std::strtol(size.c_str(), nullptr, 10);
      fontSize = static_cast<std::int32_t>(size[0] == '+' || size[0] == '-' ? 3 + number : number);
    }
    fonts_.push_back({"font", size.empty() ? fonts_.back().pixels : FontPixelsOfSize(fontSize),
                      size.empty() ? fonts_.back().lineHeight : LineHeightOfFontSize(fontSize)});
  }

  HtmlExtent Finish() {
    EndLine();
    return {static_cast<std::int64_t>(std::ceil(height_ - 1e-9)), widestWord_, lines_};
  }

private:
  struct FontState {
    std::string tag;
    double pixels;
    std::int64_t lineHeight;
  };
  static bool IsFont(std::string_view tag) { return tag == "font"; }

  void EndLine() {
    if (lineUsed_) Place(static_cast<double>(lineHeight_));
    lineUsed_ = false;
    lineWidth_ = 0;
    lineHeight_ = 0;
  }

  // A margin before the first line and after the last is dropped, as a table cell in quirks
  // mode drops it; between two lines the larger of the margins met counts.
  void Place(double height) {
    if (lines_ > 0) height_ += margin_;
    margin_ = 0;
    height_ += height;
    ++lines_;
  }

  double available_;
  double charEm_;
  std::vector<FontState> fonts_;
  double lineWidth_ = 0;
  bool lineUsed_ = false;
  std::int64_t lineHeight_ = 0;
  double margin_ = 0;
  double height_ = 0;
  std::int64_t lines_ = 0;
  std::int64_t widestWord_ = 0;
};

// Where the element whose content the browser reads as raw text ends: after its end tag.
std::size_t SkipRawText(std::string_view html, std::size_t from, std::string_view name) {
  for (std::size_t pos = html.find("</", from); pos != std::string_view::npos; pos = html.find("</", pos + 2)) {
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k)
      same = pos + 2 + k < html.size() && Lower(html[pos + 2 + k]) == name[k];
    if (!same) continue;
    const std::size_t close = html.find('>', pos);
    return close == std::string_view::npos ? html.size() : close + 1;
  }
  return html.size();
}

} // namespace

void AppendFontValues(std::vector<WrittenValue>& values, const TCVComponent& owner, const std::string& prefix,
                      const std::string& suffix, const TCVFont& font) {
  values.push_back({&owner, prefix + "PrimaryFont" + suffix, font.PrimaryFont(), ValuePlace::Quoted, {}});
  values.push_back({&owner, prefix + "SecondaryFonts" + suffix, font.SecondaryFonts(), ValuePlace::Quoted, {}});
}

double FontPixelsOfSize(std::int32_t fontSize) {
  static constexpr double kPixels[] = {10, 13, 16, 18, 24, 32, 48};
  return kPixels[ClampFontSize(fontSize) - 1];
}

std::int64_t LineHeightOfFontSize(std::int32_t fontSize) {
  static constexpr std::int64_t kHeights[] = {11, 15, 18, 21, 28, 37, 55};
  return kHeights[ClampFontSize(fontSize) - 1];
}

double CharWidthOfFontSize(std::int32_t fontSize) { return FontPixelsOfSize(fontSize) * 0.55; }

BaseFont TextBlockFont(std::int32_t fontSize) {
  return {FontPixelsOfSize(fontSize), LineHeightOfFontSize(fontSize), 0.55};
}

HtmlExtent EstimateHtmlExtent(std::string_view html, const BaseFont& font, std::int64_t boxWidth) {
  Estimate estimate(font, boxWidth);
  std::size_t pos = 0;
  while (pos < html.size()) {
    const char c = html[pos];
    if (IsSpace(c)) {
      ++pos;
      continue;
    }
    if (c == '<') {
      if (html.compare(pos, 4, "<!--") == 0) {
        const std::size_t end = html.find("-->", pos + 4);
        pos = end == std::string_view::npos ? html.size() : end + 3;
        continue;
      }
      Tag tag;
      const std::size_t next = ReadTag(html, pos, tag);
      if (!tag.name.empty()) {
        pos = next;
        if (!tag.end && (tag.name == "script" || tag.name == "style" || tag.name == "title")) {
          pos = SkipRawText(html, pos, tag.name);
        } else if (const BlockTag* block = FindBlockTag(tag.name)) {
          if (tag.name == "br") {
            if (!tag.end) estimate.Break();
          } else {
            estimate.Block(*block, tag.end);
          }
        } else if (tag.name == "font") {
          estimate.Font(tag);
        }
        continue;
      }
    }
    // A word: up to the next space or tag; a character reference counts as one character.
    std::size_t characters = 0;
    while (pos < html.size() && !IsSpace(html[pos]) && html[pos] != '<') {
      if (html[pos] == '&') {
        const std::size_t semicolon = html.find(';', pos);
        if (semicolon != std::string_view::npos && semicolon - pos <= 8) pos = semicolon;
      }
      ++characters;
      ++pos;
    }
    if (characters == 0) {
      ++characters; // a "<" that starts no tag
      ++pos;
    }
    estimate.Word(characters);
  }
  return estimate.Finish();
}

std::string FirstAddedLineTag(std::string_view html) {
  std::size_t pos = 0;
  for (;;) {
    while (pos < html.size() && IsSpace(html[pos])) ++pos;
    if (pos >= html.size() || html[pos] != '<') break;
    Tag tag;
    const std::size_t next = ReadTag(html, pos, tag);
    const bool opens = !tag.end && (tag.name == "p" || IsHeading(tag.name) || tag.name == "div" || tag.name == "center");
    if (!opens) break;
    pos = next;
  }
  return FirstLineTag(html.substr(pos));
}

std::string FirstLineTag(std::string_view html) {
  for (std::size_t pos = html.find('<'); pos != std::string_view::npos; pos = html.find('<', pos + 1)) {
    Tag tag;
    ReadTag(html, pos, tag);
    if (tag.end || tag.name.empty() || FindBlockTag(tag.name) == nullptr) continue;
    std::string shown = "<";
    for (char c : tag.name) shown += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return shown + ">";
  }
  return {};
}

} // namespace corvane

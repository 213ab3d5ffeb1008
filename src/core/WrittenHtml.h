#pragma once
// What a component's HTML is to a browser, as each component class answers it through the
// three virtuals of TCVVisibleComponent: the size its element takes when nothing constrains
// it, every property value it writes and how that value stands in the HTML, and where the
// design surface shows its visible element. The layout warnings, the browser measurement and
// the fidelity profile ask these answers; none of them keeps a copy of what a class writes.
//
// The sizes are calibrated on headless Chromium in quirks mode, which the HTML 3.2 document
// type gives, with its default fonts and form-control theme (docs/FIDELITY.md lists them).
// They are estimates, meant to tell an author that a box is too small, not to predict a
// layout to the pixel.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <corvane/platform/Canvas.h>

namespace corvane {

class TCVComponent;
class TCVFont;

// How a browser sizes a component's element when nothing constrains it.
enum class SizeBasis : std::uint8_t {
  Unanswered, // the class gives no answer (TCVVisibleComponent's own); refused for every palette class
  Box,        // exactly the component's box: a layout table, an applet, a stretched image
  Control,    // a form control of `width` x `height`, whatever its box
  Picture,    // a picture at its own size, which only the picture knows; `reason` says why
  Text,       // text wrapped at the box's width: `width` its widest word, `height` its height
  Columns,    // a data table: `width` its columns together; its rows come at run time
  Lines,      // raw HTML: `lines` lines, `height` px high, wrapped at the box's width
};

struct HtmlExtent {
  std::int64_t height = 0;     // px, margins between blocks included
  std::int64_t widestWord = 0; // px: no line is narrower, since a word never breaks
  std::int64_t lines = 0;      // line boxes
};

struct BrowserSize {
  SizeBasis basis = SizeBasis::Unanswered;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::int64_t lines = 0;
  std::string reason; // Picture: "Stretch is off, so the image is written without WIDTH and HEIGHT"

  static BrowserSize Box() { return {SizeBasis::Box, 0, 0, 0, {}}; }
  static BrowserSize Control(std::int64_t width, std::int64_t height) {
    return {SizeBasis::Control, width, height, 0, {}};
  }
  static BrowserSize Picture(std::string reason) { return {SizeBasis::Picture, 0, 0, 0, std::move(reason)}; }
  // Text or Lines, from an estimate of the HTML.
  static BrowserSize Content(SizeBasis basis, const HtmlExtent& extent) {
    return {basis, extent.widestWord, extent.height, extent.lines, {}};
  }
  static BrowserSize Columns(std::int64_t width) { return {SizeBasis::Columns, width, 0, 0, {}}; }
};

// Where a property value stands in a component's HTML, which decides what ends it early.
enum class ValuePlace : std::uint8_t {
  Quoted,       // NAME="value": ends at its first quotation mark
  Unquoted,     // NAME=value with another attribute after it: ends at a space, the tag at ">";
                // an empty one takes the next attribute as its value
  UnquotedLast, // NAME=value right before the tag's ">": ends at a space, the tag at ">"
  Markup,       // element content the browser reads as HTML: text, option labels, head scripts
  RawText,      // content the browser reads as plain text up to `endTag`: a text area's lines
};

struct WrittenValue {
  const TCVComponent* owner = nullptr; // whose property it is: an image map's link is written by its image
  std::string what;                    // as a warning names it: "Value", "the value of option 2"
  std::string value;                   // exactly as written
  ValuePlace place = ValuePlace::Quoted;
  std::string_view endTag;             // RawText: "</TEXTAREA>"
};

// The two faces of a font descriptor, which it writes as FACE="primary,secondary": for
// `prefix` "Font." and an empty `suffix`, "Font.PrimaryFont" and "Font.SecondaryFonts".
void AppendFontValues(std::vector<WrittenValue>& values, const TCVComponent& owner, const std::string& prefix,
                      const std::string& suffix, const TCVFont& font);

// How the design surface shows a component's visible element, so that a browser's can be
// compared with it.
enum class PlaceKind : std::uint8_t {
  Unanswered, // the class gives no answer (TCVVisibleComponent's own); refused for every palette class
  Box,        // the element fills the component's box
  Figure,     // the element is drawn at `figure` in the box, as large as there
  Flow,       // content of its own size, from the box's top edge and inside the box
};

struct ElementPlace {
  PlaceKind kind = PlaceKind::Unanswered;
  std::string_view tag; // the element that shows, "INPUT"; empty: everything the component writes
  TRect figure;         // Figure: relative to the component's top-left corner

  static ElementPlace Box(std::string_view tag) { return {PlaceKind::Box, tag, {}}; }
  static ElementPlace Figure(std::string_view tag, TRect figure) { return {PlaceKind::Figure, tag, figure}; }
  static ElementPlace Flow(std::string_view tag = {}) { return {PlaceKind::Flow, tag, {}}; }
};

// ---- figures of today's browsers ------------------------------------------------------------

// Form controls draw their text at 13.33 px in a sans-serif face: about 7 px a character.
inline constexpr std::int64_t kControlCharWidth = 7;

// The pixel size, line height and average character width of FONT SIZE 1 to 7 in the sans-serif
// face the text blocks name (other values are taken as the nearest of those).
double FontPixelsOfSize(std::int32_t fontSize);
std::int64_t LineHeightOfFontSize(std::int32_t fontSize);
double CharWidthOfFontSize(std::int32_t fontSize);

// The base font of a piece of HTML: its size in pixels, its line height and the average width
// of a character in ems (0.55 for the sans-serif face of the text blocks, 0.45 for the browser's
// default serif face).
struct BaseFont {
  double pixels = 16;
  std::int64_t lineHeight = 18;
  double charEm = 0.45;
};
// The text blocks' FONT SIZE in their sans-serif face, and the page's own font.
BaseFont TextBlockFont(std::int32_t fontSize);
inline constexpr BaseFont kPageFont{};

// What `html` takes in a box `boxWidth` wide: words wrap at spaces, "<BR>" ends a line,
// paragraphs, headings, lists and the like start lines of their own with their margins (except
// at the start and the end, which a table cell in quirks mode drops), and headings take their
// larger sizes. Tags that show nothing, comments, scripts and style sheets take no room.
HtmlExtent EstimateHtmlExtent(std::string_view html, const BaseFont& font, std::int64_t boxWidth);

// The first tag of `html` that starts a line wherever it stands, as "<HR>": "<BR>", "<P>",
// "<HR>", "<H1>".."<H6>", lists, "<PRE>", "<TABLE>", "<DIV>", "<CENTER>" ...; empty when none.
std::string FirstLineTag(std::string_view html);
// The same after the paragraphs, headings and plain blocks that open `html` before anything
// shows: a table cell drops their margins there, so they start no line of their own. For
// "<P><B>x</B><BR>" that is "<BR>"; for "<H2>x" nothing.
std::string FirstAddedLineTag(std::string_view html);

} // namespace corvane

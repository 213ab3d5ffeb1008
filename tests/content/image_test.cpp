/*
 * Checks what images and image maps write, which parents and children they accept, and how a map
 * is drawn at design size. An image writes either a plain or linked IMG tag, or, once it holds
 * image maps, a MAP element followed by an IMG that refers to it by name. That name contains a
 * running number, so the tests read the number from the output and compare later puts with it. The
 * placing tests expect refused components to raise an exception with a set message. Drawing is
 * compared as text lines from a recording surface.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVString.h>
#include <corvane/platform/Exception.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/RecordingSurface.h>

namespace corvane {
namespace {

// The starting text would show up in the comparison if put appended to it.
std::string Put(TCVVisibleComponent& c) {
  std::string html = "previous";
  c.put(html);
  return html;
}

// The number of the map name in `html`, after its first 'MAP NAME="MAP'.
int MapNumber(const std::string& html) {
  // The key ends just before the digits, and stoi stops at the closing quote, so a name of MAP12
  // gives 12. With no map in the text the result is -1, which no real number can be.
  const std::string key = "<MAP NAME=\"MAP";
  const std::size_t at = html.find(key);
  if (at == std::string::npos) return -1;
  return std::stoi(html.substr(at + key.size()));
}

// A plain component that accepts children. The placing test needs it so that a map is turned away
// for being outside an image, not because the parent holds nothing.
class Container : public TCVVisibleComponent {
public:
  Container() { SetContainer(true); }
};

TEST(Image, WritesThePlainAndTheLinkedForm) {
  struct Case {
    const char* link;
    bool stretch;
    const char* inside;
    const char* html;
  };
  // A link that is not empty selects the form wrapped in an anchor, and the size is written only
  // when stretch is on. The odd spacing, such as "WIDTH =100" and the doubled blanks, is part of
  // the exact text expected.
  const Case cases[] = {
      {"", false, nullptr, "<IMG SRC=\"pic.gif\"  BORDER=0 >"},
      {"", true, nullptr, "<IMG SRC=\"pic.gif\" WIDTH =100 HEIGHT =100  BORDER=0 >"},
      {"", false, "ALT=\"x\"", "<IMG SRC=\"pic.gif\"  BORDER=0  ALT=\"x\">"},
      {"a.html", false, nullptr, "<A HREF=\"a.html\"><IMG SRC=\"pic.gif\"  BORDER=0></A>"},
      {"a.html", true, nullptr, "<A HREF=\"a.html\"><IMG SRC=\"pic.gif\" WIDTH =100 HEIGHT =100  BORDER=0></A>"},
      // The linked form carries HTMLInside inside its IMG tag, as the other forms do.
      {"a.html", false, "ALT=\"x\"", "<A HREF=\"a.html\"><IMG SRC=\"pic.gif\"  BORDER=0 ALT=\"x\"></A>"},
  };
  for (const Case& c : cases) {
    TCVImage image;
    image.SetImagePath("pic.gif");
    image.SetLink(c.link);
    image.SetStretch(c.stretch);
    // A null pointer marks a case that leaves HTMLInside unset; it must not reach the string list.
    if (c.inside) image.SetHTMLInside({c.inside});
    EXPECT_EQ(Put(image), c.html) << c.html;
  }

  TCVImage image;
  EXPECT_EQ(image.Width(), 100);
  EXPECT_EQ(image.Height(), 100);
  EXPECT_TRUE(image.GetContainer());
  image.SetHTMLBefore({"<CENTER>"});
  image.SetHTMLAfter({"</CENTER>"});
  image.SetLink("x.html");
  image.SetBounds(1, 1, 40, 30);
  image.SetStretch(true);
  // The written size follows the bounds set above, 40 by 30, and no longer the starting 100 by
  // 100.
  EXPECT_EQ(Put(image), " <CENTER><A HREF=\"x.html\"><IMG SRC=\"\" WIDTH =40 HEIGHT =30  BORDER=0></A> </CENTER>");
}

TEST(Image, WritesAMapOfItsImageMapsWithAFreshNameAtEveryPut) {
  TForm owner;
  auto* image = owner.New<TCVImage>();
  image->SetName("Img");
  image->SetImagePath("pic.gif");
  image->SetLink("ignored.html"); // the links live only in the areas
  image->SetHTMLInside({"ALT=\"map\""});
  auto* first = owner.New<TCVImageMap>();
  first->SetName("A");
  first->SetParent(image);
  // COORDS holds two corners, not a corner and a size: 10+50 and 20+25 give "10,20,60,45". The
  // second map keeps its starting size of 50 by 25 and so gives "0,0,50,25".
  first->SetBounds(10, 20, 50, 25);
  first->SetLink("a.html");
  first->SetAltText("Area A");
  auto* second = owner.New<TCVImageMap>(); // empty link and text, at 0,0 as created
  second->SetName("B");
  second->SetParent(image);

  std::vector<std::string> log;
  for (TCVComponent* c : std::initializer_list<TCVComponent*>{image, first, second}) {
    // The cast back from the sender is valid because these handlers are set only on objects that
    // are TCVComponents.
    c->SetOnBeforePut([&log](TPersistent* s) { log.push_back("before:" + static_cast<TCVComponent*>(s)->Name()); });
    c->SetOnAfterPut([&log](TPersistent* s) { log.push_back("after:" + static_cast<TCVComponent*>(s)->Name()); });
  }

  const std::string html = Put(*image);
  // The number depends on how many puts have drawn one before, in this test or an earlier one, so
  // it is read from the text and never written as a constant.
  const int n = MapNumber(html);
  ASSERT_GE(n, 0) << html;
  const std::string name = "MAP" + std::to_string(n);
  EXPECT_EQ(html, "<MAP NAME=\"" + name +
                      "\"><AREA SHAPE=\"RECT\" COORDS=\"10,20,60,45\" HREF=\"a.html\" ALT=\"Area A\"> "
                      "<AREA SHAPE=\"RECT\" COORDS=\"0,0,50,25\" HREF=\"\" ALT=\"\"> </MAP>"
                      "<IMG SRC=\"pic.gif\"   BORDER=0 USEMAP=\"#" +
                      name + "\"  ALT=\"map\">");
  EXPECT_EQ(log, (std::vector<std::string>{"before:Img", "before:A", "after:A", "before:B", "after:B", "after:Img"}));

  // Every put takes the next number, so two images, or one image twice, never share a name.
  auto* other = owner.New<TCVImage>();
  owner.New<TCVImageMap>()->SetParent(other);
  // A different image continues the same count, which shows that the number is shared and not kept
  // by each image.
  EXPECT_EQ(MapNumber(Put(*other)), n + 1);
  EXPECT_EQ(MapNumber(Put(*image)), n + 2);

  image->SetStretch(true);
  EXPECT_NE(Put(*image).find("<IMG SRC=\"pic.gif\" WIDTH =100 HEIGHT =100   BORDER=0 USEMAP="), std::string::npos);
}

TEST(Image, WritesAreaCornersBeyondTheIntegerRange) {
  TCVImage image;
  TCVImageMap map;
  map.SetParent(&image);
  // The far corner must be added in a type wider than int: INT_MAX + INT_MAX is 4294967294 and
  // INT_MIN - 1 is -2147483649. Adding in int would overflow, which C++ leaves undefined.
  map.SetBounds(INT_MAX, INT_MIN, INT_MAX, -1);
  EXPECT_NE(Put(image).find("COORDS=\"2147483647,-2147483648,4294967294,-2147483649\""), std::string::npos);
}

TEST(Image, AcceptsImageMapsAndNothingElse) {
  TForm owner;
  auto* image = owner.New<TCVImage>();
  auto* map = owner.New<TCVImageMap>();
  EXPECT_NO_THROW(map->SetParent(image));
  EXPECT_EQ(map->Parent(), image);

  auto* text = owner.New<TCVString>();
  auto* nested = owner.New<TCVImage>();
  auto* button = owner.New<TCustomControl>(); // a host control that is no web component
  for (TControl* refused : std::initializer_list<TControl*>{text, nested, button}) {
    try {
      refused->SetParent(image);
      ADD_FAILURE() << "accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Only imagemaps can be put on images");
    }
    // A refusal must come before the parent is recorded, so the control is left with none.
    EXPECT_EQ(refused->Parent(), nullptr);
  }
  // Only the map from the start of the test counts; the three refused controls have left no entry
  // behind.
  EXPECT_EQ(image->ControlCount(), 1);
}

TEST(ImageMap, IsRefusedOutsideImagesAndHoldsNothing) {
  TForm owner;
  auto* map = owner.New<TCVImageMap>();
  EXPECT_EQ(map->Width(), 50);
  EXPECT_EQ(map->Height(), 25);
  EXPECT_FALSE(map->ControlStyle().Contains(csOpaque));

  struct Case {
    TWinControl* parent;
    TControl* child;
    const char* message;
  };
  auto* container = owner.New<Container>();
  auto* text = owner.New<TCVString>();
  auto* otherMap = owner.New<TCVImageMap>();
  auto* button = owner.New<TCustomControl>();
  // The messages also fix which rule wins when several apply. A map on a text component reports
  // the non-container, not the rule about images, and a button on a map reports that it is no web
  // component, although the map is no container either. The escape \xB4 is a single byte in the
  // message and ends there because the next letter is no hex digit.
  const Case cases[] = {
      {container, map, "Imagemaps can only be put on images"},
      {text, map, "Cannot place component in a non-container"},
      {map, otherMap, "Cannot place component in a non-container"},
      {map, text, "Cannot place component in a non-container"},
      {map, button, "It\xB4s only possible to place Web-Components here"},
  };
  for (const Case& c : cases) {
    try {
      c.child->SetParent(c.parent);
      ADD_FAILURE() << c.message;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
}

TEST(ImageMap, DrawsTheImageBackgroundInASolidFrame) {
  // For a control of 50 by 25 the last column is 49 and the last row is 24, so the frame runs
  // down, across, up and back to 0,0 along the outermost pixels.
  const std::vector<std::string> frame = {
      "MoveTo 0,0",
      "LineTo 0,24 pen=$000000/1/solid/copy",
      "LineTo 49,24 pen=$000000/1/solid/copy",
      "LineTo 49,0 pen=$000000/1/solid/copy",
      "LineTo 0,0 pen=$000000/1/solid/copy",
  };
  TCVImage image;
  image.SetBackGroundColor(clRed);
  TCVImageMap map;
  map.SetParent(&image);
  RecordingSurface surface;
  map.PaintOn(surface);
  // The brush takes the image's colour. Recorded colours show blue first and red last, so clRed
  // reads $0000FF.
  std::vector<std::string> expected = {"Rectangle 0,0,50,25 pen=$000000/1/solid/copy brush=$0000FF"};
  expected.insert(expected.end(), frame.begin(), frame.end());
  EXPECT_EQ(surface.Lines(), expected);

  TForm window; // not a visible component: white
  TCVImageMap loose;
  loose.SetParent(&window);
  // Without this the first line would still be the red rectangle of the earlier drawing.
  surface.Clear();
  loose.PaintOn(surface);
  ASSERT_FALSE(surface.Lines().empty());
  EXPECT_EQ(surface.Lines()[0], "Rectangle 0,0,50,25 pen=$000000/1/solid/copy brush=$FFFFFF");
}

} // namespace
} // namespace corvane

/*
 * Writes a picture in one of three forms: plain, wrapped in a link, or with a client-side map
 * built from its child image maps. The child count picks the form, and the picture's own link
 * matters only when there are no children. Stretch and the output profile decide whether the size
 * is written, and NaturalBrowserSize answers by the same rule. AppendWrittenValues follows the
 * same split between link and maps.
 */
#include <corvane/content/CVImage.h>

#include <cstdint>

#include <corvane/content/CVImageMap.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/Exception.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

TCVImage::TCVImage() {
  // Keeps the position the base constructors chose and replaces only the size.
  SetBounds(Left(), Top(), 100, 100);
  SetContainer(true);
}

// Refuses by throwing. The cast gives null for anything that is not a TCVComponent, so that case
// is refused with the same message.
void TCVImage::validateInsert(TComponent& incoming) {
  const auto* component = dynamic_cast<const TCVComponent*>(&incoming);
  if (component == nullptr || !component->IsImageMap()) throw Exception(messages::kOnlyImagemaps);
}

void TCVImage::WriteHtml(HtmlOut& text, const TCVPutContext& context) {
  // Stays empty when no size is to be written; otherwise a new image gives "WIDTH =100 HEIGHT =100
  // ", trailing space included.
  std::string size;
  // The fidelity profile always gives the picture its size.
  if (stretch_ || context.profile == TCVOutputProfile::opFidelity)
    size = "WIDTH =" + IntToStr(Width()) + " HEIGHT =" + IntToStr(Height()) + " ";
  const std::string inside = CollapsedInside();

  AppendCollapsedBefore(text);
  if (ControlCount() == 0) {
    if (!link_.empty()) {
      // The snippet sits where the other two forms put it; without one the tag is as before.
      text += "<A HREF=\"" + link_ + "\"><IMG SRC=\"" + imagePath_ + "\" " + size + " BORDER=0" + inside + "></A>";
    } else {
      text += "<IMG SRC=\"" + imagePath_ + "\" " + size + " BORDER=0 " + inside + ">";
    }
  } else {
    std::string mapName;
    // Taken once and used twice: the MAP's name and the USEMAP reference must agree.
    GetUniqueID("MAP", mapName);
    text += "<MAP NAME=\"" + mapName + "\">";
    // A handler may change the child list while the areas are written; each round reads it
    // afresh, so no iterator can go stale.
    for (int i = 0; i < ControlCount(); ++i) {
      auto* map = dynamic_cast<TCVImageMap*>(Controls(i));
      if (map == nullptr) continue;
      // Runs before the position, size and texts are read, so what a handler changes on the map
      // shows in its area.
      map->ActivateBeforePutEvent();
      // RECT wants two corners, so a map at 10,20 sized 50 x 25 gives 10,20,60,45. The sums are
      // made in 64 bits because left plus width can pass the largest int.
      const std::int64_t left = map->Left();
      const std::int64_t top = map->Top();
      text += "<AREA SHAPE=\"RECT\" COORDS=\"" + IntToStr(left) + "," + IntToStr(top) + "," +
              IntToStr(left + map->Width()) + "," + IntToStr(top + map->Height()) + "\" HREF=\"" + map->Link() +
              "\" ALT=\"" + map->AltText() + "\"> ";
      map->ActivateAfterPutEvent();
    }
    text += "</MAP>";
    text += "<IMG SRC=\"" + imagePath_ + "\" " + size + "  BORDER=0 USEMAP=\"#" + mapName + "\" " + inside + ">";
  }
  AppendCollapsedAfter(text);
}

BrowserSize TCVImage::NaturalBrowserSize() const {
  // The same test as in WriteHtml, except that the profile is looked up from the component, as
  // there is no put context here.
  if (stretch_ || OutputProfileOf(*this) == TCVOutputProfile::opFidelity) return BrowserSize::Box();
  return BrowserSize::Picture("Stretch is off, so the image is written without WIDTH and HEIGHT");
}

void TCVImage::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "ImagePath", imagePath_, ValuePlace::Quoted, {}});
  // With children present WriteHtml leaves the link out, so it is not reported either.
  if (ControlCount() == 0) values.push_back({this, "Link", link_, ValuePlace::Quoted, {}});
  // Each image map's area is written here, with the map's own values.
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* map = dynamic_cast<const TCVImageMap*>(Controls(i))) {
      // Reported under the map, not the image, so the value is tied to the component that holds
      // it.
      values.push_back({map, "Link", map->Link(), ValuePlace::Quoted, {}});
      values.push_back({map, "AltText", map->AltText(), ValuePlace::Quoted, {}});
    }
}

ElementPlace TCVImage::DesignPlace() const { return ElementPlace::Box("IMG"); }

namespace {

const PropertyInfo kProperties[] = {
    Prop::String<TCVImage, &TCVImage::ImagePath, &TCVImage::SetImagePath>("ImagePath"),
    Prop::String<TCVImage, &TCVImage::Link, &TCVImage::SetLink>("Link"),
    Prop::Boolean<TCVImage, &TCVImage::Stretch, &TCVImage::SetStretch>("Stretch"),
};

} // namespace

const ClassInfo& TCVImage::StaticClassInfo() {
  // Built on the first call and kept; later calls return the same object.
  static const ClassInfo info{"TCVImage", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVImage>(); }};
  return info;
}

} // namespace corvane

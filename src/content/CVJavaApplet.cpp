/*
 * Keeps the applet's parameters as plain text lines and splits them into name and value only on
 * use, once in WriteHtml for the HTML and again in AppendWrittenValues for the list of written
 * values. Both use the same "=" test and the same splitting call, so a change to either rule must
 * be made in both places. Neither method alters the stored lines.
 */
#include <corvane/content/CVJavaApplet.h>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

// The list is created here and not replaced afterwards, so the accessors and both loops
// dereference it without a null test.
TCVJavaApplet::TCVJavaApplet() : parameters_(std::make_unique<TStringList>()) {
  SetBounds(Left(), Top(), 200, 200);
  SetContainer(false);
  SetBackGroundColor(clSilver);
}

TCVJavaApplet::~TCVJavaApplet() = default;

void TCVJavaApplet::WriteHtml(HtmlOut& out, const TCVPutContext&) {
  HtmlOut& text = out;
  AppendCollapsedBefore(text);
  text += "<APPLET CODE=\"" + code_ + "\" CODEBASE=\"" + codeBase_ + "\" NAME=\"" + instanceName_ +
          "\" HEIGHT=" + IntToStr(Height()) + " WIDTH=" + IntToStr(Width()) + ">";
  AppendCollapsedInside(text);
  for (const std::string& line : *parameters_) {
    // Without "=" the line names no parameter; writing the previous one again would be wrong.
    if (line.find('=') == std::string::npos) continue;
    // Fresh strings for each line, so no name or value can carry over from the line before.
    std::string name;
    std::string value;
    extractHiddenValues(line, name, value);
    text += "<PARAM NAME=\"" + name + "\" VALUE=\"" + value + "\">";
  }
  text += "</APPLET>";
  AppendCollapsedAfter(text);
}

BrowserSize TCVJavaApplet::NaturalBrowserSize() const { return BrowserSize::Box(); }

void TCVJavaApplet::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "Code", code_, ValuePlace::Quoted, {}});
  values.push_back({this, "CodeBase", codeBase_, ValuePlace::Quoted, {}});
  values.push_back({this, "InstanceName", instanceName_, ValuePlace::Quoted, {}});
  for (int i = 0; i < parameters_->Count(); ++i) {
    const std::string& line = (*parameters_)[i];
    if (line.find('=') == std::string::npos) continue; // not written, as in put
    std::string name;
    std::string value;
    extractHiddenValues(line, name, value);
    // Numbers follow the position in the list, counting skipped lines too: for 'speed=5', 'loop',
    // 'size=3' the last is reported as parameter 3, not 2.
    const std::string number = std::to_string(i + 1);
    values.push_back({this, "the name of parameter " + number, name, ValuePlace::Quoted, {}});
    values.push_back({this, "the value of parameter " + number, value, ValuePlace::Quoted, {}});
  }
}

ElementPlace TCVJavaApplet::DesignPlace() const { return ElementPlace::Box("APPLET"); }

namespace {

const PropertyInfo kProperties[] = {
    Prop::StringList<TCVJavaApplet, &TCVJavaApplet::GetParamValues, &TCVJavaApplet::SetParamValues>("Parameters"),
    Prop::String<TCVJavaApplet, &TCVJavaApplet::Code, &TCVJavaApplet::SetCode>("Code"),
    Prop::String<TCVJavaApplet, &TCVJavaApplet::CodeBase, &TCVJavaApplet::SetCodeBase>("CodeBase"),
    Prop::String<TCVJavaApplet, &TCVJavaApplet::InstanceName, &TCVJavaApplet::SetInstanceName>("InstanceName"),
};

} // namespace

const ClassInfo& TCVJavaApplet::StaticClassInfo() {
  // Built on the first call and shared by every later one.
  static const ClassInfo info{"TCVJavaApplet", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVJavaApplet>(); }};
  return info;
}

} // namespace corvane

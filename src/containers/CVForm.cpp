/*
 * Renders a container as an HTML form and reports the texts it writes, each with the kind of place
 * it takes in the markup. WriteHtml gathers the opening tag, the inside snippet and the hidden
 * inputs in one string, which AppendTable receives together with the closing tag.
 * AppendWrittenValues splits and skips the hidden lines just as WriteHtml does, so the two must
 * change together.
 */
#include <corvane/containers/CVForm.h>

#include <string_view>
#include <utility>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVForm::TCVForm() : hiddenFields_(std::make_unique<TStringList>()) {}

TCVForm::~TCVForm() = default;

void TCVForm::WriteHtml(HtmlOut& out, const TCVPutContext& context) {
  const char* methodWord = method_ == Get ? "GET" : "POST";
  AppendCollapsedBefore(out);

  std::string head = "<FORM NAME=\"";
  head += formName_;
  head += "\" ACTION=\"";
  head += action_;
  head += "\" METHOD=";
  head += methodWord;
  head += ">";
  // The FORM tag is already closed here, so the snippet becomes content ahead of the hidden
  // inputs, not an attribute.
  AppendCollapsedStringList(std::as_const(*this).GetHTMLInside(), head);
  // A line without "=" names no field: it writes nothing.
  for (const std::string& line : *hiddenFields_) {
    if (line.find('=') == std::string::npos) continue;
    std::string name;
    std::string value;
    extractHiddenValues(line, name, value);
    head += "<INPUT TYPE=HIDDEN NAME=";
    head += name;
    head += " VALUE=";
    head += value;
    head += ">";
  }

  AppendTable(head, "</FORM>", out, ContextWithin(context));
  AppendCollapsedAfter(out);
}

void TCVForm::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  values.push_back({this, "FormName", formName_, ValuePlace::Quoted, {}});
  values.push_back({this, "Action", action_, ValuePlace::Quoted, {}});
  for (int i = 0; i < hiddenFields_->Count(); ++i) {
    const std::string& line = (*hiddenFields_)[i];
    if (line.find('=') == std::string::npos) continue; // not written, as in put
    std::string name;
    std::string value;
    extractHiddenValues(line, name, value);
    // Counts list lines from 1, skipped ones included: for "a=1", "note", "b=2" the last is hidden
    // field 3.
    const std::string number = std::to_string(i + 1);
    values.push_back({this, "the name of hidden field " + number, name, ValuePlace::Unquoted, {}});
    // Nothing but the closing bracket follows the value, while the name has another attribute
    // after it.
    values.push_back({this, "the value of hidden field " + number, value, ValuePlace::UnquotedLast, {}});
  }
}

namespace {

// Same order as T_FormMethodType, where Post is 0 and Get is 1.
constexpr std::string_view kMethodNames[] = {"Post", "Get"};

const PropertyInfo kProperties[] = {
    Prop::Enumeration<TCVForm, &TCVForm::Method, &TCVForm::SetMethod>("Method", kMethodNames),
    Prop::String<TCVForm, &TCVForm::Action, &TCVForm::SetAction>("Action"),
    Prop::String<TCVForm, &TCVForm::FormName, &TCVForm::SetFormName>("FormName"),
    Prop::StringList<TCVForm, &TCVForm::GetHiddenField, &TCVForm::SetHiddenField>("HiddenFields"),
};

} // namespace

const ClassInfo& TCVForm::StaticClassInfo() {
  static const ClassInfo info{"TCVForm", &TCVCustomContainer::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVForm>(); }};
  return info;
}

} // namespace corvane

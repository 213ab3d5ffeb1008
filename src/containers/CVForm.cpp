#include <corvane/containers/CVForm.h>

#include <string_view>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

TCVForm::TCVForm() : hiddenFields_(std::make_unique<TStringList>()) {}

TCVForm::~TCVForm() = default;

void TCVForm::put(std::string& html) {
  ActivateBeforePutEvent();
  const char* methodWord = method_ == Get ? "GET" : "POST";
  std::string text = CollapsedBefore();

  std::string head = "<FORM NAME=\"";
  head += formName_;
  head += "\" ACTION=\"";
  head += action_;
  head += "\" METHOD=";
  head += methodWord;
  head += ">";
  AppendCollapsedInside(head);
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

  AppendTable(head, "</FORM>", text);
  AppendCollapsedAfter(text);
  html = std::move(text);
  ActivateAfterPutEvent();
}

namespace {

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

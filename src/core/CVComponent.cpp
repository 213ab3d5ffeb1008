#include <corvane/core/CVComponent.h>

#include <corvane/platform/Exception.h>

namespace corvane {

TCVComponent::~TCVComponent() = default;

const TCVComponent::PutEvents& TCVComponent::Events() const noexcept {
  static const PutEvents none;
  return putEvents_ ? *putEvents_ : none;
}

TCVComponent::PutEvents& TCVComponent::MadeEvents() {
  if (!putEvents_) putEvents_ = std::make_unique<PutEvents>();
  return *putEvents_;
}

// An empty handler or name stored into a component that has none changes nothing, so it
// makes nothing: a stored form or a copy sets every event, most of them to nothing.
void TCVComponent::SetOnBeforePut(TCVBeforePutEvent handler) {
  if (handler || putEvents_) MadeEvents().before = std::move(handler);
}

void TCVComponent::SetOnAfterPut(TCVAfterPutEvent handler) {
  if (handler || putEvents_) MadeEvents().after = std::move(handler);
}

void TCVComponent::SetOnBeforePutName(const std::string& name) {
  if (!name.empty() || putEvents_) MadeEvents().beforeName = name;
}

void TCVComponent::SetOnAfterPutName(const std::string& name) {
  if (!name.empty() || putEvents_) MadeEvents().afterName = name;
}

void TCVComponent::SetContainer(bool value) noexcept {
  if (value)
    ControlStyle().Include(csAcceptsControls);
  else
    ControlStyle().Exclude(csAcceptsControls);
}

// Spans are differences of grid lines; computed wide so that no stored values overflow.
std::int32_t TCVComponent::CalcRowSpan() const noexcept {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(GridRowEnd) - GridRowStart);
}

std::int32_t TCVComponent::CalcColSpan() const noexcept {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(GridColEnd) - GridColStart);
}

void TCVComponent::validateInsert(TComponent& incoming) {
  // A class test on the class descriptions: every class answers with its own or its nearest
  // described ancestor's, and it costs less than a dynamic_cast on every placement.
  if (!incoming.GetClassInfo().InheritsFrom(StaticClassInfo())) throw Exception(messages::kOnlyWebComponents);
  auto* component = static_cast<TCVComponent*>(&incoming);
  if (!GetContainer()) throw Exception(messages::kNonContainer);
  if (component->IsImageMap()) throw Exception(messages::kImagemapsOnImages);
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::Event<TCVComponent, &TCVComponent::OnBeforePut, &TCVComponent::SetOnBeforePut,
                &TCVComponent::OnBeforePutName, &TCVComponent::SetOnBeforePutName>("OnBeforePut"),
    Prop::Event<TCVComponent, &TCVComponent::OnAfterPut, &TCVComponent::SetOnAfterPut,
                &TCVComponent::OnAfterPutName, &TCVComponent::SetOnAfterPutName>("OnAfterPut"),
};

} // namespace

const ClassInfo& TCVComponent::StaticClassInfo() {
  static const ClassInfo info{"TCVComponent", &TCustomControl::StaticClassInfo(), kProperties, nullptr};
  return info;
}

} // namespace corvane

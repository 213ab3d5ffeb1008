#include <corvane/core/CVComponent.h>

#include <corvane/platform/Exception.h>

namespace corvane {

void TCVComponent::ActivateBeforePutEvent() {
  if (onBeforePut_) onBeforePut_(this);
}

void TCVComponent::ActivateAfterPutEvent() {
  if (onAfterPut_) onAfterPut_(this);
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

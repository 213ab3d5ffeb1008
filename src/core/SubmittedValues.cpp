#include <corvane/core/SubmittedValues.h>

namespace corvane {

const std::string* TSubmittedValues::TakeNext() {
  const Value* value = TakeFirst([](const Value&) { return true; });
  return value ? &value->html : nullptr;
}

bool TSubmittedValues::TakeEqual(const std::string& stored) {
  return TakeFirst([&](const Value& v) { return StandsFor(stored, v); }) != nullptr;
}

bool TSubmittedValues::TakeFirstIfEqual(const std::string& stored) {
  if (values_.empty() || values_.front().taken || !StandsFor(stored, values_.front())) return false;
  values_.front().taken = true;
  return true;
}

const TSubmittedValues::Value* TSubmittedValues::TakeFirst(const std::function<bool(const Value&)>& accepts) {
  for (Value& value : values_) {
    if (value.taken || !accepts(value)) continue;
    value.taken = true;
    return &value;
  }
  return nullptr;
}

} // namespace corvane

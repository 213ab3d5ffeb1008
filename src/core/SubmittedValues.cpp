/*
 * Hands a submitted value to one taker at most: the Take calls share the taken flags, so a value
 * taken through one is passed over by the others. TakeEqual looks a text up in an index built on
 * demand; the rest read the list in order. Returned pointers lead into values_, so a later Add may
 * invalidate them.
 */
#include <corvane/core/SubmittedValues.h>

namespace corvane {

const std::string* TSubmittedValues::TakeNext() {
  const Value* value = TakeFirst([](const Value&) { return true; });
  return value ? &value->html : nullptr;
}

bool TSubmittedValues::TakeEqual(const std::string& stored) {
  if (index_.byText.empty() && !values_.empty())
    for (std::size_t i = 0; i < values_.size(); ++i) {
      index_.byText[values_[i].sent].values.push_back(i);
      // Equal forms are entered once, so that no position stands twice under one text.
      if (values_[i].html != values_[i].sent) index_.byText[values_[i].html].values.push_back(i);
    }
  auto found = index_.byText.find(stored);
  if (found == index_.byText.end()) return false;
  Standing& standing = found->second;
  // Values taken by any call stay taken, so the count only grows.
  while (standing.taken < standing.values.size() && values_[standing.values[standing.taken]].taken) ++standing.taken;
  if (standing.taken == standing.values.size()) return false;
  values_[standing.values[standing.taken++]].taken = true;
  return true;
}

bool TSubmittedValues::TakeFirstIfEqual(const std::string& stored) {
  if (values_.empty() || values_.front().taken || !(stored == values_.front().sent || stored == values_.front().html))
    return false;
  values_.front().taken = true;
  return true;
}

const TSubmittedValues::Value* TSubmittedValues::TakeFirst(const std::function<bool(const Value&)>& accepts) {
  while (firstOpen_ < values_.size() && values_[firstOpen_].taken) ++firstOpen_;
  for (std::size_t i = firstOpen_; i < values_.size(); ++i) {
    Value& value = values_[i];
    // A refused value stays open for a later call.
    if (value.taken || !accepts(value)) continue;
    value.taken = true;
    return &value;
  }
  return nullptr;
}

} // namespace corvane

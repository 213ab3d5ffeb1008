#pragma once
// What a browser sent under one field name, for the form controls of that name to take back
// into their values (TCVCustomInputComponent::TakeSubmission). Each value is kept twice: as
// sent, and as the components' HTML text (escaped, in Windows-1252), which is what a control
// stores, so that what a user typed shows as typed and never becomes markup.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class TSubmittedValues {
public:
  struct Value {
    std::string sent; // as the host's HTTP library decoded it
    std::string html; // as the components' text: escaped, in Windows-1252
    bool taken = false;
  };

  TSubmittedValues() = default;
  explicit TSubmittedValues(std::vector<Value> values) : values_(std::move(values)) {}

  void Add(std::string sent, std::string html) {
    index_.byText.clear();
    values_.push_back({std::move(sent), std::move(html), false});
  }

  // The HTML of the first value not yet taken, now taken; null when every value is taken.
  const std::string* TakeNext();
  // Takes the first value not yet taken that `stored`, a control's own text as it writes
  // it, stands for: equal to the value as sent or to its HTML. Whether there was one.
  bool TakeEqual(const std::string& stored);
  // The same for the first value sent alone: a browser sends one value for a group of radio
  // buttons, so of several only the first may check one.
  bool TakeFirstIfEqual(const std::string& stored);
  // Takes the first value not yet taken for which `accepts` (given the value) is true.
  const Value* TakeFirst(const std::function<bool(const Value&)>& accepts);

  const std::vector<Value>& Values() const noexcept { return values_; }

private:
  // The values a text stands for, in their order, and how many of them are known taken. A
  // request may send any number of values under one name: each control of that name looks
  // its own text up here instead of comparing it with every value.
  struct Standing {
    std::vector<std::size_t> values;
    std::size_t taken = 0;
  };
  // Made at the first TakeEqual and dropped by Add; its keys are views of values_, so a copy
  // starts without one.
  struct Index {
    std::map<std::string_view, Standing> byText;
    Index() = default;
    Index(const Index&) {}
    Index& operator=(const Index&) {
      byText.clear();
      return *this;
    }
  };

  std::vector<Value> values_;
  std::size_t firstOpen_ = 0; // every value before it is taken
  Index index_;
};

} // namespace corvane

#pragma once
// The root of every object that has published properties and can be stored in a form.

#include <functional>

namespace corvane {

struct ClassInfo;

class TPersistent {
public:
  TPersistent() = default;
  TPersistent(const TPersistent&) = delete;
  TPersistent& operator=(const TPersistent&) = delete;
  virtual ~TPersistent() = default;

  // Copies the content of `source` into this object. The base knows no copy and raises
  // EConvertError; classes that can copy override it.
  virtual void Assign(const TPersistent& source);

  // The class's published description: name, parent class, published properties.
  virtual const ClassInfo& GetClassInfo() const;
  static const ClassInfo& StaticClassInfo();
};

// A handler that takes only the object that fires it, as the put events and change
// notifications of the system do.
using TNotifyEvent = std::function<void(TPersistent* Sender)>;

} // namespace corvane

/*
 * Supplies the root class description and a base Assign that only throws, naming both objects'
 * classes through the virtual GetClassInfo.
 */
#include <corvane/platform/Persistent.h>

#include <string>

#include <corvane/platform/Exception.h>
#include <corvane/platform/Published.h>

namespace corvane {

void TPersistent::Assign(const TPersistent& source) {
  throw EConvertError("Cannot assign a " + std::string(source.GetClassInfo().name) + " to a " +
                      std::string(GetClassInfo().name));
}

const ClassInfo& TPersistent::StaticClassInfo() {
  // A single static object, because InheritsFrom compares descriptions by address; the null parent
  // ends its walk.
  static const ClassInfo info{"TPersistent", nullptr, {}, nullptr};
  return info;
}

const ClassInfo& TPersistent::GetClassInfo() const { return StaticClassInfo(); }

} // namespace corvane

// Feeds arbitrary bytes to the form reader. Every input must either be refused with an
// EFormError or give a tree that the writer stores and that reads back as the same tree
// (the same classes, names and nesting) writing the same bytes again; a visible root must
// write its HTML. Anything else (a crash, another exception, a mismatch) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/Modules.h>

namespace {

// The tree's classes, names and nesting, parents before their children in their order.
void AppendShape(const corvane::TComponent& component, std::string& shape) {
  shape += component.GetClassInfo().name;
  shape += ' ';
  shape += component.Name();
  if (const auto* parent = dynamic_cast<const corvane::TWinControl*>(&component)) {
    shape += '(';
    for (const corvane::TControl* child : parent->ControlList()) AppendShape(*child, shape);
    shape += ')';
  }
  shape += ';';
}

std::string Shape(const corvane::TComponent& root) {
  std::string shape = std::to_string(root.ComponentCount()) + ':';
  AppendShape(root, shape);
  return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const bool registered = (RegisterPackageComponents(CorvanePackage()), true);
  (void)registered;

  std::string_view source(reinterpret_cast<const char*>(data), size);
  FormReadResult result;
  try {
    result = ReadForm(source);
  } catch (const EFormError&) {
    return 0;
  }
  const std::string written = WriteForm(*result.root);
  FormReadResult again = ReadForm(written);
  if (Shape(*again.root) != Shape(*result.root) || WriteForm(*again.root) != written) std::abort();
  if (auto* visible = dynamic_cast<TCVVisibleComponent*>(result.root.get())) {
    std::string html;
    visible->put(html);
  }
  return 0;
}

// Feeds arbitrary bytes to the form reader. Every input must either be refused with an
// EFormError or give a tree that the writer stores, that reads back, and that writes the
// same bytes again; a visible root must write its HTML. Anything else (a crash, another
// exception, a mismatch) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <corvane/core/CVVisibleComponent.h>
#include <corvane/package/CVPackage.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/FormWriter.h>
#include <corvane/platform/Modules.h>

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
  if (WriteForm(*again.root) != written) std::abort();
  if (auto* visible = dynamic_cast<TCVVisibleComponent*>(result.root.get())) {
    std::string html;
    visible->put(html);
  }
  return 0;
}

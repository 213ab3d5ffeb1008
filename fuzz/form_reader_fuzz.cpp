// Feeds arbitrary bytes to the form reader. Every input must either be refused with an
// EFormError or give a tree that the writer stores, that reads back, and that writes the
// same bytes again; a visible root must write its HTML. Anything else (a crash, another
// exception, a mismatch) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "containers/CVForm.h"
#include "containers/CVPage.h"
#include "containers/CVPanel.h"
#include "content/CVImage.h"
#include "content/CVImageMap.h"
#include "content/CVJavaApplet.h"
#include "content/CVStandardComponent.h"
#include "content/CVString.h"
#include "content/CVTable.h"
#include "content/CVTemplate.h"
#include "inputs/CVCheckBox.h"
#include "inputs/CVDropDownlist.h"
#include "inputs/CVListBox.h"
#include "inputs/CVRadioButton.h"
#include "inputs/CVSubmitButton.h"
#include "inputs/CVTextArea.h"
#include "inputs/CVTextInputField.h"
#include "platform/ClassRegistry.h"
#include "platform/FormReader.h"
#include "platform/FormWriter.h"

namespace {

void RegisterClasses() {
  using namespace corvane;
  for (const ClassInfo* info :
       {&TCVTable::StaticClassInfo(), &TCVPage::StaticClassInfo(), &TCVImageMap::StaticClassInfo(),
        &TCVListBox::StaticClassInfo(), &TCVCheckBox::StaticClassInfo(), &TCVTextInputField::StaticClassInfo(),
        &TCVTextArea::StaticClassInfo(), &TCVTemplate::StaticClassInfo(), &TCVSubmitButton::StaticClassInfo(),
        &TCVString::StaticClassInfo(), &TCVStandardComponent::StaticClassInfo(), &TCVRadioButton::StaticClassInfo(),
        &TCVPanel::StaticClassInfo(), &TCVJavaApplet::StaticClassInfo(), &TCVImage::StaticClassInfo(),
        &TCVForm::StaticClassInfo(), &TCVDropDownlist::StaticClassInfo()})
    RegisterClass(*info);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace corvane;
  static const bool registered = (RegisterClasses(), true);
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

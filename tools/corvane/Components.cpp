#include "ToolIO.h"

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

namespace corvane::cli {

void RegisterComponentClasses() {
  static const bool registered = [] {
    RegisterComponents("Corvane",
                       {&TCVTable::StaticClassInfo(), &TCVPage::StaticClassInfo(), &TCVImageMap::StaticClassInfo(),
                        &TCVListBox::StaticClassInfo(), &TCVCheckBox::StaticClassInfo(),
                        &TCVTextInputField::StaticClassInfo(), &TCVTextArea::StaticClassInfo(),
                        &TCVTemplate::StaticClassInfo(), &TCVSubmitButton::StaticClassInfo(),
                        &TCVString::StaticClassInfo(), &TCVStandardComponent::StaticClassInfo(),
                        &TCVRadioButton::StaticClassInfo(), &TCVPanel::StaticClassInfo(),
                        &TCVJavaApplet::StaticClassInfo(), &TCVImage::StaticClassInfo(), &TCVForm::StaticClassInfo(),
                        &TCVDropDownlist::StaticClassInfo()});
    return true;
  }();
  (void)registered;
}

} // namespace corvane::cli

#include "package/CVRegister.h"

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

namespace corvane {

namespace {

template <class T>
void RegisterOne() {
  RegisterComponents(kPalettePageName, {&T::StaticClassInfo()});
}

} // namespace

void CVTable::Register() { RegisterOne<TCVTable>(); }
void CVMiscTools::Register() {}
void CVPage::Register() { RegisterOne<TCVPage>(); }
void CVImageMap::Register() { RegisterOne<TCVImageMap>(); }
void CVListBox::Register() { RegisterOne<TCVListBox>(); }
void CVCheckBox::Register() { RegisterOne<TCVCheckBox>(); }
void CVTextInputField::Register() { RegisterOne<TCVTextInputField>(); }
void CVTextArea::Register() { RegisterOne<TCVTextArea>(); }
void CVTemplate::Register() { RegisterOne<TCVTemplate>(); }
void CVSubmitButton::Register() { RegisterOne<TCVSubmitButton>(); }
void CVString::Register() { RegisterOne<TCVString>(); }
void CVStandardComponent::Register() { RegisterOne<TCVStandardComponent>(); }
void CVRadioButton::Register() { RegisterOne<TCVRadioButton>(); }
void CVPanel::Register() { RegisterOne<TCVPanel>(); }
void CVJavaApplet::Register() { RegisterOne<TCVJavaApplet>(); }
void CVImage::Register() { RegisterOne<TCVImage>(); }
void CVForm::Register() { RegisterOne<TCVForm>(); }
void CVDropDownlist::Register() { RegisterOne<TCVDropDownlist>(); }

} // namespace corvane

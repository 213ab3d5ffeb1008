/*
 * Puts the package's component classes on the palette page named by kPalettePageName. Each
 * Register that does any work passes its class to one shared template, which hands the class's
 * StaticClassInfo to RegisterComponents. The first such call creates the page and later ones
 * append to it, so classes stand on the page in the order the Register functions are called, not
 * in the order they are defined here.
 */
#include <corvane/package/CVRegister.h>

#include <corvane/containers/CVForm.h>
#include <corvane/containers/CVPage.h>
#include <corvane/containers/CVPanel.h>
#include <corvane/content/CVImage.h>
#include <corvane/content/CVImageMap.h>
#include <corvane/content/CVJavaApplet.h>
#include <corvane/content/CVStandardComponent.h>
#include <corvane/content/CVString.h>
#include <corvane/content/CVTable.h>
#include <corvane/content/CVTemplate.h>
#include <corvane/inputs/CVCheckBox.h>
#include <corvane/inputs/CVDropDownlist.h>
#include <corvane/inputs/CVListBox.h>
#include <corvane/inputs/CVRadioButton.h>
#include <corvane/inputs/CVSubmitButton.h>
#include <corvane/inputs/CVTextArea.h>
#include <corvane/inputs/CVTextInputField.h>
#include <corvane/platform/ClassRegistry.h>

namespace corvane {

namespace {

template <class T>
void RegisterOne() {
  // The braced list lives only for this call, but the palette and the registry keep the ClassInfo
  // pointer itself, so the object it points to must outlive them.
  RegisterComponents(kPalettePageName, {&T::StaticClassInfo()});
}

} // namespace

void CVTable::Register() { RegisterOne<TCVTable>(); }
// Puts nothing on the palette, but a caller that runs through the declared units still needs a
// definition to link against.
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

#include <corvane/package/CVPackage.h>

#include <string_view>

#include <corvane/package/CVRegister.h>

namespace corvane {

namespace {

// No unit does any work when the package is initialised or finalised: every unit's state is
// set when the module is loaded (GetUniqueID's counter starts at 0 then), so the table holds
// registration procedures only. Units without one never put a class on the palette.
constexpr TPackageUnit kUnits[] = {
    {"CVTableColumn"},
    {"CVTable", nullptr, nullptr, &CVTable::Register},
    {"CVMiscTools", nullptr, nullptr, &CVMiscTools::Register},
    {"CVFont"},
    {"CVVisibleComponent"},
    {"CVPage", nullptr, nullptr, &CVPage::Register},
    {"CVComponent"},
    {"CVImageMap", nullptr, nullptr, &CVImageMap::Register},
    {"CVContainer"},
    {"CVScanList"},
    {"CVLargeArray"},
    {"CVListBox", nullptr, nullptr, &CVListBox::Register},
    {"CVCustomInputComponent"},
    {"CVCheckBox", nullptr, nullptr, &CVCheckBox::Register},
    {"CVTextInputField", nullptr, nullptr, &CVTextInputField::Register},
    {"CVTextArea", nullptr, nullptr, &CVTextArea::Register},
    {"CVTemplate", nullptr, nullptr, &CVTemplate::Register},
    {"CVSubmitButton", nullptr, nullptr, &CVSubmitButton::Register},
    {"CVString", nullptr, nullptr, &CVString::Register},
    {"CVStandardComponent", nullptr, nullptr, &CVStandardComponent::Register},
    {"CVRadioButton", nullptr, nullptr, &CVRadioButton::Register},
    {"CVPanel", nullptr, nullptr, &CVPanel::Register},
    {"CVJavaApplet", nullptr, nullptr, &CVJavaApplet::Register},
    {"CVImage", nullptr, nullptr, &CVImage::Register},
    {"CVForm", nullptr, nullptr, &CVForm::Register},
    {"CVDropDownlist", nullptr, nullptr, &CVDropDownlist::Register},
};

constexpr std::string_view kRequires[] = {kHostModuleName};

} // namespace

const TPackageInfo& CorvanePackage() {
  static const TPackageInfo info{kPackageDescription, kRequires, kUnits};
  return info;
}

} // namespace corvane

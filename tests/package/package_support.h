#pragma once
// What the package puts on the palette, in its unit order.

#include <string>
#include <vector>

namespace corvane {

inline const std::vector<std::string> kPaletteClasses = {
    "TCVTable",        "TCVPage",       "TCVImageMap",          "TCVListBox",     "TCVCheckBox",
    "TCVTextInputField", "TCVTextArea", "TCVTemplate",          "TCVSubmitButton", "TCVString",
    "TCVStandardComponent", "TCVRadioButton", "TCVPanel",       "TCVJavaApplet",  "TCVImage",
    "TCVForm",         "TCVDropDownlist",
};

// Classes of the package that never go on the palette.
inline const std::vector<std::string> kUnregisteredClasses = {
    "TCVComponent", "TCVVisibleComponent", "TCVCustomContainer", "TCVCustomInputComponent",
    "TCVFont",      "TCVTableColumn",      "TCVColumnList",      "TLargeArray",
};

inline std::string UpperCase(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

} // namespace corvane

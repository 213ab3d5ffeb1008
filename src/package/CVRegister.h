#pragma once
// Registration: one Register per unit whose class goes on the palette, each putting exactly
// that unit's class on the palette page "Corvane" (RegisterComponents, which also enters the
// class into the class registry). CVMiscTools has one too, which registers nothing. The
// designer calls them in the package's unit order when it installs the package:
//   RegisterPackageComponents(CorvanePackage());

namespace corvane {

inline constexpr char kPalettePageName[] = "Corvane";

// clang-format off
namespace CVTable { void Register(); }
namespace CVMiscTools { void Register(); }
namespace CVPage { void Register(); }
namespace CVImageMap { void Register(); }
namespace CVListBox { void Register(); }
namespace CVCheckBox { void Register(); }
namespace CVTextInputField { void Register(); }
namespace CVTextArea { void Register(); }
namespace CVTemplate { void Register(); }
namespace CVSubmitButton { void Register(); }
namespace CVString { void Register(); }
namespace CVStandardComponent { void Register(); }
namespace CVRadioButton { void Register(); }
namespace CVPanel { void Register(); }
namespace CVJavaApplet { void Register(); }
namespace CVImage { void Register(); }
namespace CVForm { void Register(); }
namespace CVDropDownlist { void Register(); }
// clang-format on

} // namespace corvane

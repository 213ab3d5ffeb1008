#include <corvane/platform/Color.h>

#include <array>

#include <corvane/platform/Published.h>

namespace corvane {

namespace {

constexpr TColor System(int index) { return static_cast<TColor>(0x80000000u + static_cast<unsigned>(index)); }

constexpr std::array kIdents{
    ColorIdent{"clBlack", clBlack},
    ColorIdent{"clMaroon", clMaroon},
    ColorIdent{"clGreen", clGreen},
    ColorIdent{"clOlive", clOlive},
    ColorIdent{"clNavy", clNavy},
    ColorIdent{"clPurple", clPurple},
    ColorIdent{"clTeal", clTeal},
    ColorIdent{"clGray", clGray},
    ColorIdent{"clSilver", clSilver},
    ColorIdent{"clRed", clRed},
    ColorIdent{"clLime", clLime},
    ColorIdent{"clYellow", clYellow},
    ColorIdent{"clBlue", clBlue},
    ColorIdent{"clFuchsia", clFuchsia},
    ColorIdent{"clAqua", clAqua},
    ColorIdent{"clWhite", clWhite},
    ColorIdent{"clNone", clNone},
    ColorIdent{"clDefault", clDefault},
    ColorIdent{"clScrollBar", System(0)},
    ColorIdent{"clBackground", System(1)},
    ColorIdent{"clActiveCaption", System(2)},
    ColorIdent{"clInactiveCaption", System(3)},
    ColorIdent{"clMenu", System(4)},
    ColorIdent{"clWindow", System(5)},
    ColorIdent{"clWindowFrame", System(6)},
    ColorIdent{"clMenuText", System(7)},
    ColorIdent{"clWindowText", System(8)},
    ColorIdent{"clCaptionText", System(9)},
    ColorIdent{"clActiveBorder", System(10)},
    ColorIdent{"clInactiveBorder", System(11)},
    ColorIdent{"clAppWorkSpace", System(12)},
    ColorIdent{"clHighlight", System(13)},
    ColorIdent{"clHighlightText", System(14)},
    ColorIdent{"clBtnFace", System(15)},
    ColorIdent{"clBtnShadow", System(16)},
    ColorIdent{"clGrayText", System(17)},
    ColorIdent{"clBtnText", System(18)},
    ColorIdent{"clInactiveCaptionText", System(19)},
    ColorIdent{"clBtnHighlight", System(20)},
    ColorIdent{"cl3DDkShadow", System(21)},
    ColorIdent{"cl3DLight", System(22)},
    ColorIdent{"clInfoText", System(23)},
    ColorIdent{"clInfoBk", System(24)},
};

} // namespace

std::span<const ColorIdent> ColorIdents() { return kIdents; }

std::optional<std::string_view> ColorToIdent(TColor color) {
  for (const ColorIdent& c : kIdents)
    if (c.value == color) return c.name;
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view name) {
  for (const ColorIdent& c : kIdents)
    if (c.name.size() == name.size() && SameText(c.name, name)) return c.value;
  return std::nullopt;
}

} // namespace corvane

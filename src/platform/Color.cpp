/*
 * Translates between colour values and their identifiers. kIdents is the one source for both
 * directions: ColorToIdent scans it from the front, while IdentToColor goes through a hash table
 * of pointers into it, built on first use. An unknown value or name gives nullopt.
 */
#include <corvane/platform/Color.h>

#include <array>

#include <corvane/platform/Published.h>

namespace corvane {

namespace {

// Added as unsigned because 0x80000000 does not fit a 32-bit signed int; System(15), for
// clBtnFace, is 0x8000000F.
constexpr TColor System(int index) { return static_cast<TColor>(0x80000000u + static_cast<unsigned>(index)); }

// An entry added here is picked up by both lookups. If two entries shared a value, ColorToIdent
// would give the name of the earlier one.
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

// The identifiers in an open-addressed table on their length and their third and last
// letters, which tell most of them apart: a stored form names a colour in most components.
constexpr std::size_t kColorSlots = 128;

std::size_t ColorSlot(std::string_view name) {
  // A shorter name has no third letter, and an empty one no last letter to read. Slot 0 is merely
  // where its search starts; the full comparison still decides.
  if (name.size() < 3) return 0;
  // Setting bit 0x20 makes a letter lower case, so clRed and CLRED share a slot: 5 * 961 + 114 *
  // 31 + 100 = 8439, and 8439 % 128 = 119. The hash must ignore case because the comparison does.
  const std::size_t key = name.size() * 31 * 31 + static_cast<unsigned char>(name[2] | 0x20) * 31 +
                          static_cast<unsigned char>(name.back() | 0x20);
  return key % kColorSlots;
}

// The 43 identifiers leave most of the 128 slots null. At least one must stay null, since the
// search for an unknown name ends only there.
const std::array<const ColorIdent*, kColorSlots>& ColorTable() {
  static const std::array<const ColorIdent*, kColorSlots> table = [] {
    std::array<const ColorIdent*, kColorSlots> slots{};
    for (const ColorIdent& c : kIdents) {
      // A taken slot sends the entry on to the next free one, wrapping from 127 to 0.
      std::size_t i = ColorSlot(c.name);
      while (slots[i] != nullptr) i = (i + 1) % kColorSlots;
      slots[i] = &c;
    }
    return slots;
  }();
  return table;
}

} // namespace

std::span<const ColorIdent> ColorIdents() { return kIdents; }

std::optional<std::string_view> ColorToIdent(TColor color) {
  for (const ColorIdent& c : kIdents)
    if (c.value == color) return c.name;
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view name) {
  const auto& table = ColorTable();
  // Follows the same steps as the building of the table, and entries are never removed, so a known
  // name is met before the first null slot. Comparing lengths first spares most calls of SameText.
  for (std::size_t i = ColorSlot(name); table[i] != nullptr; i = (i + 1) % kColorSlots)
    if (table[i]->name.size() == name.size() && SameText(table[i]->name, name)) return table[i]->value;
  return std::nullopt;
}

} // namespace corvane

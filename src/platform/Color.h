#pragma once
// Colours: 32-bit values with red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace corvane {

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// The transparent colour: a component with it has no background of its own.
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
// System colours are 0x80000000 + index (clBtnFace = index 15).
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);

// The colour identifiers of stored forms, in the order the writer prefers them.
struct ColorIdent {
  std::string_view name;
  TColor value;
};
std::span<const ColorIdent> ColorIdents();
// The identifier that names the colour exactly, if any.
std::optional<std::string_view> ColorToIdent(TColor color);
// The colour an identifier names (compared without regard to case), if any.
std::optional<TColor> IdentToColor(std::string_view name);

} // namespace corvane

#include <corvane/raster/RasterText.h>

#include <fontconfig/fontconfig.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <memory>

namespace corvane {

namespace {

std::string Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

struct StandIn {
  std::string_view name; // upper case
  std::string_view family;
};

constexpr std::array kStandIns{
    StandIn{"ARIAL", "Liberation Sans"},
    StandIn{"HELVETICA", "Liberation Sans"},
    StandIn{"MS SANS SERIF", "Liberation Sans"},
    StandIn{"MICROSOFT SANS SERIF", "Liberation Sans"},
    StandIn{"SYSTEM", "Liberation Sans"},
    StandIn{"COURIER NEW", "Liberation Mono"},
    StandIn{"COURIER", "Liberation Mono"},
    StandIn{"TIMES NEW ROMAN", "Liberation Serif"},
    StandIn{"TIMES", "Liberation Serif"},
};

// The characters 0x80 to 0x9F of code page 1252; 0 where the code page defines none.
constexpr std::array<std::uint16_t, 32> kHigh{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

struct PatternDeleter {
  void operator()(FcPattern* p) const noexcept { FcPatternDestroy(p); }
};

} // namespace

std::string StandInFamily(std::string_view faceName) {
  const std::string key = Upper(faceName);
  for (const StandIn& s : kStandIns)
    if (s.name == key) return std::string(s.family);
  return std::string(faceName);
}

FcPattern* MatchFontPattern(std::string_view faceName) {
  const std::string family = Windows1252ToUtf8(StandInFamily(faceName));
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return FcFontMatch(nullptr, pattern.get(), &result);
}

std::string MatchedFontFile(std::string_view faceName) {
  std::unique_ptr<FcPattern, PatternDeleter> match(MatchFontPattern(faceName));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  return reinterpret_cast<const char*>(file);
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0) {
      const std::uint16_t code = kHigh[byte - 0x80];
      AppendUtf8(out, code ? code : 0xFFFD);
    } else {
      AppendUtf8(out, byte);
    }
  }
  return out;
}

} // namespace corvane

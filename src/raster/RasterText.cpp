/*
 * Turns a canvas font name into an installed face through fontconfig. StandInFamily maps the name
 * first, MatchFontPattern converts the result to UTF-8 and has fontconfig match it, and
 * MatchedFontFile reads the path out of that match. No result is cached here.
 */
#include <corvane/raster/RasterText.h>

#include <fontconfig/fontconfig.h>

#include <array>
#include <cctype>
#include <memory>

#include <corvane/platform/TextEncoding.h>

namespace corvane {

namespace {

std::string Upper(std::string_view text) {
  std::string result(text);
  // Bytes above 127 are negative where char is signed, and toupper is undefined for those, hence
  // the inner cast.
  for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return result;
}

struct StandIn {
  std::string_view name; // upper case
  std::string_view family;
};

// Keys must be upper case: "Arial" is looked up as "ARIAL", so a mixed-case key would never match.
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
  const std::string family = Cp1252ToUtf8ForDisplay(StandInFamily(faceName));
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // FcFontMatch needs both substitutions done first, configuration rules before defaults.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return FcFontMatch(nullptr, pattern.get(), &result);
}

std::string MatchedFontFile(std::string_view faceName) {
  std::unique_ptr<FcPattern, PatternDeleter> match(MatchFontPattern(faceName));
  FcChar8* file = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  // The path belongs to the pattern, so it is copied before match destroys it.
  return reinterpret_cast<const char*>(file);
}

} // namespace corvane

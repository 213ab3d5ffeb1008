#pragma once
// Text for the pixel surface: which installed face draws a canvas font name. (Its bytes go to
// Cairo through Cp1252ToUtf8ForDisplay, <corvane/platform/TextEncoding.h>.)
//
// The likenesses ask for "ARIAL", "MS Sans Serif" and "COURIER NEW". Where those faces are
// missing they are drawn with stand-ins of the same character widths, so texts measure and
// line up as they would in the original faces (names compared without regard to case):
//   ARIAL, Helvetica, MS Sans Serif, Microsoft Sans Serif, SYSTEM  -> Liberation Sans
//   COURIER NEW, Courier                                           -> Liberation Mono
//   TIMES NEW ROMAN, Times                                         -> Liberation Serif
// "MS Sans Serif" has no face of exactly its widths; Liberation Sans is the closest. Any
// other name goes to fontconfig as it stands, which picks its nearest installed face.

#include <string>
#include <string_view>

struct _FcPattern;

namespace corvane {

// The family asked of fontconfig for a canvas font name.
std::string StandInFamily(std::string_view faceName);

// The fontconfig pattern of the face that draws a canvas font name (the caller destroys it
// with FcPatternDestroy), or null when fontconfig finds no face at all.
_FcPattern* MatchFontPattern(std::string_view faceName);

// The font file that fontconfig chooses for a canvas font name after the mapping above;
// empty when it finds none.
std::string MatchedFontFile(std::string_view faceName);

} // namespace corvane

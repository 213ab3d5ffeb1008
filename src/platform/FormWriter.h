#pragma once
// Writes a component tree as a stored form that ReadForm reads back to the same tree.
//
// Two spaces of indentation per level; properties in the class's published order; every
// property stored always, those marked WhenChanged only away from their default; colours by
// identifier where one names the value exactly, else as $ and eight hexadecimal digits;
// printable ASCII quoted and every other byte as #nnn; strings longer than 64 characters cut
// into pieces joined by "+". Children follow the properties, in their parent's order. Writing,
// reading and writing again gives the same bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include <corvane/platform/Component.h>
#include <corvane/platform/FormError.h>

namespace corvane {

// The form of `root` and the controls placed inside it, each line ended by "\n". Raises
// EFormWriteError when the tree cannot be read back as written: a component without a valid
// name, two components whose names differ only in case, nesting deeper than the reader
// takes, an enumeration value without an identifier, a handler name that is no identifier.
std::string WriteForm(const TComponent& root);

// Single values as the writer writes them.
// A string on one line, however long: 'Caf'#233, ''.
std::string FormQuoteString(std::string_view text);
// An integer, boolean, enumeration or colour value of `property`: 12, True, taLeft, clNavy,
// $00EEEEEE.
std::string FormOrdinalText(const PropertyInfo& property, std::int64_t value);

} // namespace corvane

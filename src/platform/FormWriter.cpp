/*
 * Turns a component tree into form text in one depth-first walk that appends to a single string. A
 * component gives its header line, its properties, its child controls and then "end"; properties
 * that hold objects or collections go back through the same property routine with another class
 * description and path prefix. The set of names spans the whole walk. A broken rule raises
 * EFormWriteError, and the text gathered so far is dropped with the Writer.
 */
#include <corvane/platform/FormWriter.h>

#include <set>

#include <corvane/platform/Collection.h>
#include <corvane/platform/Color.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/FormReader.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

// Counts bytes of the value, not of its quoted form: 64 bytes of 255 become 64 times #255, which
// is 256 characters in the text.
constexpr std::size_t kPieceLength = 64;

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

class Writer {
public:
  // Moves the buffer out and leaves names_ filled, so a Writer serves one form; WriteForm makes a
  // new one per call.
  std::string Write(const TComponent& root) {
    WriteObject(root, 1);
    return std::move(out_);
  }

private:
  // The level must not be negative, since the cast would make it a huge count; hence the root has
  // depth 1, not 0.
  void Indent(int level) { out_.append(static_cast<std::size_t>(2 * level), ' '); }

  void WriteObject(const TComponent& component, int depth) {
    const std::string& name = component.Name();
    const ClassInfo& info = component.GetClassInfo();
    if (depth > kMaxFormNesting)
      throw EFormWriteError("'" + name + "' nests deeper than " + IntToStr(kMaxFormNesting) + " levels");
    if (name.empty()) throw EFormWriteError("a component of class " + std::string(info.name) + " has no name");
    if (!IsIdentifier(name)) throw EFormWriteError("'" + name + "' is no valid component name");
    // insert reports false for a key already present: after "Button1", a "BUTTON1" under any
    // parent also folds to "button1" and is refused.
    if (!names_.insert(Lower(name)).second) throw EFormWriteError("duplicate component name '" + name + "'");

    Indent(depth - 1);
    out_ += "object " + name + ": " + std::string(info.name) + "\n";
    WriteProperties(component, info, "", depth);
    if (const auto* container = dynamic_cast<const TWinControl*>(&component))
      for (const TControl* child : container->ControlList()) WriteObject(*child, depth + 1);
    Indent(depth - 1);
    out_ += "end\n";
  }

  // The properties of `object`, each path prefixed with `prefix`, at `level`.
  void WriteProperties(const TPersistent& object, const ClassInfo& info, const std::string& prefix, int level) {
    for (const PropertyInfo* property : info.Properties()) {
      std::string path = prefix + std::string(property->name);
      switch (property->type) {
        case PropertyType::Integer:
        case PropertyType::Boolean:
        case PropertyType::Enumeration:
        case PropertyType::Color: {
          std::int64_t value = property->StoredOrdinal(object);
          if (property->storage == PropertyStorage::WhenChanged && value == property->defaultOrdinal) break;
          Line(level, path + " = " + FormOrdinalText(*property, value));
          break;
        }
        case PropertyType::String: {
          std::string value = property->getString(object);
          if (property->storage == PropertyStorage::WhenChanged && value.empty()) break;
          Indent(level);
          // No space after "=" yet: WriteString adds one before a short value but starts a new
          // line for a long one, which avoids a trailing blank.
          out_ += path + " =";
          WriteString(value, level + 1, true);
          out_ += "\n";
          break;
        }
        case PropertyType::StringList: {
          const TStrings& lines = property->getStrings(object);
          if (property->storage == PropertyStorage::WhenChanged && lines.Empty()) break;
          Indent(level);
          out_ += path + ".Strings = (";
          for (const std::string& line : lines) {
            out_ += "\n";
            Indent(level + 1);
            // The line is indented already, hence no leading space; further pieces of a long line
            // go one level deeper than the entries.
            WriteString(line, level + 2, false);
          }
          out_ += ")\n";
          break;
        }
        case PropertyType::Collection: {
          const auto& collection = dynamic_cast<const TCollection&>(property->getConstObject(object));
          // The storage mark is not consulted here: an empty collection still gives "<>".
          Indent(level);
          out_ += path + " = <";
          for (int i = 0; i < collection.Count(); ++i) {
            const TCollectionItem& item = *collection.Items(i);
            out_ += "\n";
            Indent(level + 1);
            out_ += "item\n";
            WriteProperties(item, item.GetClassInfo(), "", level + 2);
            Indent(level + 1);
            out_ += "end";
          }
          out_ += ">\n";
          break;
        }
        case PropertyType::Object: {
          const TPersistent& inner = property->getConstObject(object);
          // An inner object has no line of its own. Its properties stay at this level under a
          // longer path: prefix "Font." and property "Color" give "Font.Color".
          WriteProperties(inner, inner.GetClassInfo(), path + ".", level);
          break;
        }
        case PropertyType::Event: {
          std::string handler = property->getHandlerName ? property->getHandlerName(object) : std::string();
          if (handler.empty()) break;
          if (!IsIdentifier(handler)) throw EFormWriteError("handler name '" + handler + "' of " + path + " is no identifier");
          Line(level, path + " = " + handler);
          break;
        }
      }
    }
  }

  void Line(int level, const std::string& text) {
    Indent(level);
    out_ += text;
    out_ += "\n";
  }

  // Appends the string after the text already on the line. Up to 64 characters stay on
  // that line (after a space when `spaced`); longer ones go on lines of their own at
  // `pieceLevel`, 64 characters each, joined by " +".
  void WriteString(std::string_view value, int pieceLevel, bool spaced) {
    // Exactly 64 bytes still stay on the line; 65 become a piece of 64 and a piece of 1.
    if (value.size() <= kPieceLength) {
      if (spaced) out_ += " ";
      out_ += FormQuoteString(value);
      return;
    }
    bool first = true;
    for (std::size_t at = 0; at < value.size(); at += kPieceLength) {
      if (!first || spaced) {
        if (!first) out_ += " +";
        out_ += "\n";
        Indent(pieceLevel);
      }
      first = false;
      // The value is cut before quoting, so an escape such as #233 or a doubled quote is never
      // split between two pieces.
      out_ += FormQuoteString(value.substr(at, kPieceLength));
    }
  }

  std::string out_;
  std::set<std::string> names_;
};

} // namespace

std::string FormQuoteString(std::string_view text) {
  if (text.empty()) return "''";
  std::string out;
  bool quoted = false;
  // `quoted` tells whether a quoted run is open; a delimiter is written where printable and other
  // bytes meet. The bytes a, 10, b give 'a'#10'b'.
  for (char c : text) {
    // char may be signed: without the cast, byte 233 could be taken as -23 and written as "#-23".
    auto byte = static_cast<unsigned char>(c);
    bool printable = byte >= 32 && byte < 127;
    if (printable != quoted) {
      out += '\'';
      quoted = printable;
    }
    if (!printable) {
      out += '#';
      out += IntToStr(byte);
    } else {
      out += c;
      if (c == '\'') out += '\'';
    }
  }
  if (quoted) out += '\'';
  return out;
}

std::string FormOrdinalText(const PropertyInfo& property, std::int64_t value) {
  switch (property.type) {
    case PropertyType::Boolean: return value != 0 ? "True" : "False";
    case PropertyType::Enumeration:
      if (value < 0 || static_cast<std::size_t>(value) >= property.identifiers.size())
        throw EFormWriteError("value " + IntToStr(value) + " of '" + std::string(property.name) + "' has no identifier");
      return std::string(property.identifiers[static_cast<std::size_t>(value)]);
    case PropertyType::Color: {
      auto color = static_cast<TColor>(value);
      if (auto ident = ColorToIdent(color)) return std::string(*ident);
      static const char kDigits[] = "0123456789ABCDEF";
      std::string out = "$";
      auto bits = static_cast<std::uint32_t>(color);
      // Highest digit first, with leading zeros kept: the value 254, if no identifier names it,
      // gives $000000FE.
      for (int shift = 28; shift >= 0; shift -= 4) out += kDigits[(bits >> shift) & 0xF];
      return out;
    }
    default: return IntToStr(value);
  }
}

std::string WriteForm(const TComponent& root) { return Writer().Write(root); }

} // namespace corvane

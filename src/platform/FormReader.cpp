#include <corvane/platform/FormReader.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include <corvane/platform/ClassRegistry.h>
#include <corvane/platform/Collection.h>
#include <corvane/platform/Color.h>
#include <corvane/platform/Controls.h>
#include <corvane/platform/Form.h>
#include <corvane/platform/FormTokenizer.h>
#include <corvane/platform/NameSet.h>
#include <corvane/platform/Strings.h>

namespace corvane {

namespace {

// Built by appending: GCC 12 warns wrongly (-Wrestrict) on a literal added to a temporary.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += Excerpt(text);
  quoted += '\'';
  return quoted;
}

// A class's published properties by name, compared without regard to case, in a table that
// is open-addressed on the name's hash: one hash and usually one comparison a property. A
// class's own property hides an ancestor's of the same name.
class PropertyIndex {
public:
  explicit PropertyIndex(const ClassInfo& info) {
    std::size_t count = 0;
    for (const ClassInfo* c = &info; c != nullptr; c = c->parent) count += c->ownProperties.size();
    bits_ = 3;
    while ((std::size_t{1} << bits_) < 2 * count) ++bits_;
    slots_.assign(std::size_t{1} << bits_, nullptr);
    for (const ClassInfo* c = &info; c != nullptr; c = c->parent)
      for (const PropertyInfo& p : c->ownProperties)
        if (const PropertyInfo*& slot = slots_[SlotOf(p.name)]; slot == nullptr) slot = &p;
  }

  const PropertyInfo* Find(std::string_view name) const { return slots_[SlotOf(name)]; }

private:
  // The slot that holds the property of that name, or the empty one where it would go.
  std::size_t SlotOf(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(name) >> (64 - bits_);; i = (i + 1) & mask) {
      const PropertyInfo* slot = slots_[i];
      if (slot == nullptr || (slot->name.size() == name.size() && SameText(slot->name, name))) return i;
    }
  }

  // The properties of a class differ enough in their lengths and their first, middle and
  // last letters; the rest of the name is left to the comparison.
  static std::uint64_t Hash(std::string_view name) noexcept {
    if (name.empty()) return 0;
    auto folded = [&](std::size_t i) -> std::uint64_t { return static_cast<unsigned char>(name[i] | 0x20); };
    const std::uint64_t key = name.size() | folded(0) << 8 | folded(name.size() / 2) << 16 | folded(name.size() - 1) << 24;
    return key * 0x9E3779B97F4A7C15u;
  }

  std::vector<const PropertyInfo*> slots_; // at most half full, so every probe ends
  int bits_ = 3;                           // slots_ holds 2^bits_ slots
};

// Statements that the objects of one class repeat byte for byte. A form as the writer stores
// it gives every component all of its properties, most of them at the values the others have,
// so most lines of a class's objects are the same text: `Width = 90`, `Font.Size = 2`,
// `HTMLBefore.Strings = ()`. Each statement read is kept with what it was read as, and with
// the white space after it (the line end and the next line's indentation), found by its first
// eight bytes. Where the text repeats a kept one, the reader writes what was read before
// without reading it again: those bytes make the same tokens, in an object of the same class,
// so reading them would make the same write, and the white space ends the statement's last
// token as it did. Kept are the statements that can go wrong only in their writer's refusal:
// an ordinal, a string of one piece, a list of strings; a handler name, which binds and warns,
// is read each time.
class RememberedStatements {
public:
  // Where something lies in a statement's text: lines below its first, and offsets from its
  // start of the place and of the line it is on (when below the first).
  struct Place {
    int lines = 0;
    std::uint32_t offset = 0;
    std::uint32_t lineStart = 0;
  };
  // An owned object the statement's path passes through (Font of Font.Size), and its class.
  struct Step {
    const PropertyInfo* property;
    const ClassInfo* objectClass;
  };
  static constexpr std::size_t kMaxSteps = 3;
  // Longer statements are read each time: they seldom repeat, and keeping them costs a copy.
  static constexpr std::size_t kMaxText = 512;

  struct Statement {
    // In the form, from the property's name to the next token; empty while it is being kept.
    std::string_view text;
    Place end;   // where `text` ends: the next token
    Place value; // the value's first token, where a writer's refusal is reported
    std::array<Step, kMaxSteps> steps{};
    std::size_t stepCount = 0;
    const PropertyInfo* property = nullptr;
    std::int64_t ordinal = 0; // Integer, Boolean, Enumeration, Color
    std::string string;       // String
    std::unique_ptr<TStringList> lines; // StringList; null when it has none
  };

  RememberedStatements() {
    Grow();
    statements_.reserve(slots_.size() / 2);
  }

  // The statement that the text at `start` repeats, or null; valid until the next Keep.
  const Statement* Find(std::string_view source, std::size_t start) const noexcept {
    if (slots_.empty()) return nullptr;
    const std::uint64_t key = KeyAt(source, start);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = SlotOf(key);
    for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.entry == kFree) return nullptr;
      if (slot.key != key) continue;
      const Statement& statement = statements_[slot.entry];
      const std::string_view text = statement.text;
      return source.size() - start >= text.size() && SameAfterKey(source.data() + start, text) ? &statement : nullptr;
    }
    return nullptr;
  }

  // The entry in which to keep the statement whose text starts at `start` and is at most
  // kMaxText bytes long, its text cleared until the caller sets it; null when it is not kept.
  Statement* Keep(std::string_view source, std::size_t start) {
    if (2 * (statements_.size() + 1) > slots_.size() && slots_.size() < kMaxSlots) Grow();
    const std::uint64_t key = KeyAt(source, start);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = SlotOf(key);
    for (std::size_t probes = 0; probes < kMaxProbes; ++probes, i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.entry == kFree) {
        if (2 * (statements_.size() + 1) > slots_.size()) return nullptr; // full
        slot = {key, static_cast<std::uint32_t>(statements_.size())};
        statements_.emplace_back();
      } else if (slot.key != key) {
        continue;
      }
      Statement& statement = statements_[slot.entry];
      statement.text = {};
      return &statement;
    }
    return nullptr;
  }

private:
  // A key met by many statements, as chosen texts could make, costs a few probes, not a search.
  static constexpr std::size_t kMaxProbes = 8;
  static constexpr std::size_t kMaxSlots = 512;
  static constexpr std::uint32_t kFree = UINT32_MAX;
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t entry = kFree; // the statement's place in statements_
  };

  static std::uint64_t Load(const char* bytes) noexcept {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }
  // The eight bytes at `start` (fewer at the end of the text, the rest zero).
  static std::uint64_t KeyAt(std::string_view source, std::size_t start) noexcept {
    if (source.size() - start >= sizeof(std::uint64_t)) return Load(source.data() + start);
    std::uint64_t key = 0;
    std::memcpy(&key, source.data() + start, source.size() - start);
    return key;
  }
  // Whether the bytes at `at` are `text`, whose first eight (or all, when fewer) are known to
  // be equal by the key: the rest by words, the last of them overlapping.
  static bool SameAfterKey(const char* at, std::string_view text) noexcept {
    const std::size_t n = text.size();
    if (n <= 8) return !text.empty();
    for (std::size_t i = 8; i + 8 < n; i += 8)
      if (Load(at + i) != Load(text.data() + i)) return false;
    return Load(at + n - 8) == Load(text.data() + n - 8);
  }
  std::size_t SlotOf(std::uint64_t key) const noexcept {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> (64 - bits_));
  }
  void Grow() {
    ++bits_;
    const std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::size_t{1} << bits_));
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.entry == kFree) continue;
      std::size_t i = SlotOf(slot.key);
      while (slots_[i].entry != kFree) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::vector<Statement> statements_;
  int bits_ = 3; // slots_ holds 2^bits_ slots once made
};

bool IsBlank(char c) noexcept { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// What a message says a property expects.
std::string Expected(const PropertyInfo& property) {
  switch (property.type) {
    case PropertyType::Integer: return "a number";
    case PropertyType::Boolean: return "True or False";
    case PropertyType::Color: return "a colour";
    case PropertyType::String: return "a string";
    case PropertyType::StringList: return "a list of strings";
    case PropertyType::Collection: return "a collection";
    case PropertyType::Object: return "its properties";
    case PropertyType::Event: return "a handler name";
    case PropertyType::Enumeration: {
      std::string text = "one of ";
      for (std::size_t i = 0; i < property.identifiers.size(); ++i) {
        if (i > 0) text += ", ";
        text += property.identifiers[i];
      }
      return text;
    }
  }
  return {};
}

// How a message names a value that starts with `token`: sets, lists and collections by their
// kind, everything else as written.
std::string Found(const FormToken& token) {
  if (token.IsSymbol('[')) return "a set";
  if (token.IsSymbol('(')) return "a list of strings";
  if (token.IsSymbol('<')) return "a collection";
  return token.Describe();
}

// A class that the registered classes (and the host window) descend from, such as
// TCVComponent: known, but not created by name, since it is not registered itself.
const ClassInfo* BaseClass(std::string_view name) {
  std::vector<const ClassInfo*> classes = RegisteredClasses();
  classes.push_back(&TForm::StaticClassInfo());
  for (const ClassInfo* info : classes)
    for (const ClassInfo* base = info->parent; base != nullptr; base = base->parent)
      if (SameText(base->name, name)) return base;
  return nullptr;
}

class Reader {
  // Where a token lies in the form.
  struct TokenPlace {
    std::size_t offset;
    FormPosition position;
  };
  struct Indexed {
    const ClassInfo* info;
    std::unique_ptr<PropertyIndex> index;
    std::unique_ptr<RememberedStatements> remembered; // from the class's second object on
    int objects = 0;                                  // the objects of the class read so far
  };

public:
  // `names`, when given, holds the names taken so far and learns the ones read: several
  // fragments read into one tree share it.
  Reader(std::string_view source, const FormReadOptions& options, NameSet* names = nullptr)
      : tokens_(source, options.fileName), options_(options), names_(names ? *names : ownNames_) {
    Advance();
  }

  FormReadResult Read() {
    FormReadResult result;
    ReadObject(nullptr, nullptr, 1);
    if (token_.kind != FormTokenKind::EndOfFile)
      Fail(token_.position, "expected end of file after the root's 'end' but found " + token_.Describe());
    result.root = std::move(root_);
    result.warnings = std::move(warnings_);
    result.places = std::move(places_);
    return result;
  }

  // The fragment's objects, owned by `holder` and placed into `parent`, which lies `depth`
  // levels deep; their names are checked against the set's.
  FormFragmentResult ReadFragment(TComponent& holder, TWinControl& parent, int depth,
                                  const FormFragmentOptions& options) {
    rename_ = &options.renameTaken;
    FormFragmentResult result;
    do {
      result.components.push_back(ReadObject(&holder, &parent, depth));
    } while (IsKeyword("object"));
    if (token_.kind != FormTokenKind::EndOfFile)
      Fail(token_.position, "expected 'object' or end of file but found " + token_.Describe());
    result.warnings = std::move(warnings_);
    return result;
  }

private:
  [[noreturn]] void Fail(FormPosition position, std::string reason) const {
    tokens_.Fail(position, std::move(reason));
  }
  void Advance() { tokens_.Next(token_); }
  bool IsKeyword(std::string_view keyword) const { return token_.IsKeyword(keyword); }
  // An identifier that starts a property: any identifier but the keywords of the blocks.
  bool AtPropertyName() const {
    if (token_.kind != FormTokenKind::Ident) return false;
    switch (token_.text.size()) {
      case 3: return !IsKeyword("end");
      case 4: return !IsKeyword("item");
      case 6: return !IsKeyword("object");
      default: return true;
    }
  }
  void ExpectSymbol(char symbol, std::string_view after) {
    if (!token_.IsSymbol(symbol)) FailExpectedSymbol(symbol, after);
    Advance();
  }
  [[noreturn]] void FailExpectedSymbol(char symbol, std::string_view after) const {
    Fail(token_.position, "expected '" + std::string(1, symbol) + "' " + std::string(after) + " but found " +
                              token_.Describe());
  }
  // An identifier as written, where it stands.
  struct Word {
    std::string_view text;
    FormPosition position;
  };
  Word ExpectIdent(std::string_view what) {
    if (token_.kind != FormTokenKind::Ident) FailExpected(what);
    const Word ident{token_.text, token_.position};
    Advance();
    return ident;
  }
  // Out of line, so that the readers of tokens stay small enough to be inlined.
  [[noreturn, gnu::cold, gnu::noinline]] void FailExpected(std::string_view what) const {
    Fail(token_.position, "expected " + std::string(what) + " but found " + token_.Describe());
  }
  // The class named in the form: most forms hold many components of few classes, so the
  // last classes found are asked first.
  const ClassInfo* FindNamedClass(std::string_view name) {
    for (const ClassInfo* info : classesSeen_)
      if (info->name.size() == name.size() && SameText(info->name, name)) return info;
    const ClassInfo* info = FindClass(name);
    if (info == nullptr && SameText(name, TForm::StaticClassInfo().name)) info = &TForm::StaticClassInfo();
    if (info != nullptr) classesSeen_.push_back(info);
    return info;
  }

  // Takes the name written for a new component, or, when that is taken and a renaming is
  // given, the renaming's, and returns it. The name as written is entered in names_ as a view
  // of the form's text, which lasts as long as the reading; a new name is entered by the
  // caller, once the component holds it (`renamed`).
  std::string TakeName(const Word& name, const ClassInfo& info, bool& renamed) {
    renamed = false;
    if (names_.Insert(name.text)) return std::string(name.text);
    if (rename_ == nullptr || !*rename_) Fail(name.position, "duplicate component name " + Quoted(name.text));
    std::string chosen = (*rename_)(name.text, info, [this](std::string_view n) { return names_.Contains(n); });
    if (!IsIdentifier(chosen) || names_.Contains(chosen))
      Fail(name.position, "the new name " + Quoted(chosen) + " for " + Quoted(name.text) + " is no free identifier");
    renamed = true;
    return chosen;
  }

  // object Name: ClassName { property } { object } end
  // The root (when `root` is null) is kept in root_; every other object is owned by `root`.
  TComponent* ReadObject(TComponent* root, TWinControl* parent, int depth) {
    FormPosition objectAt = token_.position;
    if (!IsKeyword("object")) Fail(token_.position, "expected 'object' but found " + token_.Describe());
    if (depth > kMaxFormNesting) Fail(objectAt, "nesting deeper than " + IntToStr(kMaxFormNesting) + " levels");
    Advance();
    const Word name = ExpectIdent("a component name");
    ExpectSymbol(':', "after the component name");
    const Word className = ExpectIdent("a class name");

    const ClassInfo* info = FindNamedClass(className.text);
    if (info == nullptr) {
      if (const ClassInfo* base = BaseClass(className.text))
        Fail(className.position, "class " + Quoted(base->name) + " cannot be created by name");
      // With nothing registered at all, the host has not registered the package's classes.
      const char* hint = RegisteredClasses().empty()
                             ? "; no component classes are registered: call corvane::RegisterComponentClasses() "
                               "first, or read with corvane::ReadFormFile"
                             : "";
      Fail(className.position, "unknown class " + Quoted(className.text) + hint);
    }
    if (info->create == nullptr) Fail(className.position, "class " + Quoted(info->name) + " cannot be created by name");
    bool renamed = false;
    std::string chosenName = TakeName(name, *info, renamed);

    std::unique_ptr<TComponent> created = info->create();
    created->SetName(std::move(chosenName));
    TComponent* component = created.get();
    if (renamed) names_.Insert(component->Name());
    places_.push_back({component, objectAt});
    if (root == nullptr) {
      root_ = std::move(created);
      root = component;
    } else {
      root->InsertComponent(std::move(created));
      auto* control = DescribedCast<TControl>(component);
      if (control == nullptr)
        Fail(objectAt, Quoted(name.text) + " is no control and cannot be placed inside " + Quoted(parent->Name()));
      try {
        control->SetParent(parent);
      } catch (const Exception& refusal) {
        Fail(objectAt, refusal.Message());
      }
    }

    ReadProperties(*component, depth);
    auto* container = DescribedCast<TWinControl>(component);
    while (IsKeyword("object")) {
      if (container == nullptr) Fail(token_.position, Quoted(name.text) + " cannot hold other components");
      ReadObject(root, container, depth + 1);
    }
    if (AtPropertyName())
      Fail(token_.position, "property " + token_.Describe() + " after a nested object; properties come first");
    if (token_.kind == FormTokenKind::EndOfFile) Fail(token_.position, "missing 'end' of object " + Quoted(name.text));
    if (!IsKeyword("end")) Fail(token_.position, "expected a property, 'object' or 'end' but found " + token_.Describe());
    Advance();
    return component;
  }

  // The statements that give `target`'s properties, up to the first token that starts none.
  // They are kept from a class's eighth object on: keeping a statement costs a copy of its
  // value, which pays only where many objects repeat it; the classes of a small form, a few
  // objects each, are read without.
  static constexpr int kKeptFromObject = 8;
  void ReadProperties(TPersistent& target, int depth) {
    const ClassInfo& info = target.GetClassInfo();
    Indexed& indexed = EntryOf(info);
    if (++indexed.objects == kKeptFromObject) indexed.remembered = std::make_unique<RememberedStatements>();
    const PropertyIndex& index = *indexed.index;
    RememberedStatements* remembered = indexed.remembered.get();
    while (AtPropertyName())
      if (remembered == nullptr || !ReadRemembered(target, *remembered)) ReadProperty(target, info, index, remembered, depth);
  }

  // Writes the statements that the text repeats from the current token on, one after another,
  // as reading them would: each one's writer runs once the token after it is read. False when
  // the text there repeats none.
  bool ReadRemembered(TPersistent& target, const RememberedStatements& remembered) {
    using Statement = RememberedStatements::Statement;
    const std::string_view source = tokens_.Source();
    std::size_t start = tokens_.OffsetOf(token_);
    const Statement* statement = remembered.Find(source, start);
    TPersistent* object = statement != nullptr ? PathEnd(target, *statement) : nullptr;
    if (object == nullptr) return false;
    for (;;) {
      const FormPosition at = PositionIn(start, statement->value);
      start = tokens_.PassText(start + statement->text.size(), statement->end.lines, start + statement->end.lineStart);
      if (statement->property->type == PropertyType::String && start < source.size() && source[start] == '+') {
        Advance();
        string_ = statement->string;
        const std::string& value = JoinPieces();
        Apply(at, [&] { statement->property->setString(*object, value); });
        return true;
      }
      const Statement* next = remembered.Find(source, start);
      if (next == nullptr) Advance();
      Write(at, *statement, *object);
      if (next == nullptr) return true;
      statement = next;
      object = PathEnd(target, *statement);
      if (object == nullptr) {
        Advance();
        return true;
      }
    }
  }

  // The object that a remembered statement writes to, or null when an object on its path is
  // of another class than when it was read.
  static TPersistent* PathEnd(TPersistent& target, const RememberedStatements::Statement& statement) {
    TPersistent* object = &target;
    for (std::size_t i = 0; i < statement.stepCount; ++i) {
      object = &statement.steps[i].property->getObject(*object);
      if (&object->GetClassInfo() != statement.steps[i].objectClass) return nullptr;
    }
    return object;
  }

  void Write(FormPosition at, const RememberedStatements::Statement& statement, TPersistent& object) {
    const PropertyInfo& property = *statement.property;
    switch (property.type) {
      case PropertyType::String: Apply(at, [&] { property.setString(object, statement.string); }); return;
      case PropertyType::StringList:
        Apply(at, [&] { property.setStrings(object, statement.lines ? *statement.lines : noLines_); });
        return;
      default: Apply(at, [&] { property.setOrdinal(object, statement.ordinal); }); return;
    }
  }

  // The position of a place in the statement that starts at `start` on the current line.
  FormPosition PositionIn(std::size_t start, const RememberedStatements::Place& place) const {
    FormPosition position = tokens_.At(start + place.offset);
    if (place.lines > 0) {
      position.line += place.lines;
      position.column = static_cast<int>(place.offset - place.lineStart) + 1;
    }
    return position;
  }
  // Path = value, applied to `target` of class `info`, whose properties `index` finds; kept in
  // `remembered`, when given, where it can be. Messages name the property by its path
  // (PathText, Subject), made only when one is needed.
  void ReadProperty(TPersistent& target, const ClassInfo& info, const PropertyIndex& index,
                    RememberedStatements* remembered, int depth) {
    const TokenPlace statement = PlaceOfToken();
    const FormPosition pathAt = statement.position;
    path_.clear();
    path_.push_back(token_.text);
    pathClass_ = info.name;
    pathIsList_ = false;
    Advance();
    while (token_.IsSymbol('.')) {
      Advance();
      path_.push_back(ExpectIdent("a property name after '.'").text);
    }
    if (!token_.IsSymbol('=')) FailExpectedSymbol('=', "after " + Quoted(PathText()));
    Advance();

    // Walk nested objects; a string list ends in ".Strings".
    TPersistent* object = &target;
    const ClassInfo* objectClass = &info;
    const PropertyInfo* property = nullptr;
    std::array<RememberedStatements::Step, RememberedStatements::kMaxSteps> steps;
    std::size_t stepCount = 0;
    for (std::size_t i = 0; i < path_.size(); ++i) {
      property = (i == 0 ? index : IndexOf(*objectClass)).Find(path_[i]);
      bool last = i + 1 == path_.size();
      if (property != nullptr && !last && property->type == PropertyType::Object) {
        object = &property->getObject(*object);
        objectClass = &object->GetClassInfo();
        if (stepCount < steps.size()) steps[stepCount] = {property, objectClass};
        ++stepCount;
        continue;
      }
      if (property != nullptr && property->type == PropertyType::StringList && i + 2 == path_.size() &&
          SameText(path_[i + 1], "Strings")) {
        pathIsList_ = true;
        break;
      }
      if (property == nullptr || !last) Fail(pathAt, "unknown property " + Quoted(PathText()) + " of " + std::string(info.name));
    }
    auto wrongKind = [&](const PropertyInfo& p) {
      Fail(token_.position, "expected " + Expected(p) + " for " + Subject() + " but found " + Found(token_));
    };

    // The value's first token, for keeping the statement.
    TokenPlace value; // the value's first token, for keeping the statement
    std::int64_t ordinal = 0;
    switch (property->type) {
      case PropertyType::Object: {
        auto inner = property->getObject(*object).GetClassInfo().Properties();
        std::string example = PathText() + "." + std::string(inner.empty() ? std::string_view("Name") : inner.front()->name);
        Fail(pathAt, Subject() + " is an object; give its properties, as in " + Quoted(example));
      }
      case PropertyType::StringList: {
        if (!pathIsList_) Fail(pathAt, "the list of strings " + Subject() + " is written as '" + PathText() + ".Strings'");
        if (!token_.IsSymbol('(')) wrongKind(*property);
        value = PlaceOfToken();
        Advance();
        TStringList& lines = lines_;
        lines.Clear();
        while (token_.kind == FormTokenKind::String) lines.Add(ReadString());
        if (token_.kind == FormTokenKind::EndOfFile) Fail(token_.position, "missing ')' of " + Quoted(PathText() + ".Strings"));
        if (!token_.IsSymbol(')')) Fail(token_.position, "expected a string or ')' but found " + token_.Describe());
        Advance();
        Apply(value.position, [&] { property->setStrings(*object, lines); });
        break;
      }
      case PropertyType::Collection: {
        if (!token_.IsSymbol('<')) wrongKind(*property);
        // The items' properties are paths of their own: this one's name is kept first.
        ReadCollection(dynamic_cast<TCollection&>(property->getObject(*object)), PathText(), depth);
        return;
      }
      case PropertyType::String: {
        if (token_.kind != FormTokenKind::String) wrongKind(*property);
        value = PlaceOfToken();
        const std::string& text = ReadString();
        Apply(value.position, [&] { property->setString(*object, text); });
        // A string of pieces joined by "+" is not kept: where its text ends is not known here.
        if (joined_) return;
        break;
      }
      case PropertyType::Event: {
        if (token_.kind != FormTokenKind::Ident) wrongKind(*property);
        const Word handler{token_.text, token_.position};
        Advance();
        std::string handlerName(handler.text);
        TNotifyEvent bound = options_.bindHandler ? options_.bindHandler(handlerName) : TNotifyEvent{};
        if (!bound)
          warnings_.push_back({tokens_.FileName(), handler.position,
                               "handler " + Quoted(handlerName) + " of " + Subject() + " is not bound; the event stays unassigned",
                               "unbound-handler"});
        Apply(handler.position, [&] {
          if (bound) property->setEvent(*object, std::move(bound));
          if (property->setHandlerName) property->setHandlerName(*object, handlerName);
        });
        return;
      }
      case PropertyType::Integer:
      case PropertyType::Boolean:
      case PropertyType::Enumeration:
      case PropertyType::Color: {
        value = PlaceOfToken();
        ordinal = ReadOrdinal(*property);
        Apply(value.position, [&] { property->setOrdinal(*object, ordinal); });
        break;
      }
    }

    if (remembered != nullptr && stepCount <= steps.size())
      KeepStatement(*remembered, statement, value, steps, stepCount, *property, ordinal);
  }

  TokenPlace PlaceOfToken() const { return {tokens_.OffsetOf(token_), token_.position}; }
  // Where `token` lies from the statement that starts at `statement`.
  static RememberedStatements::Place PlaceOf(TokenPlace statement, TokenPlace token) {
    return {token.position.line - statement.position.line, static_cast<std::uint32_t>(token.offset - statement.offset),
            static_cast<std::uint32_t>(token.offset - static_cast<std::size_t>(token.position.column - 1) -
                                       statement.offset)};
  }

  // Keeps the statement just read, which starts at `statement` and whose value starts at
  // `value`, with the white space after it up to the current token; that must end its last
  // token. A string's value is in string_, a list's in lines_, an ordinal is given.
  [[gnu::noinline]] void KeepStatement(RememberedStatements& remembered, TokenPlace statement, TokenPlace value,
                     const std::array<RememberedStatements::Step, RememberedStatements::kMaxSteps>& steps,
                     std::size_t stepCount, const PropertyInfo& property, std::int64_t ordinal) {
    const std::string_view source = tokens_.Source();
    const TokenPlace next = PlaceOfToken();
    // Its length is checked before the places within it are narrowed to 32 bits.
    const std::size_t length = next.offset - statement.offset;
    if (length > RememberedStatements::kMaxText || !IsBlank(source[next.offset - 1])) return;
    const RememberedStatements::Place end = PlaceOf(statement, next);
    RememberedStatements::Statement* kept = remembered.Keep(source, statement.offset);
    if (kept == nullptr) return;
    kept->end = end;
    kept->value = PlaceOf(statement, value);
    kept->steps = steps;
    kept->stepCount = stepCount;
    kept->property = &property;
    if (property.type == PropertyType::String)
      kept->string = string_;
    else if (property.type != PropertyType::StringList)
      kept->ordinal = ordinal;
    else if (lines_.Empty())
      kept->lines.reset();
    else
      (kept->lines ? *kept->lines : *(kept->lines = std::make_unique<TStringList>())).Assign(lines_);
    // Set last: a statement is found only once all of it is kept.
    kept->text = source.substr(statement.offset, length);
  }

  std::int64_t ReadOrdinal(const PropertyInfo& property) {
    const FormToken& value = token_;
    auto wrongKind = [&] {
      Fail(value.position, "expected " + Expected(property) + " for " + Subject() + " but found " + Found(value));
    };
    std::int64_t result = 0;
    if (value.kind == FormTokenKind::Number) {
      if (property.type != PropertyType::Integer && property.type != PropertyType::Color) wrongKind();
      if (value.overflow || value.number < property.minValue || value.number > property.maxValue)
        Fail(value.position, Excerpt(value.text) + " is out of range for " + Subject() + " (" +
                                 IntToStr(property.minValue) + " to " + IntToStr(property.maxValue) + ")");
      result = value.number;
    } else if (value.kind == FormTokenKind::Ident) {
      if (property.type == PropertyType::Boolean) {
        if (value.IsKeyword("True"))
          result = 1;
        else if (value.IsKeyword("False"))
          result = 0;
        else
          wrongKind();
      } else if (property.type == PropertyType::Enumeration) {
        std::size_t i = 0;
        while (i < property.identifiers.size() && !SameText(property.identifiers[i], value.text)) ++i;
        if (i == property.identifiers.size()) wrongKind();
        result = static_cast<std::int64_t>(i);
      } else if (property.type == PropertyType::Color) {
        auto color = IdentToColor(value.text);
        if (!color) wrongKind();
        result = *color;
      } else {
        wrongKind();
      }
    } else {
      wrongKind();
    }
    Advance();
    return result;
  }

  // piece { piece } { "+" piece { piece } }; the tokenizer joins touching pieces. The value
  // stays in string_ until the next string is read; the token's and its buffers are swapped,
  // so neither is allocated again.
  const std::string& ReadString() {
    string_.swap(token_.value);
    Advance();
    joined_ = token_.IsSymbol('+');
    return JoinPieces();
  }
  // The pieces that follow "+" after the first, appended to string_.
  const std::string& JoinPieces() {
    while (token_.IsSymbol('+')) {
      Advance();
      if (token_.kind != FormTokenKind::String)
        Fail(token_.position, "expected a string after '+' but found " + token_.Describe());
      string_ += token_.value;
      Advance();
    }
    return string_;
  }

  // < { item { property } end } >: the collection is emptied, then one item is made per block.
  void ReadCollection(TCollection& collection, const std::string& pathText, int depth) {
    FormPosition open = token_.position;
    Advance();
    Apply(open, [&] { collection.Clear(); });
    while (IsKeyword("item")) {
      if (depth + 1 > kMaxFormNesting) Fail(token_.position, "nesting deeper than " + IntToStr(kMaxFormNesting) + " levels");
      FormPosition itemAt = token_.position;
      Advance();
      TCollectionItem* item = nullptr;
      Apply(itemAt, [&] { item = collection.Add(); });
      ReadProperties(*item, depth + 1);
      if (token_.kind == FormTokenKind::EndOfFile) Fail(token_.position, "missing 'end' of an item of " + Quoted(pathText));
      if (!IsKeyword("end")) Fail(token_.position, "expected a property or 'end' but found " + token_.Describe());
      Advance();
    }
    if (token_.kind == FormTokenKind::EndOfFile) Fail(token_.position, "missing '>' of " + Quoted(pathText));
    if (!token_.IsSymbol('>')) Fail(token_.position, "expected 'item' or '>' but found " + token_.Describe());
    Advance();
  }

  // Runs a writer; a refusal it raises becomes an error at `at` with the writer's message.
  template <class F>
  void Apply(FormPosition at, F&& write) {
    try {
      write();
    } catch (const EFormError&) {
      throw;
    } catch (const Exception& refusal) {
      Fail(at, refusal.Message());
    }
  }

  // The index of a class's properties (ClassInfo::FindProperty in a table) and the statements
  // kept for it, made when the class is first met. An object's own entry is asked once for all
  // its properties; the last asked here is kept, since a form's nested objects (Font.Size) are
  // mostly of one class.
  Indexed& EntryOf(const ClassInfo& info) {
    if (last_ == nullptr || last_->info != &info) {
      auto found = std::find_if(indexes_.begin(), indexes_.end(), [&](const Indexed& entry) { return entry.info == &info; });
      if (found == indexes_.end())
        found = indexes_.insert(indexes_.end(), {&info, std::make_unique<PropertyIndex>(info), nullptr, 0});
      last_ = &*found;
    }
    return *last_;
  }
  const PropertyIndex& IndexOf(const ClassInfo& info) { return *EntryOf(info).index; }

  // The property path being read, as written; a list's ".Strings" is left out of messages.
  std::string PathText() const {
    std::string text;
    const std::size_t shown = path_.size() - (pathIsList_ ? 1 : 0);
    for (std::size_t i = 0; i < shown; ++i) {
      if (i > 0) text += '.';
      text += path_[i];
    }
    return text;
  }
  std::string Subject() const { return Quoted(PathText()) + " of " + std::string(pathClass_); }

  FormTokenizer tokens_;
  const FormReadOptions& options_;
  FormToken token_;
  std::vector<std::string_view> path_;
  std::string_view pathClass_;
  bool pathIsList_ = false;
  std::vector<const ClassInfo*> classesSeen_;
  std::vector<Indexed> indexes_;
  Indexed* last_ = nullptr; // the entry last asked, valid until the next insertion
  // The names given so far: views of the form's text and of the components' own names, which
  // stay in place.
  NameSet ownNames_;
  NameSet& names_;
  std::string string_; // the string value last read
  bool joined_ = false; // whether it was joined from pieces
  TStringList lines_;  // the list of strings last read
  const TStringList noLines_;
  std::vector<FormWarning> warnings_;
  std::vector<FormObjectPlace> places_;
  std::unique_ptr<TComponent> root_;
  // The renaming of taken names, for a fragment.
  const decltype(FormFragmentOptions::renameTaken)* rename_ = nullptr;
};

} // namespace

FormReadResult ReadForm(std::string_view source, const FormReadOptions& options) {
  return Reader(source, options).Read();
}

std::vector<FormFragmentResult> ReadFormFragments(std::span<const FormFragmentPlace> places, TComponent& owner,
                                                  const FormFragmentOptions& options) {
  // The owner's name and its components' are taken: looked up in the set, not by a search of
  // the owner for every new name, so fragments read into a large form cost its size once.
  NameSet names;
  if (!owner.Name().empty()) names.Insert(owner.Name());
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (!owner.Components(i)->Name().empty()) names.Insert(owner.Components(i)->Name());
  // The new components live in a holder until every text has been read: on an error the
  // holder's destruction takes them out of their parents again, whose other children are then
  // as they were.
  TComponent holder;
  std::vector<FormFragmentResult> results;
  results.reserve(places.size());
  for (const FormFragmentPlace& place : places) {
    TWinControl& parent = *place.parent;
    if (place.index < 0 || place.index > parent.ControlCount()) ThrowListIndexError(place.index);
    int depth = 2; // the parent's children lie one level below it, the root being level 1
    for (const TControl* p = parent.Parent(); p != nullptr; p = p->Parent()) ++depth;
    FormFragmentResult result = Reader(place.source, options, &names).ReadFragment(holder, parent, depth, options);
    std::vector<TControl*> pasted;
    pasted.reserve(result.components.size());
    for (TComponent* component : result.components) pasted.push_back(static_cast<TControl*>(component));
    parent.SetControlsIndex(pasted, place.index);
    results.push_back(std::move(result));
  }
  // Taken from the holder's end, where each leaves in a step, and given to the owner in their
  // order.
  std::vector<std::unique_ptr<TComponent>> taken(static_cast<std::size_t>(holder.ComponentCount()));
  for (auto it = taken.rbegin(); it != taken.rend(); ++it)
    *it = holder.RemoveComponent(holder.Components(holder.ComponentCount() - 1));
  for (auto& component : taken) owner.InsertComponent(std::move(component));
  return results;
}

FormFragmentResult ReadFormFragment(std::string_view source, TComponent& owner, TWinControl& parent, int index,
                                    const FormFragmentOptions& options) {
  const FormFragmentPlace place{source, &parent, index};
  return std::move(ReadFormFragments({&place, 1}, owner, options).front());
}

} // namespace corvane

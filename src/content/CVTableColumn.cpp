/*
 * Funnels a column's changes into one notification. The setters for the header, width and
 * alignments store their value and call UpdateSelf, and Connect wires both fonts so that an edit
 * made inside a font ends in the same call. UpdateSelf runs onChange_, which the constructor
 * points at the list holding the column.
 */
#include <corvane/content/CVTableColumn.h>

#include <array>
#include <string_view>
#include <stdexcept>

#include <corvane/content/CVTable.h>

namespace corvane {

TCVTableColumn::TCVTableColumn()
    : headerFont_(std::make_unique<TCVFont>()), rowFont_(std::make_unique<TCVFont>()) {
  // The fonts are wired while onChange_ is still empty; UpdateSelf tests for that, so a
  // notification this early does nothing.
  Connect(*headerFont_);
  Connect(*rowFont_);
  // Looked up at each change rather than remembered, so the handler never outlives the
  // list it reaches.
  onChange_ = [this](TPersistent*) {
    // The cast gives null for a column in no collection or in one of another kind, and the change
    // then goes unreported.
    if (auto* list = dynamic_cast<TCVColumnList*>(Collection())) list->UpdateSelf();
  };
}

TCVTableColumn::~TCVTableColumn() = default;

void TCVTableColumn::Connect(TCVFont& font) {
  // The handler keeps the column's bare address, so it is valid just as long as the column lives.
  font.SetOnChange([this](TPersistent*) { UpdateSelf(); });
}

void TCVTableColumn::SetHeader(const std::string& value) {
  header_ = value;
  Changed(); // the display name changed: the collection hears of it first
  UpdateSelf();
}

void TCVTableColumn::SetWidth(std::int32_t value) {
  width_ = value;
  UpdateSelf();
}

void TCVTableColumn::SetHeaderFont(std::unique_ptr<TCVFont> font) {
  // Tested before the move, so a refused null leaves the held font in place; HeaderFont()
  // dereferences the pointer without a test.
  if (!font) throw std::invalid_argument("TCVTableColumn::SetHeaderFont needs a font descriptor");
  headerFont_ = std::move(font);
  Connect(*headerFont_);
}

void TCVTableColumn::SetRowFont(std::unique_ptr<TCVFont> font) {
  if (!font) throw std::invalid_argument("TCVTableColumn::SetRowFont needs a font descriptor");
  rowFont_ = std::move(font);
  Connect(*rowFont_);
}

void TCVTableColumn::SetHeaderAlign(t_CVTextAlign value) {
  headerAlign_ = value;
  UpdateSelf();
}

void TCVTableColumn::SetDataAlign(t_CVTextAlign value) {
  dataAlign_ = value;
  UpdateSelf();
}

void TCVTableColumn::UpdateSelf() {
  if (onChange_) onChange_(this);
}

namespace {

// The identifiers of t_CVTextAlign in stored forms, by ordinal.
constexpr std::array<std::string_view, 4> kTextAlignIdents{"taCenter", "taLeft", "taRight", "taNone"};

const PropertyInfo kProperties[] = {
    Prop::String<TCVTableColumn, &TCVTableColumn::Header, &TCVTableColumn::SetHeader>("Header"),
    Prop::Integer<TCVTableColumn, &TCVTableColumn::width, &TCVTableColumn::SetWidth>("width", INT32_MIN, INT32_MAX),
    Prop::Object<TCVTableColumn, TCVFont, &TCVTableColumn::HeaderFont, &TCVTableColumn::HeaderFont>("HeaderFont"),
    Prop::Object<TCVTableColumn, TCVFont, &TCVTableColumn::RowFont, &TCVTableColumn::RowFont>("RowFont"),
    Prop::Enumeration<TCVTableColumn, &TCVTableColumn::HeaderAlign, &TCVTableColumn::SetHeaderAlign>(
        "HeaderAlign", kTextAlignIdents),
    Prop::Enumeration<TCVTableColumn, &TCVTableColumn::DataAlign, &TCVTableColumn::SetDataAlign>("DataAlign",
                                                                                                 kTextAlignIdents),
};

} // namespace

const ClassInfo& TCVTableColumn::StaticClassInfo() {
  static const ClassInfo info{"TCVTableColumn", &TCollectionItem::StaticClassInfo(), kProperties, nullptr};
  return info;
}

} // namespace corvane

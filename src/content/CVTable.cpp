#include <corvane/content/CVTable.h>

#include <algorithm>
#include <span>
#include <stdexcept>

#include <corvane/markup/CVMiscTools.h>

namespace corvane {

namespace {

const char* AlignMarkup(t_CVTextAlign align) {
  switch (align) {
  case taCenter: return "<P Align=Center>";
  case taLeft: return "<P Align=Left>";
  case taRight: return "<P Align=Right>";
  case taNone: return "<P>";
  }
  return "<P>";
}

// 'BGCOLOR="#RRGGBB"', or nothing for the transparent colour.
void AppendBgColor(HtmlOut& out, TColor color) {
  if (color == clNone) return;
  out += "BGCOLOR=\"#";
  out.Color(color);
  out += "\"";
}

// Positions in the likeness are summed in 64 bits and brought back into the canvas's range.
int Px(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// This many stripes are drawn as set, whether they can be seen or not; beyond them only those
// that reach into the part of the component the canvas shows, so that a huge MaxRows can stall
// neither the designer nor a picture.
constexpr std::int64_t kStripesAlwaysDrawn = 1024;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

struct StripeRange {
  std::int64_t first;
  std::int64_t last; // none when last < first
};

// The stripes within [first, last] that reach into the rows [top, bottom): stripe j covers
// the rows from y0 + j * step to that plus `height` (either way round). The stripes move by
// the same step, so those that show are one run; it is found by division, never by a walk.
StripeRange ShownStripes(std::int64_t y0, std::int64_t step, std::int64_t height, std::int64_t top,
                         std::int64_t bottom, std::int64_t first, std::int64_t last) {
  const std::int64_t lo = std::min<std::int64_t>(height, 0);
  const std::int64_t hi = std::max<std::int64_t>(height, 0);
  if (hi == lo || top >= bottom || first > last) return {first, first - 1};
  // Shown when j * step > a (the stripe ends below `top`) and j * step < b (it starts above
  // `bottom`).
  const std::int64_t a = top - hi - y0;
  const std::int64_t b = bottom - lo - y0;
  if (step == 0) {
    // Every stripe covers the same cells, so the last one decides what they show.
    if (0 > a && 0 < b) return {last, last};
    return {first, first - 1};
  }
  std::int64_t from = step > 0 ? FloorDiv(a, step) + 1 : FloorDiv(b, step) + 1;
  std::int64_t to = step > 0 ? CeilDiv(b, step) - 1 : CeilDiv(a, step) - 1;
  return {std::max(from, first), std::min(to, last)};
}

} // namespace

TCVColumnList::TCVColumnList(TCVTable* owner)
    : TCollection(TCVTableColumn::StaticClassInfo(), [] { return std::make_unique<TCVTableColumn>(); }),
      owner_(owner) {}

void TCVColumnList::UpdateSelf() {
  if (onChange_) onChange_(this);
}

void TCVColumnList::Update(TCollectionItem* item) {
  TCollection::Update(item);
  // A column's own changes arrive through its UpdateSelf; here only the list itself.
  if (item == nullptr) UpdateSelf();
}

const ClassInfo& TCVColumnList::StaticClassInfo() {
  static const ClassInfo info{"TCVColumnList", &TCollection::StaticClassInfo(), {}, nullptr};
  return info;
}

TCVTable::TCVTable() : columnList_(std::make_unique<TCVColumnList>(this)) {
  SetBorder(0);
  SetSpacing(0);
  SetPadding(0);
  SetDisplayHeader(true);
  Setheaderheight(20);
  SetRowHeight(20);
  SetMaxRows(15);
  SetHeaderColor(clNavy);
  SetListColor1(0xEEEEEE);
  SetListColor2(clWhite);
  for (int i = 0; i < 3; ++i) columnList_->AddColumn();
  columnList_->SetOnChange([this](TPersistent*) { UpdateSelf(); });
  // Only the first three columns get white header text; columns added later keep black.
  for (int i = 0; i < 3; ++i) columnList_->Columns(i)->HeaderFont().SetColor(clWhite);
}

TCVTable::~TCVTable() = default;

void TCVTable::SetColumnList(std::unique_ptr<TCVColumnList> list) {
  if (!list) throw std::invalid_argument("TCVTable::SetColumnList needs a column list");
  columnList_ = std::move(list);
  columnList_->owner_ = this;
  columnList_->SetOnChange([this](TPersistent*) { UpdateSelf(); });
  HasChanged();
}

void TCVTable::SetHeaderColor(TColor value) {
  headerColor_ = value;
  HasChanged();
}

void TCVTable::SetListColor1(TColor value) {
  listColor1_ = value;
  HasChanged();
}

void TCVTable::SetListColor2(TColor value) {
  listColor2_ = value;
  HasChanged();
}

void TCVTable::SetBorder(std::int32_t value) {
  border_ = value;
  HasChanged();
}

void TCVTable::SetSpacing(std::int32_t value) {
  spacing_ = value;
  HasChanged();
}

void TCVTable::SetPadding(std::int32_t value) {
  padding_ = value;
  HasChanged();
}

void TCVTable::SetDisplayHeader(bool value) {
  displayHeader_ = value;
  HasChanged();
}

void TCVTable::Setheaderheight(std::int32_t value) {
  headerHeight_ = value;
  HasChanged();
}

void TCVTable::SetRowHeight(std::int32_t value) {
  rowHeight_ = value;
  HasChanged();
}

void TCVTable::SetMaxRows(std::int32_t value) {
  maxRows_ = value;
  HasChanged();
}

TStrings& TCVTable::AddRow() { return dataRows_.emplace_back(); }

TStrings& TCVTable::AddRow(const TStrings& row) {
  TStrings& added = AddRow();
  added.Assign(row);
  return added;
}

TStrings& TCVTable::AddRow(std::span<const std::string> cells) {
  TStrings& added = AddRow();
  for (const std::string& cell : cells) added.Add(cell);
  return added;
}

TStrings& TCVTable::AddRow(std::initializer_list<std::string> cells) {
  return AddRow(std::span<const std::string>(cells.begin(), cells.size()));
}

TStrings& TCVTable::AddTextRow(std::span<const std::string> cells) {
  TStrings& added = AddRow();
  for (const std::string& cell : cells) added.Add(EscapeHtml(cell));
  return added;
}

TStrings& TCVTable::AddTextRow(std::initializer_list<std::string> cells) {
  return AddTextRow(std::span<const std::string>(cells.begin(), cells.size()));
}

void TCVTable::CopyUnpublished(const TComponent& source, const ComponentCopies& copies) {
  TCVVisibleComponent::CopyUnpublished(source, copies);
  const auto& table = static_cast<const TCVTable&>(source);
  dataRows_.clear();
  for (const TStringList& row : table.dataRows_) AddRow(row);
  droppedRows_ = table.droppedRows_;
}

void TCVTable::WriteHtml(HtmlOut& text, const TCVPutContext&) {
  const int columns = columnList_->Count();
  const std::size_t rows = maxRows_ <= 0 ? 0 : std::min(dataRows_.size(), static_cast<std::size_t>(maxRows_));

  // What every data cell of a column writes around its text, formatted once per put: for the
  // even rows (ListColor2) and the odd rows (ListColor1), '<TD height=20  BGCOLOR="#FFFFFF">'
  // with the alignment and the FONT start tag, and the end tags. Without a header row the
  // first data row also carries the widths, so its cells are formatted on their own.
  const bool widthsInFirstRow = !displayHeader_ && rows > 0;
  std::vector<std::string> cellStart(2 * static_cast<std::size_t>(columns));
  std::string firstRowStart;
  std::size_t rowBytes = 0; // what a data row writes besides its cell texts
  constexpr std::string_view kRowTag = "<TR VALIGN=\"top\" ALIGN=\"left\">";
  constexpr std::string_view kCellEnd = "</FONT></TD>";
  for (int i = 0; i < columns; ++i) {
    const TCVTableColumn& column = *columnList_->Columns(i);
    for (int odd = 0; odd < 2; ++odd) {
      std::string& start = cellStart[2 * static_cast<std::size_t>(i) + static_cast<std::size_t>(odd)];
      AppendDataCellStart(start, column, odd == 1, false);
      rowBytes += odd == 0 ? start.size() + kCellEnd.size() : 0;
    }
  }
  rowBytes += kRowTag.size() + 5;

  std::size_t size = CollapsedLength() + 96 + rows * rowBytes;
  for (std::size_t j = 0; j < rows; ++j)
    for (const std::string& cell : dataRows_[j].Lines()) size += cell.size();
  if (displayHeader_) {
    size += kRowTag.size() + 5;
    for (int i = 0; i < columns; ++i) {
      const TCVTableColumn& column = *columnList_->Columns(i);
      size += 90 + column.HeaderFont().TagsLength() + column.Header().size();
    }
  }
  text.Expect(size);

  AppendCollapsedBefore(text);
  text += "<TABLE BORDER=";
  text.Number(border_);
  text += " CELLSPACING=";
  text.Number(spacing_);
  text += " CELLPADDING=";
  text.Number(padding_);
  text += " ";
  if (!IsBackgroundTransparent()) AppendBgColor(text, GetBackGroundColor());
  text += ">";
  AppendCollapsedInside(text);

  if (displayHeader_) {
    text += kRowTag;
    for (int i = 0; i < columns; ++i) {
      const TCVTableColumn& column = *columnList_->Columns(i);
      text += "<TD height=";
      text.Number(headerHeight_);
      text += " WIDTH=";
      text.Number(column.width());
      text += " ";
      AppendBgColor(text, headerColor_);
      text += ">";
      text += AlignMarkup(column.HeaderAlign());
      column.HeaderFont().AppendHTMLText(column.Header(), text);
      text += "</TD>";
    }
    text += "</TR>";
  }

  for (std::size_t j = 0; j < rows; ++j) {
    const std::span<const std::string> row = dataRows_[j].Lines();
    const std::size_t odd = j % 2;
    text += kRowTag;
    for (int i = 0; i < columns; ++i) {
      const auto index = static_cast<std::size_t>(i);
      if (j == 0 && widthsInFirstRow) {
        firstRowStart.clear();
        AppendDataCellStart(firstRowStart, *columnList_->Columns(i), false, true);
        text += firstRowStart;
      } else {
        text += cellStart[2 * index + odd];
      }
      if (index < row.size()) text += row[index];
      text += kCellEnd;
    }
    text += "</TR>";
  }
  text += "</TABLE>";
  AppendCollapsedAfter(text);
  droppedRows_ = static_cast<int>(dataRows_.size() - rows);
  dataRows_.clear();
}

void TCVTable::AppendDataCellStart(std::string& text, const TCVTableColumn& column, bool odd, bool withWidth) const {
  HtmlOut out(text);
  out += "<TD height=";
  out.Number(rowHeight_);
  out += " ";
  if (withWidth) {
    out += "width=";
    out.Number(column.width());
  }
  out += " ";
  AppendBgColor(out, odd ? listColor1_ : listColor2_);
  out += ">";
  out += AlignMarkup(column.DataAlign());
  column.RowFont().AppendOpeningTag(out);
  out.Finish();
}

BrowserSize TCVTable::NaturalBrowserSize() const {
  const int columns = columnList_->Count();
  std::int64_t width = 2 * std::int64_t{border_} + std::int64_t{spacing_} * (columns + 1);
  for (int i = 0; i < columns; ++i) width += columnList_->Columns(i)->width() + 2 * std::int64_t{padding_};
  return BrowserSize::Columns(width);
}

void TCVTable::AppendWrittenValues(std::vector<WrittenValue>& values) const {
  for (int i = 0; i < columnList_->Count(); ++i) {
    const TCVTableColumn& column = *columnList_->Columns(i);
    const std::string of = " of column " + std::to_string(i + 1);
    if (displayHeader_) {
      values.push_back({this, "the header" + of, column.Header(), ValuePlace::Markup, {}});
      AppendFontValues(values, *this, "HeaderFont.", of, column.HeaderFont());
    }
    // The rows come at run time; their font is written with every one of them.
    AppendFontValues(values, *this, "RowFont.", of, column.RowFont());
  }
}

ElementPlace TCVTable::DesignPlace() const { return ElementPlace::Flow("TABLE"); }

void TCVTable::paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(GetBackGroundColor());
  canvas.FillRect({0, 0, Width(), Height()});

  const std::int64_t x0 = static_cast<std::int64_t>(border_) + 1;
  std::int64_t y = x0;
  const int columns = columnList_->Count();
  if (displayHeader_) {
    std::int64_t x = x0;
    for (int i = 0; i < columns; ++i) {
      const TCVTableColumn& column = *columnList_->Columns(i);
      DrawString(column.Header(), column.HeaderFont(), canvas,
                 {Px(x), Px(y), Px(x + column.width()), Px(y + headerHeight_)}, headerColor_, column.HeaderAlign());
      x += static_cast<std::int64_t>(column.width()) + spacing_;
    }
    y += static_cast<std::int64_t>(headerHeight_) + spacing_;
  }

  const std::int64_t step = static_cast<std::int64_t>(rowHeight_) + spacing_;
  auto drawStripe = [&](std::int64_t j) {
    canvas.Brush().SetColor(j % 2 == 1 ? listColor1_ : listColor2_);
    const std::int64_t top = y + j * step;
    std::int64_t x = x0;
    for (int i = 0; i < columns; ++i) {
      const std::int32_t width = columnList_->Columns(i)->width();
      canvas.FillRect({Px(x), Px(top), Px(x + width), Px(top + rowHeight_)});
      x += static_cast<std::int64_t>(width) + spacing_;
    }
  };
  const std::int64_t stripes = std::max<std::int64_t>(maxRows_, 0);
  for (std::int64_t j = 0; j < std::min(stripes, kStripesAlwaysDrawn); ++j) drawStripe(j);
  const TRect visible = canvas.VisibleRect();
  const StripeRange shown =
      ShownStripes(y, step, rowHeight_, std::max(visible.Top, 0), std::min(visible.Bottom, Height()),
                   kStripesAlwaysDrawn, stripes - 1);
  for (std::int64_t j = shown.first; j <= shown.last; ++j) drawStripe(j);
}

namespace {

const PropertyInfo kProperties[] = {
    Prop::Object<TCVTable, TCVColumnList, &TCVTable::ColumnList, &TCVTable::ColumnList>("ColumnList",
                                                                                      PropertyType::Collection),
    Prop::Color<TCVTable, &TCVTable::HeaderColor, &TCVTable::SetHeaderColor>("HeaderColor"),
    Prop::Color<TCVTable, &TCVTable::ListColor1, &TCVTable::SetListColor1>("ListColor1"),
    Prop::Color<TCVTable, &TCVTable::ListColor2, &TCVTable::SetListColor2>("ListColor2"),
    Prop::Integer<TCVTable, &TCVTable::Border, &TCVTable::SetBorder>("Border", INT32_MIN, INT32_MAX),
    Prop::Integer<TCVTable, &TCVTable::Spacing, &TCVTable::SetSpacing>("Spacing", INT32_MIN, INT32_MAX),
    Prop::Integer<TCVTable, &TCVTable::Padding, &TCVTable::SetPadding>("Padding", INT32_MIN, INT32_MAX),
    Prop::Boolean<TCVTable, &TCVTable::DisplayHeader, &TCVTable::SetDisplayHeader>("DisplayHeader"),
    Prop::Integer<TCVTable, &TCVTable::headerHeight, &TCVTable::Setheaderheight>("headerHeight", INT32_MIN, INT32_MAX),
    Prop::Integer<TCVTable, &TCVTable::RowHeight, &TCVTable::SetRowHeight>("RowHeight", INT32_MIN, INT32_MAX),
    Prop::Integer<TCVTable, &TCVTable::MaxRows, &TCVTable::SetMaxRows>("MaxRows", INT32_MIN, INT32_MAX),
};

} // namespace

const ClassInfo& TCVTable::StaticClassInfo() {
  static const ClassInfo info{"TCVTable", &TCVVisibleComponent::StaticClassInfo(), kProperties,
                              []() -> std::unique_ptr<TComponent> { return std::make_unique<TCVTable>(); }};
  return info;
}

} // namespace corvane

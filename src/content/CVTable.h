#pragma once
// The data table: columns set at design time, rows added by the host program before each
// put. Defaults and one row 'X1', 'X2' write (on one line, each cell as the first shown)
//   <TABLE BORDER=0 CELLSPACING=0 CELLPADDING=0 >
//   <TR VALIGN="top" ALIGN="left"><TD height=20 WIDTH=100 BGCOLOR="#000080"><P Align=Center>
//   <FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="FFFFFF" >default</FONT></TD>...</TR>
//   <TR VALIGN="top" ALIGN="left"><TD height=20  BGCOLOR="#FFFFFF"><P Align=Center>
//   <FONT SIZE="2" FACE="ARIAL,SYSTEM" COLOR="000000" >X1</FONT></TD>...</TR></TABLE>
// Data rows alternate ListColor2 (first, third, ...) and ListColor1. At most MaxRows rows
// are written (DroppedRowCount tells how many were left out), and a put empties the rows. Its likeness is the header cells with their texts
// and MaxRows coloured stripes, without cell texts or outline.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include <corvane/content/CVTableColumn.h>
#include <corvane/core/CVVisibleComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVTable;

// The columns of a table, left to right.
class TCVColumnList : public TCollection {
public:
  explicit TCVColumnList(TCVTable* owner = nullptr);

  // The table that holds the list; null for a list that no table holds yet.
  TCVTable* GetOwner() const noexcept { return owner_; }

  TCVTableColumn* Columns(int index) const { return static_cast<TCVTableColumn*>(Items(index)); }
  TCVTableColumn* AddColumn() { return static_cast<TCVTableColumn*>(Add()); }

  const TNotifyEvent& OnChange() const noexcept { return onChange_; }
  void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
  // Calls OnChange, if set, with the list as the sender.
  void UpdateSelf();
  // A column added, deleted or the list cleared counts as a change of the list.
  void Update(TCollectionItem* item) override;

  CORVANE_CLASS_INFO();

private:
  friend class TCVTable;
  TCVTable* owner_;
  TNotifyEvent onChange_;
};

class TCVTable : public TCVVisibleComponent {
public:
  TCVTable();
  ~TCVTable() override;

  TCVColumnList& ColumnList() noexcept { return *columnList_; }
  const TCVColumnList& ColumnList() const noexcept { return *columnList_; }
  // Takes the list over, frees the one held before, becomes the list's owner and its change
  // notification, and redraws. Raises std::invalid_argument for a null list.
  void SetColumnList(std::unique_ptr<TCVColumnList> list);

  // Every setter stores the value as given and redraws, even when nothing changed.
  TColor HeaderColor() const noexcept { return headerColor_; }
  void SetHeaderColor(TColor value);
  TColor ListColor1() const noexcept { return listColor1_; }
  void SetListColor1(TColor value);
  TColor ListColor2() const noexcept { return listColor2_; }
  void SetListColor2(TColor value);
  std::int32_t Border() const noexcept { return border_; }
  void SetBorder(std::int32_t value);
  std::int32_t Spacing() const noexcept { return spacing_; }
  void SetSpacing(std::int32_t value);
  std::int32_t Padding() const noexcept { return padding_; }
  void SetPadding(std::int32_t value);
  bool DisplayHeader() const noexcept { return displayHeader_; }
  void SetDisplayHeader(bool value);
  std::int32_t headerHeight() const noexcept { return headerHeight_; }
  void Setheaderheight(std::int32_t value);
  std::int32_t RowHeight() const noexcept { return rowHeight_; }
  void SetRowHeight(std::int32_t value);
  std::int32_t MaxRows() const noexcept { return maxRows_; }
  void SetMaxRows(std::int32_t value);

  // Adds a row and returns it. Line i of a row is the HTML of column i's cell. The table keeps
  // the row itself until the next put, so the caller owns nothing and the returned row is
  // the one to fill or change further; the list a row was copied from may go at once:
  //   TStrings& row = table.AddRow();
  //   row.Add("<B>Tea</B>");
  //   row.Add("2.50");
  TStrings& AddRow();
  TStrings& AddRow(const TStrings& row);
  TStrings& AddRow(std::span<const std::string> cells);
  TStrings& AddRow(std::initializer_list<std::string> cells);
  // The same for plain text: every cell is escaped (EscapeHtml), so '<b>' shows as typed
  // and no value can become markup. Lines added to the returned row later are HTML.
  TStrings& AddTextRow(std::span<const std::string> cells);
  TStrings& AddTextRow(std::initializer_list<std::string> cells);
  // The rows added since the last put.
  int RowCount() const noexcept { return static_cast<int>(dataRows_.size()); }
  // How many of its rows the last put left out because MaxRows was smaller; 0 before any put.
  int DroppedRowCount() const noexcept { return droppedRows_; }

  // Redraws; the column list's change notification.
  void UpdateSelf() { HasChanged(); }

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVTable>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // The rows added since the last put.
  void CopyUnpublished(const TComponent& source, const ComponentCopies& copies) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  // A data cell's start tag, alignment and FONT start tag, in the colour of an odd or even
  // row, with the column's width when `withWidth`.
  void AppendDataCellStart(std::string& out, const TCVTableColumn& column, bool odd, bool withWidth) const;

  std::unique_ptr<TCVColumnList> columnList_;
  TColor headerColor_ = clNavy;
  TColor listColor1_ = 0xEEEEEE;
  TColor listColor2_ = clWhite;
  std::int32_t border_ = 0;
  std::int32_t spacing_ = 0;
  std::int32_t padding_ = 0;
  bool displayHeader_ = true;
  std::int32_t headerHeight_ = 20;
  std::int32_t rowHeight_ = 20;
  std::int32_t maxRows_ = 15;
  // A deque, so a row handed out by AddRow stays where it is while more are added.
  std::deque<TStringList> dataRows_;
  int droppedRows_ = 0;
};

} // namespace corvane

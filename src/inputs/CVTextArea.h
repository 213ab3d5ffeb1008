#pragma once
// A multi-line text entry field. FieldName n, the lines a and b and the defaults give
// '<TEXTAREA NAME="n" ROWS=8 COLS=50>a\r\nb\r\n</TEXTAREA>': every line of Value is followed
// by a carriage return and a line feed, the only line breaks any form control writes.
// HTMLInside stands right after the COLS digits.
// Its likeness is the field likeness in COURIER NEW: a box 8 x Columns + 15 by
// 14 x Rows + 10 pixels showing the first Rows lines. New: 425 x 150, 50 columns, 8 rows.

#include <cstdint>
#include <string>
#include <vector>

#include <corvane/core/CVCustomInputComponent.h>
#include <corvane/layout/CVOutputProfile.h>

namespace corvane {

class TCVTextArea : public TCVCustomInputComponent {
public:
  TCVTextArea();
  ~TCVTextArea() override;

  std::int32_t Columns() const noexcept { return columns_; }
  // Repaints; any value is kept, 0 and negative ones too.
  void SetColumns(std::int32_t value);
  std::int32_t Rows() const noexcept { return rows_; }
  void SetRows(std::int32_t value);

  // The component's own list. Lines changed through it show in the next put and paint but
  // request no repaint; SetValue copies the lines and repaints.
  TStrings& GetValue() noexcept { return value_; }
  const TStrings& GetValue() const noexcept { return value_; }
  void SetValue(const TStrings& lines);

  void put(std::string& html) override { RunPut(html, PutContextOf(*this)); }
  void AppendPut(HtmlOut& out, const TCVPutContext& context) override { RunAppendPutOf<TCVTextArea>(out, context); }
  BrowserSize NaturalBrowserSize() const override;
  void AppendWrittenValues(std::vector<WrittenValue>& values) const override;
  ElementPlace DesignPlace() const override;
  void paint() override;

  // The next value sent becomes the Value, one line for each of its line breaks.
  bool TakeSubmission(TSubmittedValues& values) override;

  CORVANE_CLASS_INFO();

protected:
  void WriteHtml(HtmlOut& out, const TCVPutContext& context) override;

private:
  TStringList value_;
  std::int32_t rows_ = 0;
  std::int32_t columns_ = 0;
};

} // namespace corvane

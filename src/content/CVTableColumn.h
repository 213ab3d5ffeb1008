#pragma once
// One column of a data table: its header text, its width in pixels, a font for the header
// and one for the data cells, and the alignment of each. Every change of a property or of
// either font reaches the column list that holds the column, and through it the table,
// which redraws.

#include <cstdint>
#include <memory>
#include <string>

#include <corvane/markup/CVFont.h>
#include <corvane/markup/CVMiscTools.h>
#include <corvane/platform/Collection.h>

namespace corvane {

class TCVTableColumn : public TCollectionItem {
public:
  TCVTableColumn();
  ~TCVTableColumn() override;

  const std::string& Header() const noexcept { return header_; }
  void SetHeader(const std::string& value);
  std::int32_t width() const noexcept { return width_; }
  void SetWidth(std::int32_t value);

  TCVFont& HeaderFont() noexcept { return *headerFont_; }
  const TCVFont& HeaderFont() const noexcept { return *headerFont_; }
  TCVFont& RowFont() noexcept { return *rowFont_; }
  const TCVFont& RowFont() const noexcept { return *rowFont_; }
  // Take the descriptor over, free the one held before and connect its change notification
  // to the column; no redraw. Raise std::invalid_argument for a null descriptor.
  void SetHeaderFont(std::unique_ptr<TCVFont> font);
  void SetRowFont(std::unique_ptr<TCVFont> font);

  t_CVTextAlign HeaderAlign() const noexcept { return headerAlign_; }
  void SetHeaderAlign(t_CVTextAlign value);
  t_CVTextAlign DataAlign() const noexcept { return dataAlign_; }
  void SetDataAlign(t_CVTextAlign value);

  // Starts as a handler that tells the column list holding the column, whichever that is.
  const TNotifyEvent& OnChange() const noexcept { return onChange_; }
  void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
  // Calls OnChange, if set, with the column as the sender.
  void UpdateSelf();

  // The collection editor lists columns by their header.
  const std::string& GetDisplayName() const noexcept { return header_; }

  CORVANE_CLASS_INFO();

private:
  void Connect(TCVFont& font);

  std::string header_ = "default";
  std::int32_t width_ = 100;
  std::unique_ptr<TCVFont> headerFont_;
  std::unique_ptr<TCVFont> rowFont_;
  t_CVTextAlign headerAlign_ = taCenter;
  t_CVTextAlign dataAlign_ = taCenter;
  TNotifyEvent onChange_;
};

} // namespace corvane
